#include "screens/UISetting.h"

#include "data/DataManager.h"
#include "engine/Application.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "ui/GameSound.h"
#include "ui/FindWidget.h"
#include "ui/UIManager.h"

namespace {

float AnimatorTime() {
    auto* manager = UIManager::Instance();
    return manager ? manager->animatorTime : 0.3f;
}

}  // namespace

void UISetting::Awake() {
    engine::Node& self = GetNode();
    BG = FindNode(self, "BG");
    BtnClose = FindWidget<engine::Button>(self, "BG/BtnClose");
    ToggleSound = FindWidget<engine::Toggle>(self, "BG/ToggleSound");
    ToggleMusic = FindWidget<engine::Toggle>(self, "BG/ToggleMusic");
    soundOff = FindNode(self, "BG/ToggleSound/OFF");
    musicOff = FindNode(self, "BG/ToggleMusic/OFF");
    txtUserID = FindWidget<engine::Text>(self, "BG/txtUserID");
}

void UISetting::Start() {
    if (BtnClose) BtnClose->onClick().AddListener([this] { Close(); });
    if (ToggleSound) ToggleSound->onValueChanged().AddListener([this](bool on) { OnSoundChanged(on); });
    if (ToggleMusic) ToggleMusic->onValueChanged().AddListener([this](bool on) { OnMusicChanged(on); });
    if (txtUserID) txtUserID->SetText(engine::Application::DeviceUniqueIdentifier());
}

void UISetting::OnEnable() {
    if (BG) {
        engine::Tween::Kill(BG);
        BG->SetLocalScale({0, 0, 0});
        engine::Tween::Scale(BG, 1.0f, AnimatorTime());
    }
    // The switches show the stored flags; setting them is not a change, so no sound
    // plays and the channels stay as they are.
    const auto& player = DataManager::Instance().playerData;
    if (ToggleSound) ToggleSound->SetIsOnWithoutNotify(player.isOnSound);
    if (ToggleMusic) ToggleMusic->SetIsOnWithoutNotify(player.isOnMusic);
    if (soundOff) soundOff->SetActive(!player.isOnSound);
    if (musicOff) musicOff->SetActive(!player.isOnMusic);
}

void UISetting::Close() {
    GameSound::PlayButtonSound();
    if (!BG) {
        GetNode().SetActive(false);
        return;
    }
    engine::Tween::Kill(BG);
    engine::Tween::Scale(BG, 0.0f, AnimatorTime()).OnComplete([self = SelfRef<UISetting>()] {
        if (self) self->GetNode().SetActive(false);
    });
}

void UISetting::OnSoundChanged(bool on) {
    if (soundOff) soundOff->SetActive(!on);
    GameSound::PlayButtonSound();
    DataManager::Instance().playerData.isOnSound = on;
    GameSound::SetSoundOn(on);
}

void UISetting::OnMusicChanged(bool on) {
    if (musicOff) musicOff->SetActive(!on);
    GameSound::PlayButtonSound();
    DataManager::Instance().playerData.isOnMusic = on;
    GameSound::SetMusicOn(on);
}
