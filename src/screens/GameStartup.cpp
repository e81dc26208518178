#include "screens/GameStartup.h"

#include <string>

#include "data/DataPath.h"
#include "data/NoteData.h"
#include "data/SaveData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/widgets/Canvas.h"
#include "screens/HomeScreens.h"
#include "sdk/VoreloApp.h"
#include "ui/ScreenFramework.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

void GameStartup::RegisterComponents() {
    RegisterScreenFramework();
    RegisterHomeScreens();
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

    // The loading screen belongs to the scene from the start, not to the screen cache.
    auto loading = engine::Template::Load(std::string(DataPath::UIPath) + std::string(UIName::UILoading));
    if (loading) loading->Instantiate(managerNode);
    else engine::Log::Error("GameStartup: no loading screen; the home screen will not open");
}
