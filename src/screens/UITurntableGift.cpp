/*
 * Shows the coin prize held in TurntableData and pays it when the icon's flight to the counter
 * ends. OnEnable fills the pop-up and Collect locks the buttons, starts the flight and leaves the
 * crediting to its completion handler. OnReceiveOffersReward switches an already enabled pop-up to
 * another amount, for which OnBtnGet shrinks the panel and hides it without a flight.
 */
#include "screens/UITurntableGift.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/TurntableData.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/BoardSound.h"
#include "screens/PrizeFlight.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/FindWidget.h"
#include "ui/GameSound.h"

void UITurntableGift::Awake() {
    engine::Node& self = GetNode();
    BG = FindNode(self, "BG");
    BtnClose = FindWidget<engine::Button>(self, "BG/BtnClose");
    BtnGet = FindWidget<engine::Button>(self, "BG/BtnGet");
    txtCoin = FindWidget<engine::Text>(self, "BG/txtCoin");
    ImgDynamic = FindWidget<engine::Image>(self, "ImgDynamic");
    CoinPoint = FindNode(self, "CoinPoint");
}

void UITurntableGift::Start() {
    if (BtnClose) BtnClose->onClick().AddListener([this] { OnBtnClose(); });
    if (BtnGet) BtnGet->onClick().AddListener([this] { OnBtnGet(); });
}

void UITurntableGift::OnEnable() {
    // Each opening starts in wheel mode, so OnReceiveOffersReward has to come after the node is
    // enabled or its mode and amount are overwritten here.
    isOffersReward = false;
    SetButtons(true);
    PrizeFlight::Open(BG, ImgDynamic, engine::Sprite::Load("Image/RewardIcon/" + TurntableData::Instance().GetPropType));
    if (txtCoin) txtCoin->SetText(fmt::format("{}", TurntableData::Instance().GetPropCount));
}

void UITurntableGift::OnReceiveOffersReward(int amount) {
    isOffersReward = true;
    if (txtCoin) txtCoin->SetText(fmt::format("{}", amount));
}

void UITurntableGift::OnBtnClose() {
    GameSound::PlayButtonSound();
    Collect();
}

void UITurntableGift::OnBtnGet() {
    BoardSound::Play("EliminateSound");
    if (!isOffersReward) {
        Collect();
        return;
    }
    SetButtons(false);
    // With no panel to shrink there would be no completion to wait for, so the pop-up hides
    // directly.
    if (!BG) return Hide();
    engine::Tween::Scale(BG, 0.0f, PrizeFlight::AnimatorTime()).OnComplete([self = SelfRef<UITurntableGift>()] {
        if (auto* gift = self.Get()) gift->Hide();
    });
}

void UITurntableGift::Collect() {
    // The buttons are locked before the flight because the coins are added at its end; a second
    // press in between would start another flight and pay twice.
    SetButtons(false);
    PrizeFlight::Fly(BG, ImgDynamic, CoinPoint ? CoinPoint->LocalPosition() : engine::Vec3{},
                     [self = SelfRef<UITurntableGift>()] {
                         // The credit comes before the check on the screen, so the coins are paid
                         // even if the pop-up was destroyed during the flight. The count is read
                         // at this moment, not when the button was pressed.
                         DataManager::Instance().playerData.coin += static_cast<float>(TurntableData::Instance().GetPropCount);
                         EventManager::DispatchEvent(EventName::OnPlayerDataChange);
                         BoardSound::Play("GetCoin");
                         if (auto* gift = self.Get()) {
                             if (gift->ImgDynamic) gift->ImgDynamic->GetNode().SetActive(false);
                             gift->Hide();
                         }
                     });
}

void UITurntableGift::SetButtons(bool interactable) {
    if (BtnClose) BtnClose->SetInteractable(interactable);
    if (BtnGet) BtnGet->SetInteractable(interactable);
}

void UITurntableGift::Hide() {
    // Undoes the lock set by Collect or OnBtnGet.
    SetButtons(true);
    GetNode().SetActive(false);
}
