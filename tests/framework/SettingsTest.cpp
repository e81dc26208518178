#include "FrameworkTestSupport.h"

#include "framework/Config.h"
#include "framework/FrameworkLaunch.h"

namespace {

using VoreloFW::VorFWSettings;

class SettingsTest : public fwtest::FrameworkTest {};

TEST_F(SettingsTest, TheDataFolderFileOverridesFieldByFieldAndNeverPrintsTheKey) {
    WriteDataFile(VorFWSettings::OverrideFileName,
                  R"({"正式服服务器名称": "tiles", "key": "hush-123", "网络模块默认超时秒数": 0,
                      "clientTxt": "oops-456", "scheme": "gopher"})");
    VorFWSettings::Unload();
    const auto& settings = VorFWSettings::Instance();
    EXPECT_EQ(settings.正式服服务器名称, "tiles");
    EXPECT_EQ(settings.key, "hush-123");
    EXPECT_EQ(settings.网络模块默认超时秒数, 8) << "out of range: the value before stays";
    EXPECT_EQ(settings.scheme, "http");
    EXPECT_EQ(VoreloFW::Config::mainUrl(), "http://member.tiles.vorelo.invalid/");
    EXPECT_TRUE(LoggedPart("clientTxt"));
    for (const auto& line : Lines()) {
        EXPECT_EQ(line.find("hush-123"), std::string::npos) << line;
        EXPECT_EQ(line.find("oops-456"), std::string::npos) << line;
    }
    WriteDataFile(VorFWSettings::OverrideFileName, "{ not json");
    VorFWSettings::Unload();
    EXPECT_EQ(VorFWSettings::Instance().正式服服务器名称, "morvanta");
    EXPECT_TRUE(LoggedPart("not valid JSON"));
}

TEST_F(SettingsTest, StartUpCreatesTheHostAndSendsTheGameInit) {
    server.On("/api/gameinit.php?init", "{'code':1}");
    VoreloFW::FrameworkLaunch::AfterSceneLoad(engine_->GetScene());
    ASSERT_TRUE(StepUntil([&] { return net().gameInitState.has_value(); }));
    auto seen = server.Requests("/api/gameinit.php?init");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Param("pkg"), "com.kelvra.morvanta");
    EXPECT_EQ(seen[0].Param("sdk"), "2");
    EXPECT_NE(seen[0].Param("os"), "<absent>");
    EXPECT_TRUE(VoreloFW::VorFW::Instance());
}

}  // namespace
