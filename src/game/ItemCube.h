#pragma once
// The tile view: shows one dealt tile (its face, the covered look, the reward marks) and
// reports taps on its face. Made from the template "Prefabs/Cube" and pooled (ItemPool).
//
// Moves go through FlyTo and ShiftTo so that a tile has one move at a time: a tile that
// must make room while it is still flying into the tray changes course and keeps its
// landing, instead of two moves fighting over its position.

#include <functional>
#include <memory>

#include "data/CubeInfo.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class ItemCube : public engine::Component {
public:
    static constexpr float Width = 88, Height = 96;  // the tile view (Prefabs/Cube), reference units
    std::shared_ptr<CubeInfo> cubeInfo = std::make_shared<CubeInfo>();
    engine::Button* BtnPositive = nullptr;
    engine::Image* ImgBack = nullptr;
    engine::Image* imgRewadCoin = nullptr;
    engine::Image* imgRewadPaypal = nullptr;

    // A press on the tile while it is covered (it takes no tap then); the board answers
    // it. Cleared when the view goes back to the pool.
    std::function<void(ItemCube&)> onCoveredPress;

    // A fresh empty tile, covered and not clickable.
    void Init();
    void SetBackActive(bool active);
    void SetBtnInteractable(bool interactable);
    bool BackActive() const;
    bool BtnInteractable() const;
    void SetCardInfo(std::shared_ptr<CubeInfo> info);
    void SetPositiveSprite();
    void ReceiveReward();
    void OnPositiveClick();
    void OnPointerDown();
    void OnPointerUp();
    // The mouse over the face (never a finger): a free tile shows that it can be tapped.
    void OnHover(bool over);
    bool HoverShown() const;
    // A small squash of the face when the tile lands in its slot.
    void Settle();
    // Shows the face at once (the tile is free) while the covered look fades off it.
    void Uncover(float seconds);
    // The match: a white flash and a swell, then the tile shrinks away and `gone` runs.
    void Pop(std::function<void()> gone);
    static constexpr float UncoverSeconds = 0.15f;
    static constexpr engine::Color HoverRing{1, 0.76f, 0.16f, 1};  // a golden ring round the face
    static constexpr float PopSwellSeconds = 0.09f;
    static constexpr float PopShrinkSeconds = 0.2f;

    // --- moves (local position under the current parent)
    // A new move; `whenArrived` runs when it ends (a move cut short by another FlyTo or
    // by KillTweens never arrives).
    void FlyTo(engine::Vec3 local, float duration, std::function<void()> whenArrived = {}, engine::Ease ease = engine::Ease::Unset);
    // A change of course: the running move's landing, if any, waits for this one. A tile
    // already heading for (or standing at) `local` is left as it is.
    void ShiftTo(engine::Vec3 local, float duration, engine::Ease ease = engine::Ease::OutCubic);
    // A new move from where the tile is now that keeps the running move's landing.
    void Redirect(engine::Vec3 local, float duration, engine::Ease ease = engine::Ease::OutCubic);
    // A new scaling of the view, replacing the running one; chain its ease or landing.
    engine::Tween ScaleTo(engine::Vec3 scale, float duration);
    bool IsMoving() const { return move_.IsActive(); }
    // Ends every tween of the view and its children without their completion steps.
    void KillTweens();

protected:
    void Awake() override;
    void Start() override;

private:
    void Move(engine::Vec3 local, float duration, engine::Ease ease);
    engine::Image* AddOverlay(engine::Node& parent, const char* name, int siblingIndex);
    void HideOverlays();
    void Refresh();  // what the face catches and shows after a change of state

    engine::Tween move_;
    engine::Vec3 moveTarget_;
    engine::Tween scale_;
    std::function<void()> whenArrived_;
    engine::Image* backFade_ = nullptr;  // the covered look fading out over a freed face
    engine::Image* flash_ = nullptr;
    engine::Image* hover_ = nullptr;  // on the face, so it follows the press's swell
    bool hovered_ = false;
};
