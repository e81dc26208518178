#pragma once
// One skin in the skin shop: its picture, and by its state the lock with the level
// needed, the next-to-unlock mark, the price or the in-use check. Tapping buys an
// unlocked skin with coins and selects a bought one.

#include "data/SkinInfo.h"
#include "engine/Component.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

class ItemSkin : public engine::Component {
public:
    // Unlocks the skin (and marks the next one) once the player's level reaches it, then
    // shows the entry for the state.
    void SetData(SkinInfo skin);
    void OnClick();

    SkinInfo skinInfo;
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Node* imgBgCoin = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Node* imgCheck = nullptr;
    engine::Node* imgMask = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Node* imgIsNext = nullptr;
};
