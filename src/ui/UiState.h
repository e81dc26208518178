#pragma once
// The screen framework's state for one run of the game: the event bus's handlers, the
// screen manager found, the frame controller and the object pool of the scene, and the
// click filter every listener asks. The app makes one at start and installs it; a test
// gets a fresh one for each test.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "data/StateSlot.h"
#include "engine/Component.h"
#include "engine/input/PointerEventData.h"

class FrameController;
class ObjectPool;
class UIManager;

struct UiState : StateSlot<UiState> {
    std::map<std::string, std::shared_ptr<void>, std::less<>> events;  // EventManager's, by name
    engine::Ref<UIManager> uiManager;                                  // UIManager::Instance()'s
    FrameController* frameController = nullptr;                        // FrameController::This()
    ObjectPool* objectPool = nullptr;                                  // ObjectPool::me()
    std::function<bool(engine::PointerEventData&)> clickListenerHandle;  // UGUIEventListener's
};
