// The bonus pop-up scripts (tests/scripts/bonus) against the real start scene, headless with
// the SDL presentation and the desktop SDK, as `morvanta --seed N --script` runs them: each on
// a fresh data folder under each of the scripts' seeds, so that no script leans on one draw.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "../ScriptSeeds.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "sdk/VoreloApp.h"
#include "ScriptLaunch.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(MORVANTA_SOURCE_DIR) / "tests" / "scripts" / "bonus";

int RunScript(const fs::path& data, const std::string& script, std::uint64_t seed) {
    // The ships' script waits for two crossings: a minute on the home screen, two on the board.
    return scripttest::RunGameScript(
        data, kScripts / script, seed,
        {.sdk = scripttest::SdkSetup::DesktopHost, .frameLimit = 60 * 240, .mustFinish = true, .network = true});
}

using Seed = std::optional<std::uint64_t>;

class BonusScript : public scripttest::ScriptSuite<std::tuple<const char*, Seed>> {
protected:
    BonusScript() : ScriptSuite("bonus") {}
};

TEST_P(BonusScript, Passes) {
    const auto [script, given] = GetParam();
    const std::uint64_t seed = scripttest::PickSeed(given);
    EXPECT_EQ(RunScript(data_, script, seed), 0) << script << " under seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Scripts, BonusScript,
                         ::testing::Combine(::testing::Values("cash_bonus.txt", "space_ships.txt", "bonus_keys.txt"),
                                            ::testing::ValuesIn(scripttest::kSeeds)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param);
                             return name.substr(0, name.find('.')) + "_" + scripttest::SeedName(std::get<1>(info.param));
                         });

}  // namespace
