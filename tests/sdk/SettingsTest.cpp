#include "SdkTestSupport.h"
#include "engine/Engine.h"
#include "sdk/Config.h"
#include "sdk/desktop/DesktopSdkLaunch.h"

using namespace VoreloSDK;

namespace {

class SettingsTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        assets_ = engine::Application::AssetsPath();
    }
    void TearDown() override {
        engine::Application::SetAssetsPath(assets_);
        SdkTest::TearDown();
    }
    // A packaged assets folder without the settings resource.
    void WithoutSettingsResource() {
        auto empty = Folder() / "no-assets";
        std::filesystem::create_directories(empty / "Resources");
        engine::Application::SetAssetsPath(empty);
        VoreloSettings::Unload();
    }
    std::filesystem::path assets_;
};

}  // namespace

TEST_F(SettingsTest, WithoutTheResourceTheDefaultsServe) {
    WithoutSettingsResource();
    EXPECT_EQ(VoreloSettings::NullableInstance(), nullptr);
    EXPECT_EQ(Config::serverUrl(), VoreloSettings::DefaultProductionServer);
    EXPECT_EQ(VoreloSettings::Instance().网络模块默认超时秒数, 15);
    EXPECT_EQ(VoreloSettings::AppLabels(), std::vector<std::string>{"App Name"});
    EXPECT_TRUE(VoreloSettings::AndAdmobIsAutoOpenAd());
    EXPECT_FALSE(VoreloSettings::Xfbml());
    EXPECT_EQ(Config::getdate(), std::string(VoreloSettings::DefaultProductionServer) + "api/cfgdate.php?");
    EXPECT_EQ(Config::getpmhist(), std::string(VoreloSettings::DefaultProductionServer) + "api/cfgpm.php?act=getpmhist2");
}

TEST_F(SettingsTest, TheShippedResourceHoldsTheDefaults) {
    ASSERT_NE(VoreloSettings::NullableInstance(), nullptr);
    EXPECT_EQ(VoreloSettings::Instance().ToJsonText(), VoreloSettings{}.ToJsonText());
}

TEST_F(SettingsTest, AppIdIsTheSelectedEntryTrimmed) {
    struct Row {
        std::vector<std::string> ids;
        int index;
        const char* appId;
        bool valid;
    };
    for (const auto& row : {Row{{"0"}, 0, "0", false}, Row{{" 0 "}, 0, "0", false}, Row{{"12345"}, 0, "12345", true},
                            Row{{"1", "\t777 "}, 1, "777", true}, Row{{"1"}, 3, "", false}, Row{{"  "}, 0, "", false}}) {
        VoreloSettings::SetAppIds(row.ids);
        VoreloSettings::SetSelectedAndroidAppIndex(row.index);
        EXPECT_EQ(VoreloSettings::AppId(), row.appId);
        EXPECT_EQ(VoreloSettings::IsValidAppId(), row.valid) << row.appId;
    }
    VoreloSettings::SetClientTokens({" tok "});
    VoreloSettings::SetSelectedAndroidAppIndex(0);
    EXPECT_EQ(VoreloSettings::ClientToken(), "tok");
    EXPECT_EQ(VoreloSettings::ChannelUrl(), "/channel.html");
}

TEST_F(SettingsTest, SettersNotifyOnRealChangesExceptTheSixQuietOnes) {
    int changes = 0;
    auto handle = VoreloSettings::RegisterChangeEventCallback([&] { ++changes; });
    VoreloSettings::SetAndBanner("banner-1");
    VoreloSettings::SetAndAppkey("k");
    VoreloSettings::SetAndEventActiveToken("a");
    VoreloSettings::SetAndEventAdvToken("b");
    VoreloSettings::SetAndIntersVideo("i");
    VoreloSettings::SetAndRewordVideo("r");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(VoreloSettings::AndBanner(), "banner-1");
    EXPECT_EQ(VoreloSettings::AndRewordVideo(), "r");

    VoreloSettings::SetAndAdjustToken("key");
    EXPECT_EQ(changes, 1);
    VoreloSettings::SetAndAdjustToken("key");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Config::Key(), "key");

    VoreloSettings::SetCookie(false);
    VoreloSettings::SetSelectedIOSAppIndex(2);
    EXPECT_EQ(changes, 3);
    // Lists compare by identity: a new list notifies even when equal; the held one does not.
    VoreloSettings::SetAppIds(VoreloSettings::AppIds());
    EXPECT_EQ(changes, 3);
    VoreloSettings::SetAppIds({"0"});
    EXPECT_EQ(changes, 4);

    int second = 0;
    auto other = VoreloSettings::RegisterChangeEventCallback([&] { second += 10 + changes; });
    VoreloSettings::SetLogging(false);
    EXPECT_EQ(second, 15) << "called in registration order";
    VoreloSettings::UnregisterChangeEventCallback(handle);
    VoreloSettings::SettingsChanged();
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(second, 30);
    VoreloSettings::UnregisterChangeEventCallback(other);
}

TEST_F(SettingsTest, TheDataFolderFileOverridesFieldByField) {
    WriteDataFile("VoreloSettings.json",
                  R"({"andAdjustToken": "deploy-key", "正式服地址": "https://sdk.example.org/", "cookie": "yes"})");
    VoreloSettings::Unload();
    EXPECT_EQ(Config::Key(), "deploy-key");
    EXPECT_EQ(Config::feedback(), "https://sdk.example.org/api/cfgfeedback.php?act=feedback");
    EXPECT_TRUE(VoreloSettings::Cookie()) << "a field of the wrong type keeps its value";
    EXPECT_EQ(VoreloSettings::Instance().网络模块默认超时秒数, 15);
    EXPECT_TRUE(LoggedPart("field cookie has the wrong type"));

    WithoutSettingsResource();  // the file applies over the defaults too
    EXPECT_EQ(Config::Key(), "deploy-key");
}

TEST_F(SettingsTest, AMalformedOverrideIsLoggedWithoutItsContentAndIgnored) {
    WriteDataFile("VoreloSettings.json", R"({"andAdjustToken": "leaky-secret)");
    VoreloSettings::Unload();
    EXPECT_EQ(Config::serverUrl(), VoreloSettings::DefaultProductionServer);
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(LoggedPart("VoreloSettings.json\": not valid JSON"));
    for (auto& line : Lines()) EXPECT_EQ(line.find("leaky"), std::string::npos) << line;
}

TEST_F(SettingsTest, ConfigurationRecordCopiesTheSettings) {
    VoreloSettings::SetAndAdjustToken("adj");
    VoreloSettings::SetAndEventAdvToken("adv");
    VoreloSettings::SetAndEventActiveToken("act");
    VoreloSettings::SetAndAppkey("app");
    VoreloSettings::SetAndTapjoykey("tj");
    VoreloSettings::SetAndAdmobOpenAdId("open");
    VoreloSettings::SetAndAdmobIsAutoOpenAd(false);
    VoreloSettings::SetAndRewordVideo("rv");
    VoreloSettings::SetAndIntersVideo("iv");
    VoreloSettings::SetAndBanner("bn");
    EXPECT_EQ(VoreloConfigIS().Json(),
              R"({"adjust_token":"adj","event_adv_token":"adv","event_active_token":"act","appkey":"app",)"
              R"("tapjoy_sdkkey":"tj","tapjoy_offerwall":"","admob_openadid":"open","isAutoOpenAd":false,)"
              R"("rewordvideo":"rv","interstitial":"iv","banner":"bn"})");
    VoreloConfigIS five("a", "b", "c", "d", "e");
    EXPECT_EQ(five.tapjoy_sdkkey, "e");
    EXPECT_TRUE(five.banner.empty());
    EXPECT_EQ(VoreloConfigIS("", "", "", "", "").MaskedJson().find("***"), std::string::npos)
        << "an empty key shows as empty";
}

TEST_F(SettingsTest, TheOverrideNamesUnknownFieldsAndRefusesValuesOutOfRange) {
    WriteDataFile("VoreloSettings.json", R"({"andAdjustTokn": "deploy-key", "网络模块默认超时秒数": 99999999999,
                                             "selectedAndroidAppIndex": -5, "andAppkey": 7,
                                             "andBanner": "banner-1", "selectedIOSAppIndex": 2})");
    VoreloSettings::Unload();
    EXPECT_EQ(VoreloSettings::AndBanner(), "banner-1") << "the fields that fit still apply";
    EXPECT_EQ(VoreloSettings::SelectedIOSAppIndex(), 2);
    EXPECT_EQ(VoreloSettings::Instance().网络模块默认超时秒数, 15);
    EXPECT_EQ(VoreloSettings::SelectedAndroidAppIndex(), 0);
    EXPECT_EQ(Config::Key(), "") << "a misspelt key sets nothing";
    EXPECT_TRUE(LoggedPart("VoreloSettings.json\": unknown field \"andAdjustTokn\" (did you mean \"andAdjustToken\"?)"));
    EXPECT_TRUE(LoggedPart("field 网络模块默认超时秒数 = 99999999999 is outside 1 to 300; keeping 15"));
    EXPECT_TRUE(LoggedPart("field selectedAndroidAppIndex = -5 is outside 0 to 9999; keeping 0"));
    EXPECT_TRUE(LoggedPart("field andAppkey has the wrong type (number, expected a text); keeping its value"));
    int settingsLines = 0;
    for (auto& line : Lines()) settingsLines += line.starts_with("VoreloSettings:");
    EXPECT_EQ(settingsLines, 4);
    for (auto& line : Lines()) EXPECT_EQ(line.find("deploy-key"), std::string::npos) << line;
}

TEST_F(SettingsTest, TheOverrideIsReadWhenTheSdkStarts) {
    WriteDataFile("VoreloSettings.json", R"({"andAdjustTokn": "deploy-key"})");
    {
        engine::Engine engine(engine::EngineOptions{.headless = true});
        DesktopSdkLaunch::Boot(engine.GetScene(), [](engine::Scene&) {});
        EXPECT_TRUE(LoggedPart("unknown field \"andAdjustTokn\"")) << "before any request";
    }
}
