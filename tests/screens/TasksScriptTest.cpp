// The daily task scripts (tests/scripts/tasks) against the real start scene, headless with
// the SDL presentation, as `morvanta --seed N --script` runs them: each on a fresh data
// folder under each of the scripts' seeds, so that no script leans on one deal of the levels.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "../ScriptSeeds.h"
#include "data/DataManager.h"
#include "engine/Application.h"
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

const fs::path kScripts = fs::path(MORVANTA_SOURCE_DIR) / "tests" / "scripts" / "tasks";

int RunScript(const fs::path& data, const std::string& script, std::uint64_t seed) {
    return scripttest::RunGameScript(data, kScripts / script, seed, {.mustFinish = true, .network = std::nullopt});
}

using Seed = std::optional<std::uint64_t>;

// Adverts ready, as the desktop SDK of `morvanta --script` has them.
std::shared_ptr<VoreloSDK::ScriptedSdk> ReadyAdverts() {
    auto sdk = std::make_shared<VoreloSDK::ScriptedSdk>();
    sdk->SetRewardReady(true);
    sdk->SetInterstitialReady(true);
    return sdk;
}

class TasksScript : public scripttest::ScriptSuite<std::tuple<const char*, Seed>> {
protected:
    TasksScript() : ScriptSuite("tasks", ReadyAdverts()) {}
};

TEST_P(TasksScript, Passes) {
    const auto [script, given] = GetParam();
    const std::uint64_t seed = scripttest::PickSeed(given);
    EXPECT_EQ(RunScript(data_, script, seed), 0) << script << " under seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Scripts, TasksScript,
                         ::testing::Combine(::testing::Values("task_claims.txt"), ::testing::ValuesIn(scripttest::kSeeds)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param);
                             return name.substr(0, name.find('.')) + "_" + scripttest::SeedName(std::get<1>(info.param));
                         });

}  // namespace
