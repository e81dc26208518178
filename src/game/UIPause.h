#pragma once
// The pause screen: close, continue, restart the level (same layout, new faces) or go
// home with the board kept as it is. It does not stop the board: tiles in flight land.

#include <functional>

#include "engine/Component.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class UIPause : public engine::Component {
public:
    engine::Node* BG = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* btnContinue = nullptr;
    engine::Button* BtnReturn = nullptr;
    engine::Button* BtnRestart = nullptr;
    engine::Text* txtLevel = nullptr;

    void OnClose();
    void OnContinue();
    void OnReturn();
    void OnRestart();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void Leave(std::function<void()> then);

    bool leaving_ = false;
};
