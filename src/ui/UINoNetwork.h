#pragma once
// The no-network dialog: "Try again" runs the retry callback when the device is back
// online, and otherwise shows the dialog again (its opening replays). Escape is Try Again
// too, except that while still offline the dialog steps aside and the key goes on to what
// lies below (the board's pause): a keyboard player is never held by it.

#include <functional>

#include "engine/input/EscapeHandler.h"
#include "ui/UIBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class UINoNetwork : public UIBase, public engine::EscapeHandler {
public:
    void SetCallback(std::function<void()> callback) { callBack = std::move(callback); }
    void OnTryAgain();
    bool OnEscape() override;
    bool IsShowing() const override;

    std::function<void()> callBack;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtTips = nullptr;
    engine::Button* btnTryAgain = nullptr;
    engine::Text* txtTryAgain = nullptr;

protected:
    void OnCreateUI() override;
    void OnOpenUI() override {}
    void OnCloseUI() override {}
    void Start() override;
};

