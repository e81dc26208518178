/*
 * Drives one tile view: Awake finds the template's widgets and adds the overlays, Init brings the
 * view back to covered and unclickable, and SetCardInfo gives it a tile to show. Whether it is
 * covered or clickable is not stored here but read from the back image and the button, and Refresh
 * derives from both what the face catches and whether the hover ring shows. The view's position
 * and scale each have one tween handle, so a new move or scaling replaces the running one. Presses
 * and the landing squash scale the face instead, apart from the view's own scale.
 */
#include "data/SkinArt.h"
#include "game/ItemCube.h"

#include <fmt/format.h>

#include "data/DataPath.h"
#include "engine/Node.h"
#include "engine/gfx/ProceduralSprite.h"
#include "engine/gfx/Sprite.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/FindWidget.h"
#include "ui/UGUIEventListener.h"

namespace {

// Tweens are looked up by their target, which may be a node (a scaling) or a component (a fade on
// an image), so both are ended at each level of the tree.
void KillTree(engine::Node& node) {
    engine::Tween::Kill(&node);
    for (auto& component : node.Components()) engine::Tween::Kill(component.get());
    for (auto& child : node.Children()) KillTree(*child);
}

}  // namespace

void ItemCube::Awake() {
    BtnPositive = FindWidget<engine::Button>(GetNode(), "BtnPositive");
    ImgBack = FindWidget<engine::Image>(GetNode(), "ImgBack");
    imgRewadCoin = FindWidget<engine::Image>(GetNode(), "imgRewadCoin");
    imgRewadPaypal = FindWidget<engine::Image>(GetNode(), "imgRewadPaypal");
    if (imgRewadPaypal) imgRewadPaypal->GetNode().SetActive(false);
    // The fade goes directly after the covered look among the siblings; without an ImgBack, -1
    // leaves it where AddChild put it.
    backFade_ = AddOverlay(GetNode(), "imgBackFade", ImgBack ? ImgBack->GetNode().SiblingIndex() + 1 : -1);
    flash_ = AddOverlay(GetNode(), "imgFlash", -1);
    if (flash_) flash_->SetSprite(engine::ProceduralSprite::RoundedRect(14));
    if (BtnPositive) {
        hover_ = AddOverlay(BtnPositive->GetNode(), "imgHover", -1);
        hover_->SetSprite(engine::ProceduralSprite::RoundedRect(14, 3));
        hover_->SetColor(HoverRing);
    }
    // Press feedback through the widget's pointer listener; the button's own press
    // handling gets the same notifications.
    if (auto* listener = UGUIEventListener::Get(BtnPositive ? &BtnPositive->GetNode() : nullptr)) {
        auto self = SelfRef<ItemCube>();
        listener->onDown = [self](engine::PointerEventData&) {
            if (auto* cube = self.Get()) cube->OnPointerDown();
        };
        listener->onUp = [self](engine::PointerEventData&) {
            if (auto* cube = self.Get()) cube->OnPointerUp();
        };
        // Only the mouse hovers: a finger's enter comes with its press.
        listener->onEnter = [self](engine::PointerEventData& e) {
            if (auto* cube = self.Get(); cube && e.pointerId == engine::EventSystem::kMousePointer) cube->OnHover(true);
        };
        listener->onExit = [self](engine::PointerEventData& e) {
            if (auto* cube = self.Get(); cube && e.pointerId == engine::EventSystem::kMousePointer) cube->OnHover(false);
        };
    }
}

engine::Image* ItemCube::AddOverlay(engine::Node& parent, const char* name, int siblingIndex) {
    engine::Node* node = parent.AddChild(name);
    node->rect.sizeDelta = parent.rect.sizeDelta;
    if (siblingIndex >= 0) node->SetSiblingIndex(siblingIndex);
    auto* image = node->AddComponent<engine::Image>();
    // An overlay lies over the face, so it must not catch the press meant for the button.
    image->raycastTarget = false;
    node->SetActive(false);
    return image;
}

void ItemCube::HideOverlays() {
    for (engine::Image* overlay : {backFade_, flash_, hover_})
        if (overlay) overlay->GetNode().SetActive(false);
}

void ItemCube::Start() {
    if (BtnPositive) BtnPositive->onClick().AddListener([self = SelfRef<ItemCube>()] {
        if (auto* cube = self.Get()) cube->OnPositiveClick();
    });
}

void ItemCube::Init() {
    // A new object instead of a cleared one: the old one is shared, and whoever else holds it
    // keeps its values.
    cubeInfo = std::make_shared<CubeInfo>();
    onCoveredPress = {};
    hovered_ = false;
    HideOverlays();
    // A press cut short by KillTweens leaves the face at whatever size it had reached, up to 1.2,
    // so the size is put back here.
    if (BtnPositive) BtnPositive->GetNode().SetLocalScale({1, 1, 1});
    SetBackActive(true);
    SetBtnInteractable(false);
}

void ItemCube::SetBackActive(bool active) {
    if (ImgBack) ImgBack->GetNode().SetActive(active);
    Refresh();
}

void ItemCube::SetBtnInteractable(bool interactable) {
    if (!BtnPositive) return;
    BtnPositive->SetInteractable(interactable);
    Refresh();
}

void ItemCube::Refresh() {
    if (!BtnPositive) return;
    // A tile that cannot be tapped must not catch taps either: one flying to the tray
    // over a free tile would swallow the tap meant for that tile. A covered one does,
    // so that the board can say no to it.
    if (auto* face = BtnPositive->GetNode().GetComponent<engine::Image>())
        face->raycastTarget = BtnInteractable() || BackActive();
    if (hover_) hover_->GetNode().SetActive(HoverShown());
}

// The flag is kept even while the ring may not show, so a tile that is freed under a resting mouse
// gets its ring from the next Refresh, without a new enter.
void ItemCube::OnHover(bool over) {
    hovered_ = over;
    Refresh();
}

bool ItemCube::HoverShown() const { return hovered_ && BtnInteractable() && !BackActive(); }

bool ItemCube::BackActive() const { return ImgBack && ImgBack->GetNode().ActiveSelf(); }

bool ItemCube::BtnInteractable() const { return BtnPositive && BtnPositive->Interactable(); }

// The info must not be null, since it is written to at once. It is shared with the caller, so
// lastCd changes in the caller's object too.
void ItemCube::SetCardInfo(std::shared_ptr<CubeInfo> info) {
    cubeInfo = std::move(info);
    cubeInfo->lastCd = cubeInfo->cd;
    if (imgRewadCoin) imgRewadCoin->GetNode().SetActive(false);
    if (imgRewadPaypal) imgRewadPaypal->GetNode().SetActive(false);
    SetPositiveSprite();
}

void ItemCube::SetPositiveSprite() {
    if (ImgBack) ImgBack->SetSprite(engine::Sprite::Load(SkinArt::Picture("cube_back")));
    if (!BtnPositive) return;
    auto* face = BtnPositive->GetNode().GetComponent<engine::Image>();
    if (!face) return;
    // The picture follows the tile's size field: size 7 loads "cube_7".
    face->SetSprite(engine::Sprite::Load(SkinArt::Picture(fmt::format("cube_{0}", cubeInfo->size))));
}

void ItemCube::ReceiveReward() {
    if (imgRewadCoin) imgRewadCoin->GetNode().SetActive(false);
    if (imgRewadPaypal) imgRewadPaypal->GetNode().SetActive(false);
    cubeInfo->rewardType = 0;
}

void ItemCube::OnPositiveClick() { EventManager::DispatchEvent(EventName::OnCubeItemClick, this); }

void ItemCube::OnPointerDown() {
    // Covered tiles get here because Refresh keeps their face catching presses. One that is
    // neither clickable nor covered, such as a tile in flight, ignores the press. Past this check
    // BtnPositive is known to be set.
    if (!BtnInteractable()) {
        if (BackActive() && onCoveredPress) onCoveredPress(*this);
        return;
    }
    engine::Tween::Kill(&BtnPositive->GetNode());
    engine::Tween::Scale(&BtnPositive->GetNode(), engine::Vec3{1.2f, 1.2f, 1}, 0.2f);
}

void ItemCube::OnPointerUp() {
    if (!BtnPositive) return;
    // The click may come first and make the tile unclickable: a pressed face still
    // comes back to its size.
    const bool pressed = BtnPositive->GetNode().LocalScale() != engine::Vec3{1, 1, 1};
    if (!BtnInteractable() && !pressed) return;
    // One scaling at a time: a press and its release in one frame must end at 1.
    engine::Tween::Kill(&BtnPositive->GetNode());
    engine::Tween::Scale(&BtnPositive->GetNode(), engine::Vec3{1, 1, 1}, 0.2f);
}

void ItemCube::Settle() {
    if (!BtnPositive) return;
    engine::Node& face = BtnPositive->GetNode();
    engine::Tween::Kill(&face);
    // Starts 12% wider and 10% lower than normal; OutBack then carries the face slightly past full
    // size before it rests at 1.
    face.SetLocalScale({1.12f, 0.9f, 1});
    engine::Tween::Scale(&face, engine::Vec3{1, 1, 1}, 0.18f).SetEase(engine::Ease::OutBack);
}

void ItemCube::Uncover(float seconds) {
    // Read before SetBackActive clears it: a second call on an open tile would otherwise lay the
    // covered look over the face again and fade it once more.
    const bool wasCovered = BackActive();
    SetBackActive(false);
    if (!wasCovered || !backFade_ || !ImgBack || seconds <= 0) return;
    engine::Tween::Kill(backFade_);
    backFade_->SetSprite(ImgBack->GetSprite());
    // Copying the colour also brings back the alpha, which an earlier fade has left at 0.
    backFade_->SetColor(ImgBack->GetColor());
    backFade_->GetNode().SetActive(true);
    engine::Tween::Fade(backFade_, 0, seconds).SetEase(engine::Ease::Linear).OnComplete(
        [fade = backFade_->SelfRef<engine::Image>()] {
            if (auto* image = fade.Get()) image->GetNode().SetActive(false);
        });
}

void ItemCube::Pop(std::function<void()> gone) {
    // A cover still fading from Uncover would otherwise swell and shrink along with the tile.
    if (backFade_) backFade_->GetNode().SetActive(false);
    if (flash_) {
        engine::Tween::Kill(flash_);
        flash_->SetColor({1, 1, 0.92f, 0.9f});
        flash_->GetNode().SetActive(true);
        // The flash lasts as long as both scalings together: 0.09 s + 0.2 s = 0.29 s.
        engine::Tween::Fade(flash_, 0, PopSwellSeconds + PopShrinkSeconds).SetEase(engine::Ease::InQuad);
    }
    // The shrink starts only from the swell's completion, and `gone` only from the shrink's.
    // KillTweens or another ScaleTo during either half therefore means that `gone` does not run.
    ScaleTo(engine::Vec3{1.22f, 1.22f, 1}, PopSwellSeconds)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self = SelfRef<ItemCube>(), gone = std::move(gone)]() mutable {
            if (auto* cube = self.Get())
                cube->ScaleTo(engine::Vec3{0, 0, 0}, PopShrinkSeconds).SetEase(engine::Ease::InBack).OnComplete(std::move(gone));
        });
}

void ItemCube::FlyTo(engine::Vec3 local, float duration, std::function<void()> whenArrived, engine::Ease ease) {
    // Move leaves whenArrived_ alone, so this assignment is what sets FlyTo apart from Redirect:
    // it drops the earlier landing, even when the new one is empty.
    whenArrived_ = std::move(whenArrived);
    Move(local, duration, ease);
}

void ItemCube::ShiftTo(engine::Vec3 local, float duration, engine::Ease ease) {
    // Already on its way there, or there: nothing to change, and no landing is put off.
    if (move_.IsActive() ? moveTarget_ == local : GetNode().LocalPosition() == local) return;
    Move(local, duration, ease);
}

void ItemCube::Redirect(engine::Vec3 local, float duration, engine::Ease ease) { Move(local, duration, ease); }

engine::Tween ItemCube::ScaleTo(engine::Vec3 scale, float duration) {
    // Ended through the handle, not by target, so only the view's own scaling stops; a press or
    // squash on the face goes on.
    scale_.Kill();
    scale_ = engine::Tween::Scale(&GetNode(), scale, duration);
    return scale_;
}

void ItemCube::Move(engine::Vec3 local, float duration, engine::Ease ease) {
    move_.Kill();
    // Kept for ShiftTo, which compares a new destination with it while the move runs.
    moveTarget_ = local;
    move_ = engine::Tween::LocalMove(&GetNode(), local, duration).SetEase(ease).OnComplete([this] {
        // Taken out first: the landing may start a new move of this tile.
        auto arrived = std::move(whenArrived_);
        whenArrived_ = {};
        if (arrived) arrived();
    });
}

void ItemCube::KillTweens() {
    move_.Kill();
    scale_.Kill();
    // A landing left here would be run by the next Redirect or ShiftTo, which keep whatever is
    // stored.
    whenArrived_ = {};
    // Reaches what the two handles do not hold: the face's press and squash and the overlays'
    // fades. Nodes stay at the position and scale they had reached; resetting those is left to the
    // caller.
    KillTree(GetNode());
    HideOverlays();
}
