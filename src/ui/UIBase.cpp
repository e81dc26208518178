/*
 * Wraps a screen's activation in an opening and a closing animation. Awake settles the content
 * node, the canvas group and the distances the moves cover, then calls OnCreateUI. Each enable
 * plays the opening before OnOpenUI, and each disable calls OnCloseUI. DoCloseUI plays the closing
 * first and deactivates the node only when it ends, then puts back what the animation changed.
 */
#include "ui/UIBase.h"

#include "engine/Node.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/SettingsReader.h"
#include "engine/widgets/WidgetSystem.h"

void UIBase::Configure(const nlohmann::json& settings, const engine::TemplateContext& context) {
    engine::SettingsReader read(settings, context, GetNode(), "UIBase");
    if (engine::Node* content = read.FindNode("Content")) Content = content->Ref();
    read.ReadEnum("uiOpenUIAniType", uiOpenUIAniType,
                  {{"None", UIOpenUIAniType::None},
                   {"PopIn", UIOpenUIAniType::PopIn},
                   {"FadeIn", UIOpenUIAniType::FadeIn},
                   {"MoveUpIn", UIOpenUIAniType::MoveUpIn},
                   {"MoveDownIn", UIOpenUIAniType::MoveDownIn},
                   {"MoveLeftIn", UIOpenUIAniType::MoveLeftIn},
                   {"MoveRightIn", UIOpenUIAniType::MoveRightIn}});
    read.ReadEnum("uiCloseUIAniType", uiCloseUIAniType,
                  {{"None", UICloseUIAniType::None},
                   {"PopOut", UICloseUIAniType::PopOut},
                   {"FadeOut", UICloseUIAniType::FadeOut},
                   {"MoveUpOut", UICloseUIAniType::MoveUpOut},
                   {"MoveDownOut", UICloseUIAniType::MoveDownOut},
                   {"MoveLeftOut", UICloseUIAniType::MoveLeftOut},
                   {"MoveRightOut", UICloseUIAniType::MoveRightOut}});
    read.Read("AniTime", AniTime);
}

// Falls back to the screen's own node while Content refers to nothing, so callers need no null
// check.
engine::Node* UIBase::ContentNode() const { return Content ? Content.Get() : &GetNode(); }

void UIBase::Awake() {
    if (!Content) Content = GetNode().Ref();
    canvasGroup = GetNode().GetComponent<engine::CanvasGroup>();
    // The group sits on the screen's own node, so fades and the pause switch cover the whole
    // screen, while pops and moves affect only the content.
    if (!canvasGroup) canvasGroup = GetNode().AddComponent<engine::CanvasGroup>();
    // The moves must take the screen fully out of sight: the visible extent of the
    // canvas, in its own units, whatever the window's pixel size.
    engine::Vec2 extent{720, 1280};
    if (auto* widgets = engine::WidgetSystem::Current()) extent = widgets->ReferenceResolution();
    width = static_cast<int>(extent.x);
    height = static_cast<int>(extent.y);
    // Called last, so that OnCreateUI finds the content, the group and the extents ready.
    OnCreateUI();
}

void UIBase::OnEnable() {
    PlayOpening();
    OnOpenUI();
}

void UIBase::OnDisable() { OnCloseUI(); }

void UIBase::OnDestroy() {
    spriteAtlas.reset();
    OnCloseUI();
}

// Each case sets a start value and tweens to the resting one: scale 1, alpha 1 or local position
// 0. With a height of 1280, MoveUpIn starts at y = -1280 and rises to 0. A moved content thus ends
// at the origin, whatever position the template gave it.
void UIBase::PlayOpening() {
    using engine::Tween;
    using engine::Vec3;
    engine::Node* content = ContentNode();
    // A closing or earlier opening may still be running; its tweens would pull against the start
    // values set below.
    Tween::Kill(content);
    if (canvasGroup) Tween::Kill(canvasGroup);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    switch (uiOpenUIAniType) {
    case UIOpenUIAniType::None:
        break;
    case UIOpenUIAniType::PopIn:
        content->SetLocalScale({0, 0, 0});
        Tween::Scale(content, 1.0f, AniTime);
        break;
    case UIOpenUIAniType::FadeIn:
        if (!canvasGroup) break;
        canvasGroup->SetAlpha(0);
        // Fades last FadeTime; the AniTime setting governs only pops and moves.
        Tween::Fade(canvasGroup, 1, FadeTime);
        break;
    case UIOpenUIAniType::MoveUpIn:
        content->SetLocalPosition(Vec3{0, -h, 0});
        Tween::LocalMoveY(content, 0, AniTime);
        break;
    case UIOpenUIAniType::MoveDownIn:
        content->SetLocalPosition(Vec3{0, h, 0});
        Tween::LocalMoveY(content, 0, AniTime);
        break;
    // Up and Down name the direction of travel, but Left and Right name the side the content comes
    // from: MoveLeftIn starts at -w and travels right.
    case UIOpenUIAniType::MoveLeftIn:
        content->SetLocalPosition(Vec3{-w, 0, 0});
        Tween::LocalMoveX(content, 0, AniTime);
        break;
    case UIOpenUIAniType::MoveRightIn:
        content->SetLocalPosition(Vec3{w, 0, 0});
        Tween::LocalMoveX(content, 0, AniTime);
        break;
    }
}

// Without an animation the node is hidden and the callback runs before this returns. Otherwise the
// callback waits for the tween and finds the node already hidden and restored.
void UIBase::DoCloseUI(std::function<void()> callback) {
    using engine::Tween;
    engine::Node* content = ContentNode();
    if (uiCloseUIAniType == UICloseUIAniType::None) {
        GetNode().SetActive(false);
        if (callback) callback();
        return;
    }
    auto finish = [self = SelfRef<UIBase>(), callback = std::move(callback)] {
        // If the screen was destroyed during the animation, the callback is dropped as well.
        if (!self) return;
        self->GetNode().SetActive(false);
        // Restored only after hiding, so the content is not seen jumping back into place.
        self->RestoreAfterClosing();
        if (callback) callback();
    };
    // A closing started while the opening still runs must not fight it.
    Tween::Kill(content);
    if (canvasGroup) Tween::Kill(canvasGroup);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Tween tween;
    switch (uiCloseUIAniType) {
    case UICloseUIAniType::None:
        return;
    case UICloseUIAniType::PopOut:
        tween = Tween::Scale(content, 0.0f, AniTime);
        break;
    case UICloseUIAniType::FadeOut:
        // With nothing to fade, the closing completes at once, so the caller still gets its
        // callback.
        if (!canvasGroup) {
            finish();
            return;
        }
        tween = Tween::Fade(canvasGroup, 0, FadeTime);
        break;
    case UICloseUIAniType::MoveUpOut:
        tween = Tween::LocalMoveY(content, h, AniTime);
        break;
    case UICloseUIAniType::MoveDownOut:
        tween = Tween::LocalMoveY(content, -h, AniTime);
        break;
    case UICloseUIAniType::MoveLeftOut:
        tween = Tween::LocalMoveX(content, -w, AniTime);
        break;
    case UICloseUIAniType::MoveRightOut:
        tween = Tween::LocalMoveX(content, w, AniTime);
        break;
    }
    tween.OnComplete(std::move(finish));
}

// Needed because an opening resets only the property it animates. After PopOut the scale is 0, and
// a MoveUpIn opening, which sets just the position, would bring in content too small to see.
void UIBase::RestoreAfterClosing() {
    engine::Node* content = ContentNode();
    switch (uiCloseUIAniType) {
    case UICloseUIAniType::None:
        break;
    case UICloseUIAniType::PopOut:
        content->SetLocalScale({1, 1, 1});
        break;
    case UICloseUIAniType::FadeOut:
        if (canvasGroup) canvasGroup->SetAlpha(1);
        break;
    // The four moves share this case, since each of them shifts only the position.
    default:
        content->SetLocalPosition(engine::Vec3{0, 0, 0});
        break;
    }
}

// The screen stays active and visible, but its group stops taking pointer hits until OnResume.
void UIBase::OnPause() {
    if (canvasGroup) canvasGroup->blocksRaycasts = false;
}

void UIBase::OnResume() {
    if (canvasGroup) canvasGroup->blocksRaycasts = true;
}

