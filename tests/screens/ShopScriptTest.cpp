// The shop's automation scripts (tests/scripts/shop) against the real start scene with
// the desktop SDK, headless with the SDL presentation, as `morvanta --script` runs them,
// each on a fresh data folder and under the script seeds.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <optional>
#include <tuple>

#include "data/DataManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "game/BoardComponents.h"
#include "screens/GameStartup.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"
#include "ScriptLaunch.h"
#include "../ScriptSeeds.h"

namespace {

namespace fs = std::filesystem;

std::uint64_t used_ = 0;  // the seed of the last run, for the failure message

const fs::path kScripts = fs::path(MORVANTA_SOURCE_DIR) / "tests" / "scripts" / "shop";

int RunScript(const fs::path& data, const std::string& script, std::uint64_t seed) {
    return scripttest::RunGameScript(data, kScripts / script, seed, {.sdk = scripttest::SdkSetup::DesktopLaunch, .frameLimit = 60 * 60, .mustFinish = false, .network = std::nullopt});
}

class ShopScript : public scripttest::ScriptSuite<std::tuple<const char*, std::optional<std::uint64_t>>> {
protected:
    ShopScript() : ScriptSuite("shop") {}
};

TEST_P(ShopScript, Passes) {
    auto [script, seed] = GetParam();
    used_ = scripttest::PickSeed(seed);
    EXPECT_EQ(RunScript(data_, script, used_), 0) << script << " seed " << used_;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ShopScript,
                         ::testing::Combine(::testing::Values("buy_noads.txt", "noads_stops_interstitials.txt", "offerwall_credit.txt",
                                                              "buy_skin.txt", "tryout_skin.txt"),
                                            ::testing::ValuesIn(scripttest::kSeeds)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param);
                             return name.substr(0, name.find('.')) + "_" + scripttest::SeedName(std::get<1>(info.param));
                         });

}  // namespace
