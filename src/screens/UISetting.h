#pragma once
// Settings: the sound and music switches and the device identifier. The box scales in
// from 0 each time it opens and out before it hides.

#include "engine/Component.h"

namespace engine {
class Button;
class Node;
class Text;
class Toggle;
}  // namespace engine

class UISetting : public engine::Component {
public:
    void OnSoundChanged(bool on);
    void OnMusicChanged(bool on);
    void Close();


protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    engine::Node* BG = nullptr;
    engine::Button* BtnClose = nullptr;
    engine::Toggle* ToggleSound = nullptr;
    engine::Toggle* ToggleMusic = nullptr;
    engine::Node* soundOff = nullptr;
    engine::Node* musicOff = nullptr;
    engine::Text* txtUserID = nullptr;
};

