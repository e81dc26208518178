#include "screens/GameStartup.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "data/DataPath.h"
#include "data/NoteData.h"
#include "data/SaveData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ScriptRunner.h"
#include "engine/Template.h"
#include "engine/widgets/Canvas.h"
#include "screens/HomeScreens.h"
#include "screens/WheelScriptSteps.h"
#include "sdk/VoreloApp.h"
#include "ui/ScreenFramework.h"
#include "ui/UIManager.h"
#include "ui/AudioController.h"
#include "ui/GameSound.h"
#include "ui/UIName.h"

namespace {

// "expect-music on|off": whether the music channel can be heard (its volume above 0).
engine::StepResult ExpectMusic(const engine::ScriptLine& line, engine::ScriptRunner& runner) {
    if (line.args.size() != 1 || (line.args[0] != "on" && line.args[0] != "off"))
        return runner.Fail(line, "expect-music needs on or off");
    std::optional<float> volume = GameSound::MusicVolume();
    if (!volume) return runner.Fail(line, "no sound player");
    bool audible = *volume > 0;
    if (audible != (line.args[0] == "on"))
        return runner.Fail(line, fmt::format("the music is {} (volume {})", audible ? "on" : "off", *volume));
    return engine::StepResult::Done;
}

// "open NAME": opens a screen by name, as the game's buttons do (screens that no button
// reaches in a short run: the rating prompt, the feedback dialog).
engine::StepResult OpenScreen(const engine::ScriptLine& line, engine::ScriptRunner& runner) {
    if (line.args.size() != 1) return runner.Fail(line, "open needs a screen name");
    UIManager* manager = UIManager::Instance();
    if (!manager) return runner.Fail(line, "no screen manager");
    manager->OpenUI(line.args[0], false);
    if (!manager->GetUIActive(line.args[0])) return runner.Fail(line, "\"" + line.args[0] + "\" did not open");
    return engine::StepResult::Done;
}

}  // namespace

void GameStartup::RegisterComponents() {
    RegisterScreenFramework();
    RegisterHomeScreens();
    engine::ScriptRunner::RegisterStep("expect-music", ExpectMusic);
    engine::ScriptRunner::RegisterStep("open", OpenScreen);
    RegisterWheelScriptSteps();
}

engine::Node* GameStartup::StretchedChild(engine::Node& parent, const char* name) {
    engine::Node* child = parent.AddChild(name);
    child->rect.anchorMin = {0, 0};
    child->rect.anchorMax = {1, 1};
    child->rect.sizeDelta = {0, 0};
    return child;
}

void GameStartup::BuildScene(engine::Scene& scene) {
    SaveData::SetNoteDataSender(
        [](const NoteData& note) { VoreloSDK::VoreloApp::CustomEvent("NoteData", note.ToString()); });

    scene.CreateNode(SaveDataNode)->AddComponent<SaveData>();

    engine::Node* canvas = scene.CreateNode(CanvasNode);
    canvas->rect.sizeDelta = {720, 1280};
    canvas->AddComponent<engine::Canvas>();
    engine::Node* board = StretchedChild(*canvas, "MainCanvas");
    engine::Node* managerNode = StretchedChild(*canvas, "UIManager");
    auto* manager = managerNode->AddComponent<UIManager>();
    manager->mainCanvas = board->Ref();
    managerNode->AddComponent<AudioController>();

    // The loading screen belongs to the scene from the start, not to the screen cache.
    auto loading = engine::Template::Load(std::string(DataPath::UIPath) + std::string(UIName::UILoading));
    if (loading) loading->Instantiate(managerNode);
    else engine::Log::Error("GameStartup: no loading screen; the home screen will not open");
}
