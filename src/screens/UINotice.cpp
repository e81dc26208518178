#include "screens/UINotice.h"

#include "data/DataManager.h"
#include "data/SaveData.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "ui/GameSound.h"
#include "ui/FindWidget.h"
#include "ui/UIManager.h"

namespace {

float AnimatorTime() {
    auto* manager = UIManager::Instance();
    return manager ? manager->animatorTime : 0.3f;
}

}  // namespace

void UINotice::Awake() {
    engine::Node& self = GetNode();
    BG = FindNode(self, "BG");
    btnClose = FindWidget<engine::Button>(self, "BG/btnClose");
    btnNoThanks = FindWidget<engine::Button>(self, "BG/btnNoThanks");
    btnOk = FindWidget<engine::Button>(self, "BG/btnOk");
    txtNotice = FindWidget<engine::Text>(self, "BG/txtNotice");
    // Hidden until its first frame, when the scale-in starts.
    if (BG) BG->SetLocalScale({0, 0, 0});
}

void UINotice::Start() {
    if (BG) engine::Tween::Scale(BG, 1.0f, AnimatorTime());
    DataManager::Instance().playerData.isFirstLogin = false;
    SaveData::SavePlayerData();
    if (txtNotice) txtNotice->SetText(NoticeText);
    for (engine::Button* button : {btnClose, btnNoThanks, btnOk})
        if (button) button->onClick().AddListener([this] { Close(); });
}

void UINotice::Close() {
    if (closing_) return;  // a second tap during the scale-out must not destroy twice
    closing_ = true;
    GameSound::PlayButtonSound();
    if (!BG) {
        GetNode().Destroy();
        return;
    }
    engine::Tween::Kill(BG);
    engine::Tween::Scale(BG, 0.0f, AnimatorTime()).OnComplete([self = SelfRef<UINotice>()] {
        if (self) self->GetNode().Destroy();
    });
}

