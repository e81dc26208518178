/*
 * Shows a prop prize from TurntableData and adds it to the player's stock when its icon lands.
 * OnEnable loads the sprite, writes the count and fixes the flight's target; either button then
 * runs Collect, which flies the icon there and credits the prop in the completion handler. The
 * prize type ties the steps together: it names the icon, selects the target and selects the player
 * field to raise.
 */
#include "screens/UITurntableProp.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/TurntableData.h"
#include "engine/Log.h"
#include "engine/Node.h"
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
#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace {

// The player's count of the prop named by a prize type; nullptr for any other name.
int* PropField(const std::string& type) {
    // The pointer leads into the live player data, so adding through it changes the stock
    // directly.
    auto& player = DataManager::Instance().playerData;
    if (type == "Return") return &player.returnNum;
    if (type == "Prompt") return &player.promptNum;
    if (type == "Refresh") return &player.refreshNum;
    return nullptr;
}

}  // namespace

void UITurntableProp::Awake() {
    engine::Node& self = GetNode();
    BG = FindNode(self, "BG");
    BtnClose = FindWidget<engine::Button>(self, "BG/BtnClose");
    BtnGet = FindWidget<engine::Button>(self, "BG/BtnGet");
    txtCount = FindWidget<engine::Text>(self, "BG/txtCount");
    ImgIcon = FindWidget<engine::Image>(self, "BG/ImgIcon");
    ImgDynamic = FindWidget<engine::Image>(self, "ImgDynamic");
    trsReturnPoint = FindNode(self, "trsReturnPoint");
    trsPromptPoint = FindNode(self, "trsPromptPoint");
    trsRefreshPoint = FindNode(self, "trsRefreshPoint");
}

void UITurntableProp::Start() {
    if (BtnClose) BtnClose->onClick().AddListener([this] { OnBtnClose(); });
    if (BtnGet) BtnGet->onClick().AddListener([this] { OnBtnGet(); });
}

void UITurntableProp::OnEnable() {
    SetButtons(true);
    const std::string& type = TurntableData::Instance().GetPropType;
    propSprite = engine::Sprite::Load("Image/RewardIcon/" + type);
    PrizeFlight::Open(BG, ImgDynamic, propSprite);
    if (ImgIcon) {
        // The sprite is set first because the native size is taken from it.
        ImgIcon->SetSprite(propSprite);
        ImgIcon->SetNativeSize();
    }
    if (txtCount) txtCount->SetText(fmt::format("X{}", TurntableData::Instance().GetPropCount));
    // The target is worked out once per opening, from the screens visible at that time, and
    // Collect uses the stored value.
    targetPosition = FlightTarget(type);
}

// The prop's own button when a level is under the wheel; at home, where no prop button is,
// the Play button. The template's points serve when neither is shown.
engine::Vec3 UITurntableProp::FlightTarget(const std::string& type) const {
    // Any type other than "Return" or "Prompt" falls through to the refresh button, and the same
    // holds for the fallback points below.
    const char* button = type == "Return" ? "Bottom/btnReturn" : type == "Prompt" ? "Bottom/btnPrompt" : "Bottom/btnRefresh";
    engine::Node* real = nullptr;
    if (auto* manager = UIManager::Instance()) {
        // The board is asked first, so its prop button wins over the home screen's Play button
        // when both screens are active.
        if (manager->GetUIActive(UIName::UIMain)) real = manager->FindUI(UIName::UIMain)->GetNode().Find(button);
        else if (manager->GetUIActive(UIName::UILogin)) real = manager->FindUI(UIName::UILogin)->GetNode().Find("Bottom/BtnPlay");
    }
    // A button may exist but sit under a hidden parent, hence the check through the hierarchy. Its
    // world position is converted to this screen's space, whereas the fallback points are children
    // of this node and their local positions already fit.
    if (real && real->ActiveInHierarchy()) return GetNode().InverseTransformPoint(real->Position());
    engine::Node* point = type == "Return" ? trsReturnPoint : type == "Prompt" ? trsPromptPoint : trsRefreshPoint;
    return point ? point->LocalPosition() : engine::Vec3{};
}

void UITurntableProp::OnBtnClose() {
    GameSound::PlayButtonSound();
    Collect();
}

void UITurntableProp::OnBtnGet() {
    BoardSound::Play("EliminateSound");
    Collect();
}

void UITurntableProp::Collect() {
    // Locked until the icon lands: the prop is credited only then, and a second press would credit
    // it again.
    SetButtons(false);
    PrizeFlight::Fly(BG, ImgDynamic, targetPosition, [self = SelfRef<UITurntableProp>()] {
        // The stock is raised before the screen is checked, so a pop-up destroyed in mid-flight
        // still pays. For "Prompt" with a count of 2, `promptNum` grows by 2. An unknown type is
        // logged and credits nothing, yet the pop-up still closes.
        if (int* count = PropField(TurntableData::Instance().GetPropType)) *count += TurntableData::Instance().GetPropCount;
        else engine::Log::Error("UITurntableProp: \"{}\" is no prop; nothing credited", TurntableData::Instance().GetPropType);
        EventManager::DispatchEvent(EventName::OnPlayerDataChange);
        if (auto* prop = self.Get()) {
            // Unlocked before hiding, since the same pop-up is shown again for later prizes.
            prop->SetButtons(true);
            if (prop->ImgDynamic) prop->ImgDynamic->GetNode().SetActive(false);
            prop->GetNode().SetActive(false);
        }
    });
}

void UITurntableProp::SetButtons(bool interactable) {
    if (BtnClose) BtnClose->SetInteractable(interactable);
    if (BtnGet) BtnGet->SetInteractable(interactable);
}
