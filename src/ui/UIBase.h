#pragma once
// The base of the screens that open and close with a configurable animation (feedback,
// no-ads, no-network, rating). Other screens are plain components and animate themselves.
//
// Settings (template): "Content" (node path, default the screen's own node),
// "uiOpenUIAniType" and "uiCloseUIAniType" (member names, e.g. "PopIn"), "AniTime".
// Subclasses bind their buttons in Start and must call UIBase's Awake, OnEnable,
// OnDisable and OnDestroy if they override them.

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class CanvasGroup;
}

enum class UIOpenUIAniType { None = 0, PopIn = 1, FadeIn = 2, MoveUpIn = 3, MoveDownIn = 4, MoveLeftIn = 5, MoveRightIn = 6 };
enum class UICloseUIAniType { None = 0, PopOut = 1, FadeOut = 2, MoveUpOut = 3, MoveDownOut = 4, MoveLeftOut = 5, MoveRightOut = 6 };

class UIBase : public engine::Component {
public:
    engine::NodeRef Content;
    engine::CanvasGroup* canvasGroup = nullptr;
    UIOpenUIAniType uiOpenUIAniType = UIOpenUIAniType::None;
    UICloseUIAniType uiCloseUIAniType = UICloseUIAniType::None;
    int width = 720, height = 1280;
    float AniTime = 0.3f;
    // An atlas the screen owns and releases when destroyed (none by default).
    std::shared_ptr<void> spriteAtlas;

    // Plays the closing animation, then deactivates the screen, restores what the
    // animation changed and calls `callback` (may be empty).
    void DoCloseUI(std::function<void()> callback = {});
    void OnPause();   // the screen stops taking pointer input
    void OnResume();

    // The fades take this long whatever AniTime is.
    static constexpr float FadeTime = 1.0f;

    void Configure(const nlohmann::json& settings, const engine::TemplateContext& context) override;

protected:
    virtual void OnCreateUI() = 0;  // once, when created
    virtual void OnOpenUI() = 0;    // each time shown, right after the opening starts
    virtual void OnCloseUI() = 0;   // each time hidden, and once more when destroyed

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlayOpening();
    void RestoreAfterClosing();
    engine::Node* ContentNode() const;
};

