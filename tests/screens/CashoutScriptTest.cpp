// The cash-out and restore scripts (tests/scripts/cashout) against the real start scene
// with the desktop SDK, headless, under the script seeds, each flow on a fresh data
// folder. A flow is one script or several starts one after another on the same folder;
// files under data/<first script's name>/ are put into the folder before the first start.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Log.h"
#include "engine/Template.h"
#include "sdk/VoreloApp.h"
#include "ScriptLaunch.h"
#include "../ScriptSeeds.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(MORVANTA_SOURCE_DIR) / "tests" / "scripts" / "cashout";

struct Start {
    const char* script;
    bool deletePlayerFile = false;  // before this start, as a player clearing the game's data would
};

struct Flow {
    const char* name;
    std::vector<Start> starts;
    const char* data = nullptr;  // the folder of data/ it starts with; none: the flow's name
};

const Flow kFlows[] = {
    {"paypal_thresholds", {{"paypal_thresholds.txt"}}},
    {"paypal_refused", {{"paypal_refused.txt"}}},
    {"paypal_success", {{"paypal_success.txt"}, {"paypal_after_restart.txt"}}},
    {"redeem_checks", {{"redeem_checks.txt"}}},
    {"redeem_countries", {{"redeem_countries.txt"}}},
    {"noads_restore", {{"noads_restore_buy.txt"}, {"noads_restore.txt", true}}},
    {"cashout_keys", {{"cashout_keys.txt"}}, "redeem_checks"},
};

class CashoutScript : public scripttest::ScriptSuite<std::tuple<Flow, std::optional<std::uint64_t>>> {
protected:
    CashoutScript() : ScriptSuite("cashout") {}
    void SetUp() override {
        ScriptSuite::SetUp();
        fs::create_directories(data_);  // the flow's starting files go in first
    }
};

TEST_P(CashoutScript, Passes) {
    const auto& [flow, seed] = GetParam();
    const std::uint64_t used = scripttest::PickSeed(seed);
    const fs::path fixture = kScripts / "data" / (flow.data ? flow.data : flow.name);
    if (fs::exists(fixture))
        for (const auto& file : fs::directory_iterator(fixture)) fs::copy_file(file.path(), data_ / file.path().filename());
    for (const Start& start : flow.starts) {
        if (start.deletePlayerFile) {
            ASSERT_TRUE(fs::remove(data_ / "PlayerData.txt")) << "no player file to delete";
        }
        EXPECT_EQ(scripttest::RunGameScript(data_, kScripts / start.script, used,
                                            {.sdk = scripttest::SdkSetup::DesktopLaunch, .frameLimit = 60 * 60, .mustFinish = true, .network = std::nullopt}),
                  0)
            << start.script << " seed " << used;
        engine::Template::ClearCache();
    }
}

INSTANTIATE_TEST_SUITE_P(Flows, CashoutScript,
                         ::testing::Combine(::testing::ValuesIn(kFlows), ::testing::ValuesIn(scripttest::kSeeds)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    scripttest::SeedName(std::get<1>(info.param));
                         });

}  // namespace
