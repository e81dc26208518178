#pragma once
// The no-network dialog: "Try again" runs the retry callback when the device is back
// online, and otherwise shows the dialog again (its opening replays).

#include <functional>

#include "ui/UIBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class UINoNetwork : public UIBase {
public:
    void SetCallback(std::function<void()> callback) { callBack = std::move(callback); }
    void OnTryAgain();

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

