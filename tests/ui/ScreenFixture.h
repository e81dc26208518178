/*
 * Builds a throwaway assets tree and data folder for each test, points the engine's process-wide
 * settings at them, and steps an engine by hand so that screen tests run on simulated time. SetUp
 * prepares folders, paths, network state, clock and component types before it creates the engine,
 * and calls BuildManager last, so a scene is built with everything in place. TearDown destroys the
 * engine before it puts the shared settings back. Tests then write templates, step frames or
 * seconds, and read the counters of the test screens or the captured log.
 */
#pragma once
// A headless engine with the screen manager on a canvas, over a fresh data folder and a
// resources folder of its own: the shipped pictures, sounds and screen templates, plus
// the templates a test writes. Test screens: "TestScreen" (a plain component) and
// "TestPopup" (a UIBase screen), both counting their life-cycle calls.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../LogCapture.h"
#include "../TempFolder.h"

#include "data/DataManager.h"
#include "data/FileSaver.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Template.h"
#include "engine/widgets/Canvas.h"
#include "ui/EventManager.h"
#include "ui/ScreenFramework.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace screentest {

namespace fs = std::filesystem;

class TestScreen : public engine::Component {
public:
    int awakes = 0, enables = 0, disables = 0;

protected:
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

class TestPopup : public UIBase {
public:
    int creates = 0, opens = 0, closes = 0;
    // SetUp does not reset this, so it runs on across the tests of one process; compare it with a
    // value taken earlier in the same test.
    static inline int allCloses = 0;  // outlives destroyed popups

protected:
    void OnCreateUI() override { ++creates; }
    void OnOpenUI() override { ++opens; }
    void OnCloseUI() override {
        ++closes;
        ++allCloses;
    }
};

class ScreenFixture : public ::testing::Test {
protected:
    static constexpr const char* kTestNow = "2026-06-15-10:00:00";

    void SetUp() override {
        const fs::path source = fs::path(MORVANTA_SOURCE_DIR) / "assets" / "Resources";
        const fs::path resources = root_ / "assets" / "Resources";
        fs::create_directories(resources / "Prefabs" / "UI");
        // These folders are only read through links, which saves copying them; one that the source
        // tree lacks is skipped.
        for (const char* shared : {"Image", "Sound", "Config"})
            if (fs::exists(source / shared)) fs::create_directory_symlink(source / shared, resources / shared);
        // The templates are copied, not linked, because WriteTemplate writes into this same
        // folder: through a link, a test's template would land among the shipped ones. The copy is
        // flat, and copy_file throws on a subfolder.
        for (auto& entry : fs::directory_iterator(source / "Prefabs" / "UI"))
            fs::copy_file(entry.path(), resources / "Prefabs" / "UI" / entry.path().filename());
        previousAssets_ = engine::Application::AssetsPath();
        engine::Application::SetAssetsPath(root_ / "assets");
        engine::Application::SetPersistentDataPath(root_ / "data");
        engine::Application::SetNetworkOverride(true);
        // A date of the test's own, far from midnight: what the screens decide by calendar
        // day must not change when a run crosses one.
        engine::Clock::Set(*engine::Clock::Parse(kTestNow));
        engine::Template::ClearCache();
        EventManager::ClearQueues();
        RegisterScreenFramework();
        // The registry outlives the fixture, so the types are registered by the first test only.
        // One name stands for both, so they must stay registered together.
        if (!engine::ComponentRegistry::IsRegistered("TestScreen")) {
            engine::ComponentRegistry::Register<TestScreen>("TestScreen");
            engine::ComponentRegistry::Register<TestPopup>("TestPopup");
        }
        WriteTemplate("TestScreen", R"({"name": "TestScreen", "components": [{"type": "TestScreen"}]})");
        // At 0.02 a step, one simulated second is fifty frames, whatever the real speed of the
        // machine.
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.headless = true, .frameStep = 0.02});
        BuildManager();
    }

    void TearDown() override {
        // The engine must go here and not with the members: engine_ is declared before folder_, so
        // left to the destructor it would outlive the folder its files are in. The flush comes
        // next, while that folder still exists.
        engine_.reset();
        FileSaver::Instance().Flush();
        EventManager::ClearQueues();
        engine::Application::SetNetworkOverride(std::nullopt);
        engine::Clock::FollowSystem();
        engine::Application::SetAssetsPath(previousAssets_);
        engine::Template::ClearCache();
    }

    // Override in a test's SetUp to build another scene.
    virtual void BuildManager() {
        engine::Node* canvas = Scene().CreateNode("Canvas");
        canvas->rect.sizeDelta = {720, 1280};
        canvas->AddComponent<engine::Canvas>();
        board_ = canvas->AddChild("MainCanvas");
        engine::Node* node = canvas->AddChild("UIManager");
        manager_ = node->AddComponent<UIManager>();
        manager_->mainCanvas = board_->Ref();
        Frames(1);
    }

    // A name that a shipped template already has replaces this test's copy of it. The temporary
    // stream closes at the end of its statement, so the file is complete before the cache is
    // cleared and the next load reads the new text.
    void WriteTemplate(const std::string& name, const std::string& json) {
        std::ofstream(root_ / "assets" / "Resources" / "Prefabs" / "UI" / (name + ".json")) << json;
        engine::Template::ClearCache();
    }
    // A TestPopup template with the given kinds (member names) and AniTime.
    void WritePopup(const std::string& open, const std::string& close, float aniTime = 0.3f) {
        // The arguments are spliced in unescaped, so they must be plain names; the default aniTime
        // is written as the JSON number 0.300000.
        WriteTemplate("TestPopup", R"({"name": "TestPopup", "components": [{"type": "TestPopup", "Content": "BG",
            "uiOpenUIAniType": ")" + open + R"(", "uiCloseUIAniType": ")" + close +
                                       R"(", "AniTime": )" + std::to_string(aniTime) +
                                       R"(}], "children": [{"name": "BG"}]})");
    }

    engine::Scene& Scene() { return engine_->GetScene(); }
    engine::Engine& Engine() { return *engine_; }
    // Valid only once BuildManager has set manager_; an override that builds its own scene has to
    // set it too if the test calls this.
    UIManager& Manager() { return *manager_; }
    void Frames(int n) { engine_->StepFrames(n); }
    void Seconds(double s) { engine_->StepSeconds(s); }
    const fs::path& Root() const { return root_; }

    int CountLogs(engine::LogLevel level, const std::string& part) { return log_.Count(level, part); }
    std::vector<std::string> LogTexts() { return log_.Texts(); }

    std::unique_ptr<engine::Engine> engine_;
    UIManager* manager_ = nullptr;
    engine::Node* board_ = nullptr;

private:
    // Must stay above root_, which is a reference to this folder's path and is initialised from
    // it.
    testsupport::TempFolder folder_{"morvanta-screens"};
    const fs::path& root_ = folder_.Path();
    fs::path previousAssets_;
    testsupport::LogCapture log_;
};

}  // namespace screentest
