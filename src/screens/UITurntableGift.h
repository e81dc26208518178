#pragma once
// The wheel's coin prize: the amount of `TurntableData`, collected by either button (a
// closed pop-up still pays), flown to the coin counter. In its offers mode the amount
// shown is the offerwall's and "BtnGet" only closes.

#include "engine/Component.h"
#include "ui/UIManager.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

class UITurntableGift : public engine::Component, public UIManager::OffersRewardScreen {
public:
    void OnReceiveOffersReward(int amount) override;
    void OnBtnClose();
    void OnBtnGet();

    bool isOffersReward = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void Collect();
    void SetButtons(bool interactable);
    void Hide();

    engine::Node* BG = nullptr;
    engine::Button* BtnClose = nullptr;
    engine::Button* BtnGet = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Image* ImgDynamic = nullptr;
    engine::Node* CoinPoint = nullptr;
};
