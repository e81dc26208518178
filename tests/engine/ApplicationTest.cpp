#include <fstream>

#include "EngineFixture.h"
#include "engine/Application.h"

using namespace engine;

namespace {

class App : public ::testing::Test {
protected:
    App() {
        // The identity may be kept in the data folder: use a fresh one.
        folder = std::filesystem::temp_directory_path() / ("morvanta-app-" + std::to_string(::getpid()));
        saved = Application::PersistentDataPath();
        Application::SetPersistentDataPath(folder);
    }
    ~App() override {
        Application::SetPersistentDataPath(saved);
        std::filesystem::remove_all(folder);
        Application::SetNetworkOverride(std::nullopt);
        Application::SetHeadless(false);
    }
    enginetest::LogRecorder log;
    std::filesystem::path folder, saved;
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
    if (!machine.empty()) {
        EXPECT_EQ(id.find(machine), std::string::npos);
    }
    EXPECT_FALSE(Application::DeviceName().empty());
    EXPECT_FALSE(Application::DeviceModel().empty());
    EXPECT_EQ(Application::OperatingSystem().rfind("Linux", 0), 0u);
}

TEST_F(App, OpenUrlTakesOnlyPlainWebAddresses) {
    Application::SetHeadless(true);  // logs instead of starting a browser
    EXPECT_TRUE(Application::OpenURL("https://play.example.com/store?id=com.kelvra.morvanta"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://x.com/\"; rm -rf ~", "ftp://x"})
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

TEST_F(App, StreamingAssetsPathIsTheAssetsFolderWithASlash) {
    auto saved = Application::AssetsPath();
    Application::SetAssetsPath("/opt/morvanta/bin/assets");
    EXPECT_EQ(Application::StreamingAssetsPath(), "/opt/morvanta/bin/assets/");
    Application::SetAssetsPath(saved);
}
