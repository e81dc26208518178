#include "screens/GameStartup.h"

#include <charconv>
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
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/InputField.h"
#include "screens/BonusScriptSteps.h"
#include "screens/HomeScreens.h"
#include "screens/WheelScriptSteps.h"
#include "sdk/VoreloApp.h"
#include "ui/ScreenFramework.h"
#include "ui/UIManager.h"
#include "ui/AudioController.h"
#include "ui/FrameController.h"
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

// "enter PATH TEXT": types TEXT (everything after the path; may be empty) into the
// active input field at PATH, as a player would with the keyboard.
engine::StepResult EnterText(const engine::ScriptLine& line, engine::ScriptRunner& runner) {
    if (line.args.empty()) return runner.Fail(line, "enter needs the path of an input field");
    engine::Node* node = runner.FindNode(line.args[0]);
    auto* input = node && node->ActiveInHierarchy() ? node->GetComponent<engine::InputField>() : nullptr;
    if (!input) return runner.Fail(line, "no active input field \"" + line.args[0] + "\"");
    const size_t at = line.rest.find(line.args[0]) + line.args[0].size();
    const size_t start = line.rest.find_first_not_of(" \t", at);
    input->SetText(start == std::string::npos ? std::string() : line.rest.substr(start));
    return engine::StepResult::Done;
}

// "choose PATH N": picks option N (from 0) of the active drop-down at PATH, as a tap on
// the option in its open list does.
engine::StepResult ChooseOption(const engine::ScriptLine& line, engine::ScriptRunner& runner) {
    int index = -1;
    if (line.args.size() == 2) {
        auto [end, error] = std::from_chars(line.args[1].data(), line.args[1].data() + line.args[1].size(), index);
        if (error != std::errc() || end != line.args[1].data() + line.args[1].size()) index = -1;
    }
    if (index < 0) return runner.Fail(line, "choose needs the path of a drop-down and an option number");
    engine::Node* node = runner.FindNode(line.args[0]);
    auto* dropdown = node && node->ActiveInHierarchy() ? node->GetComponent<engine::Dropdown>() : nullptr;
    if (!dropdown) return runner.Fail(line, "no active drop-down \"" + line.args[0] + "\"");
    if (index >= static_cast<int>(dropdown->Options().size()))
        return runner.Fail(line, fmt::format("the drop-down has {} options", dropdown->Options().size()));
    dropdown->SetValue(index);
    dropdown->Hide();
    return engine::StepResult::Done;
}

}  // namespace

void GameStartup::RegisterComponents() {
    RegisterScreenFramework();
    RegisterHomeScreens();
    engine::ScriptRunner::RegisterStep("expect-music", ExpectMusic);
    engine::ScriptRunner::RegisterStep("open", OpenScreen);
    engine::ScriptRunner::RegisterStep("enter", EnterText);
    engine::ScriptRunner::RegisterStep("choose", ChooseOption);
    RegisterWheelScriptSteps();
    RegisterBonusScriptSteps();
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
    managerNode->AddComponent<FrameController>();  // steps the screens' frame animations

    // The loading screen belongs to the scene from the start, not to the screen cache.
    auto loading = engine::Template::Load(std::string(DataPath::UIPath) + std::string(UIName::UILoading));
    if (loading) loading->Instantiate(managerNode);
    else engine::Log::Error("GameStartup: no loading screen; the home screen will not open");
}
