#pragma once
// The start scene of the game, built in the order the subsystems rely on:
//   1. the save-data component (the player record and the levels load when it is created);
//   2. the canvas with the board layer ("MainCanvas") below the screen manager's layer,
//      and the screen manager (it asks the SDK for its initialisation state when created);
//   3. the loading screen, which opens the home screen after 5 s.
// Their start steps run in the same order on the first frame: the advert-counter
// snapshot and the lists, then music, the banner and the offers handler.

namespace engine {
class Node;
class Scene;
}  // namespace engine

class GameStartup {
public:
    static void RegisterComponents();  // the screen framework and the home screens
    static void BuildScene(engine::Scene& scene);

    static constexpr const char* SaveDataNode = "SaveData";
    static constexpr const char* CanvasNode = "Canvas";
    static constexpr const char* MainCanvasNode = "Canvas/MainCanvas";
    static constexpr const char* ManagerNode = "Canvas/UIManager";

private:
    static engine::Node* StretchedChild(engine::Node& parent, const char* name);
};
