// The lucky wheel's automation scripts (tests/scripts/wheel) against the real start scene
// and the desktop SDK (its adverts take the game's focus while they show), headless with
// the SDL presentation, each on a fresh data folder under several seeds: the prizes drawn
// differ from seed to seed, the scripts hold for all of them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "data/DataManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "screens/GameStartup.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"
#include "ScriptLaunch.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(MORVANTA_SOURCE_DIR) / "tests" / "scripts" / "wheel";

int RunScript(const fs::path& data, const std::string& script, std::uint64_t seed) {
    return scripttest::RunGameScript(data, kScripts / script, seed, {.sdk = scripttest::SdkSetup::DesktopHost, .frameLimit = 60 * 60, .mustFinish = false, .network = true});
}

class WheelScript : public scripttest::ScriptSuite<std::tuple<const char*, int>> {
protected:
    WheelScript() : ScriptSuite("wheel") {}
};

TEST_P(WheelScript, Passes) {
    auto [script, seed] = GetParam();
    EXPECT_EQ(RunScript(data_, script, static_cast<std::uint64_t>(seed)), 0) << script << " seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Scripts, WheelScript,
                         ::testing::Combine(::testing::Values("free_spin.txt", "advert_spins.txt", "wheel_keys.txt"),
                                            ::testing::Values(1, 7, 2026)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param);
                             return name.substr(0, name.find('.')) + "_seed" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
