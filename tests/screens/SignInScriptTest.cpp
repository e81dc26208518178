// The sign-in flows of tests/scripts/signin against the real start scene, headless with
// the SDL presentation, as `morvanta --script` runs them, each on a fresh data folder and
// under several seeds of the shared generator.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "data/DataManager.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "game/BoardComponents.h"
#include "screens/GameStartup.h"
#include "sdk/ScriptedSdk.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"
#include "ScriptLaunch.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(MORVANTA_SOURCE_DIR) / "tests" / "scripts" / "signin";
constexpr int kFrameLimit = 60 * 60 * 25;  // the longest flow plays 20 minutes

int RunScript(const fs::path& data, const std::string& script, std::uint64_t seed) {
    return scripttest::RunGameScript(data, kScripts / script, seed, {.frameLimit = kFrameLimit, .mustFinish = true, .network = std::nullopt});
}

class SignInScript : public scripttest::ScriptSuite<std::tuple<const char*, int>> {
protected:
    SignInScript() : ScriptSuite("signin", std::make_shared<VoreloSDK::ScriptedSdk>()) {}
};

TEST_P(SignInScript, Passes) {
    auto [script, seed] = GetParam();
    EXPECT_EQ(RunScript(data_, script, static_cast<std::uint64_t>(seed)), 0) << script << " seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Scripts, SignInScript,
                         ::testing::Combine(::testing::Values("signin_week.txt", "signin_online.txt", "signin_keys.txt"),
                                            ::testing::Values(1, 7, 20261229)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param);
                             return name.substr(0, name.find('.')) + "_seed" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
