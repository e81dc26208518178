/*
 * Covers how settings files in the data folder are read and refused, what start-up sends to the
 * server, and how the host's clock counts seconds. VorFWSettings and VoreloSettings keep what they
 * have loaded, so a test writes its file, calls Unload and only then asks again; the log tells
 * what was refused. The start-up and clock tests use the engine, host and fake server that the
 * base class has already set up.
 */
#include "FrameworkTestSupport.h"

#include "framework/Config.h"
#include "framework/FrameworkLaunch.h"
#include "sdk/VorSDK.h"
#include "sdk/VoreloSettings.h"
#include "sdk/desktop/DesktopSdkSettings.h"

#include <filesystem>
#include <fmt/format.h>

namespace {

using VoreloFW::VorFWSettings;

class SettingsTest : public fwtest::FrameworkTest {};

TEST_F(SettingsTest, TheDataFolderFileOverridesFieldByFieldAndNeverPrintsTheKey) {
    // Two good fields, a number out of range, an unknown name and an unsupported scheme in one
    // file: each is judged alone, so the bad ones do not cost the good ones.
    WriteDataFile(VorFWSettings::OverrideFileName,
                  R"({"正式服服务器名称": "tiles", "key": "hush-123", "网络模块默认超时秒数": 0,
                      "clientTxt": "oops-456", "scheme": "gopher"})");
    VorFWSettings::Unload();
    const auto& settings = VorFWSettings::Instance();
    EXPECT_EQ(settings.正式服服务器名称, "tiles");
    EXPECT_EQ(settings.key, "hush-123");
    // SetUp had put 1 here, but Unload threw that away; 8 is the default, which the refused 0
    // leaves standing.
    EXPECT_EQ(settings.网络模块默认超时秒数, 8) << "out of range: the value before stays";
    EXPECT_EQ(settings.scheme, "http");
    // Both outcomes meet in the address: "tiles" was taken from the file, and "http" stayed
    // because "gopher" was refused.
    EXPECT_EQ(VoreloFW::Config::mainUrl(), "http://member.tiles.vorelo.invalid/");
    EXPECT_TRUE(LoggedPart("clientTxt"));
    // The warning about clientTxt may name the field but not show its value, since a misspelt
    // field can still hold a secret.
    for (const auto& line : Lines()) {
        EXPECT_EQ(line.find("hush-123"), std::string::npos) << line;
        EXPECT_EQ(line.find("oops-456"), std::string::npos) << line;
    }
    WriteDataFile(VorFWSettings::OverrideFileName, "{ not json");
    VorFWSettings::Unload();
    // A file that does not parse counts for nothing: the name is the default again, not the
    // "tiles" loaded earlier.
    EXPECT_EQ(VorFWSettings::Instance().正式服服务器名称, "morvanta");
    EXPECT_TRUE(LoggedPart("not valid JSON"));
}

TEST_F(SettingsTest, StartUpCreatesTheHostAndSendsTheGameInit) {
    server.On("/api/gameinit.php?init", "{'code':1}");
    VoreloFW::FrameworkLaunch::AfterSceneLoad(engine_->GetScene());
    // gameInitState has no value until the request has an outcome, so this waits for the reply and
    // not just for the sending.
    ASSERT_TRUE(StepUntil([&] { return net().gameInitState.has_value(); }));
    auto seen = server.Requests("/api/gameinit.php?init");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Param("pkg"), "com.kelvra.morvanta");
    EXPECT_EQ(seen[0].Param("sdk"), "2");
    // Param gives "<absent>" for a missing parameter, so this asks only that some os was sent.
    EXPECT_NE(seen[0].Param("os"), "<absent>");
    EXPECT_TRUE(VoreloFW::VorFW::Instance());
}

TEST_F(SettingsTest, TheHostsServerClockWakesAnIdleWindowForEverySecond) {
    ASSERT_EQ(VoreloSDK::VorSDK::Instance(), nullptr) << "the game server's host alone";
    auto& host = *VoreloFW::VorFW::Instance();
    engine_->Step();
    EXPECT_LE(engine_->IdleSeconds(), 1.0) << "an idle window still wakes for the next second";

    // Over 10 frames of 0.25 s the clock moves by 2; a long frame adds one second only.
    net().cursertime = 1000;
    // Drops the fraction left by the engine step above, so the sums below start from zero.
    host.clock.lastdelta = 0;
    // Ten ticks make 2.5 s: two whole seconds are counted and 0.5 is carried over.
    for (int i = 0; i < 10; ++i) host.Tick(0.25f);
    EXPECT_EQ(net().cursertime, 1002);
    // 0.5 + 2.7 = 3.2 s, of which one second is counted and 2.2 carried. The tiny tick below then
    // makes 2.21, enough for another second.
    host.Tick(2.7f);
    EXPECT_EQ(net().cursertime, 1003);
    EXPECT_LE(engine_->IdleSeconds(), 0.0) << "the seconds left over are counted from the next frame";
    host.Tick(0.01f);
    EXPECT_EQ(net().cursertime, 1004);
}

// The three settings files share one loader: whatever is wrong in one, the same case in
// another gets the same line (the owner, the file, the key) and keeps the same default.
TEST_F(SettingsTest, EverySettingsFileRefusesTheSameFaultsTheSameWay) {
    // load reads the file afresh, past any cached copy, and returns the value of the field named
    // by key; owner is the name that opens the loader's log lines.
    struct File {
        std::string name, owner, key;  // a text field of the file
        std::function<std::string()> load;
    };
    const File files[] = {
        {"VoreloSettings.json", "VoreloSettings", "andBanner",
         [] {
             VoreloSDK::VoreloSettings::Unload();
             return VoreloSDK::VoreloSettings::AndBanner();
         }},
        {VorFWSettings::OverrideFileName, "VorFWSettings", "正式服服务器名称",
         [] {
             VorFWSettings::Unload();
             return VorFWSettings::Instance().正式服服务器名称;
         }},
        {VoreloSDK::DesktopSdkSettings::FileName, "DesktopSdk", "network",
         [this] { return VoreloSDK::DesktopSdkSettings::Load(Folder()).network; }},
    };
    // Both texts are fmt patterns, so a doubled brace stands for one: with the key "network", the
    // wrong-type case is written as {"network": 5}.
    struct Case {
        const char* text;      // {key}: the file's field; empty: a folder in the file's place
        const char* logged;    // after "<owner>: \"<path>\": ", with {key}; empty: nothing logged
        bool applied;          // the value "fine" taken
    } cases[] = {
        {R"({{"{key}": "fine"}})", "", true},
        {R"({{"{key}": "fine")", "not valid JSON (at byte ", false},
        {R"(["{key}"])", "not a JSON object", false},
        {R"({{"{key}": 5}})", "field {key} has the wrong type (number, expected a text)", false},
        {R"({{"{key}x": "fine"}})", "unknown field \"{key}x\" (did you mean \"{key}\"?); ignored", false},
        {"", "a folder, not a file", false},
    };
    for (const File& file : files) {
        // The comma runs the removal first, so this is the value the loader gives with no file at
        // all.
        const std::string defaults = (std::filesystem::remove_all(Folder() / file.name), file.load());
        for (const Case& c : cases) {
            // The case before may have left a file or a folder under this name; remove_all clears
            // either.
            std::filesystem::remove_all(Folder() / file.name);
            if (*c.text) WriteDataFile(file.name, fmt::format(fmt::runtime(c.text), fmt::arg("key", file.key)));
            else std::filesystem::create_directories(Folder() / file.name);
            // The log keeps growing through the test, so only lines past this mark belong to the
            // case.
            const size_t before = Lines().size();
            const std::string value = file.load();
            EXPECT_EQ(value, c.applied ? "fine" : defaults) << file.name << ": " << c.text;
            const auto lines = Lines();
            const std::vector<std::string> added(lines.begin() + static_cast<long>(before), lines.end());
            if (!*c.logged) {
                EXPECT_TRUE(added.empty()) << file.name << ": " << (added.empty() ? "" : added[0]);
                continue;
            }
            const std::string expected = fmt::format(fmt::runtime(c.logged), fmt::arg("key", file.key));
            const std::string start = file.owner + ": \"" + (Folder() / file.name).string() + "\": ";
            ASSERT_EQ(added.size(), 1u) << file.name << ": " << c.text;
            // Only the start is compared, because a message may go on with details such as the
            // byte position.
            EXPECT_TRUE(added[0].starts_with(start + expected)) << added[0];
        }
        std::filesystem::remove_all(Folder() / file.name);
    }
}

}  // namespace
