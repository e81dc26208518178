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

namespace {

// The player's count of the prop named by a prize type; nullptr for any other name.
int* PropField(const std::string& type) {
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
    const std::string& type = TurntableData::GetPropType;
    propSprite = engine::Sprite::Load("Image/RewardIcon/" + type);
    PrizeFlight::Open(BG, ImgDynamic, propSprite);
    if (ImgIcon) {
        ImgIcon->SetSprite(propSprite);
        ImgIcon->SetNativeSize();
    }
    if (txtCount) txtCount->SetText(fmt::format("X{}", TurntableData::GetPropCount));
    engine::Node* target = type == "Return" ? trsReturnPoint : type == "Prompt" ? trsPromptPoint : trsRefreshPoint;
    targetPosition = target ? target->LocalPosition() : engine::Vec3{};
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
    SetButtons(false);
    PrizeFlight::Fly(BG, ImgDynamic, targetPosition, [self = SelfRef<UITurntableProp>()] {
        if (int* count = PropField(TurntableData::GetPropType)) *count += TurntableData::GetPropCount;
        else engine::Log::Error("UITurntableProp: \"{}\" is no prop; nothing credited", TurntableData::GetPropType);
        EventManager::DispatchEvent(EventName::OnPlayerDataChange);
        if (auto* prop = self.Get()) {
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
