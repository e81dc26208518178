/*
 * Checks the application's paths, network override, device identity and link opening. These
 * settings are static and outlive a test, so the fixture points the data path at a temporary
 * folder first and puts the path and overrides back afterwards.
 */
#include <fstream>

#include "../TempFolder.h"
#include "EngineFixture.h"
#include "engine/Application.h"

using namespace engine;

namespace {

class App : public ::testing::Test {
protected:
    App() {
        saved = Application::PersistentDataPath();
        Application::SetPersistentDataPath(folder);
    }
    ~App() override {
        Application::SetPersistentDataPath(saved);
        Application::SetNetworkOverride(std::nullopt);
        Application::SetHeadless(false);
    }
    testsupport::LogCapture log;
    // The identity may be kept in the data folder: use a fresh one.
    testsupport::TempFolder temp{"morvanta-app"};
    // Initialized from temp, so it must stay declared after it. Both are ready before the
    // constructor body uses folder.
    std::filesystem::path folder = temp.Path(), saved;
};

}  // namespace

TEST_F(App, NetworkOverrideSwitchesReachabilityOffAndOn) {
    Application::SetNetworkOverride(false);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    Application::SetNetworkOverride(true);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(App, DeviceIdentityIsStableAndHidesTheMachineId) {
    std::string id = Application::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);
    std::string machine;
    std::ifstream("/etc/machine-id") >> machine;
    // Without the file the string stays empty, and find would report an empty string at position 0
    // and fail the check.
    if (!machine.empty()) {
        EXPECT_EQ(id.find(machine), std::string::npos);
    }
    EXPECT_FALSE(Application::DeviceName().empty());
    EXPECT_FALSE(Application::DeviceModel().empty());
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(Application::OperatingSystem().rfind("Linux", 0), 0u);
}

TEST_F(App, OpenUrlTakesOnlyPlainWebAddresses) {
    Application::SetHeadless(true);  // logs instead of starting a browser
    EXPECT_TRUE(Application::OpenURL("https://play.example.com/store?id=com.kelvra.morvanta"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://x.com/\"; rm -rf ~", "ftp://x"})
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
    // One error for each refused address, and none from the accepted one.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

TEST_F(App, StreamingAssetsPathIsTheAssetsFolderWithASlash) {
    // This local hides the fixture's saved, which holds the data path. The fixture does not
    // restore the assets path, so the test does it itself.
    auto saved = Application::AssetsPath();
    Application::SetAssetsPath("/opt/morvanta/bin/assets");
    EXPECT_EQ(Application::StreamingAssetsPath(), "/opt/morvanta/bin/assets/");
    Application::SetAssetsPath(saved);
}
