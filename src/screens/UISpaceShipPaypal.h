#pragma once
// The ship's cash pop-up, opened by a tap on the home screen's ship: a cash amount drawn as
// for the cash bonus, credited at once by "BtnFree" without an advert.

#include "engine/Component.h"
#include "screens/CashBonusDraw.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class UISpaceShipPaypal : public engine::Component {
public:
    void OnClose();
    void OnFree();
    float BonusCash() const { return draw.bonusCash; }

    CashBonusDraw draw;  // its own cashId, apart from the cash bonus's

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void Hide(bool paid);

    engine::Node* BG = nullptr;
    engine::Button* BtnClose = nullptr;
    engine::Button* BtnFree = nullptr;
    engine::Text* txtCash = nullptr;
    bool closing_ = false;
};
