#pragma once
// The one-time notice about cash-out data collection, shown over the home screen on the
// first start. It clears the first-start flag when it opens and destroys itself when closed.

#include "engine/Component.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class UINotice : public engine::Component {
public:
    void Close();

    // Rich text: without its tags it reads "We might collect the data necessary for you to cash
    // out. Please input your Paypal account after you achieve $200."
    static constexpr const char* NoticeText =
        "We might collect the data necessary for you to cash out. Please input your "
        "<a href=https://www.paypal.com/><color=#1F6FD1>Paypal account</color></a> after you achieve "
        "<color=#23954A>$200</color>.";

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Node* BG = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* btnNoThanks = nullptr;
    engine::Button* btnOk = nullptr;
    engine::Text* txtNotice = nullptr;
    bool closing_ = false;
};

