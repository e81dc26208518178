/*
 * Lets the loading time pass and then hands over to the home screen. Start runs the timer, drawn
 * as a filling bar where there is one, and its end calls FinishLoading.
 */
#include "screens/UILoading.h"

#include "data/DataManager.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Slider.h"
#include "screens/CashOutList.h"
#include "screens/UIMainAllButton.h"
#include "sdk/CustomEventName.h"
#include "sdk/VoreloApp.h"
#include "ui/FindWidget.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

using VoreloSDK::CustomEventName;
using VoreloSDK::VoreloApp;

void UILoading::Awake() { Progress = FindWidget<engine::Slider>(GetNode(), "Progress"); }

void UILoading::Start() {
    VoreloApp::CustomEvent(CustomEventName::StartLoading, "1");
    engine::Slider* bar = Progress;
    if (!bar) {
        // Without a bar the same time passes as a plain delay; otherwise the game would never
        // leave this screen.
        engine::Tween::Delay(&GetNode(), LoadingTime).OnComplete([this] { FinishLoading(); });
        return;
    }
    engine::Tween::To(
        &bar->GetNode(), [bar] { return bar->Value(); }, [bar](float v) { bar->SetValue(v); }, 1.0f, LoadingTime)
        .OnComplete([this] { FinishLoading(); });
}

void UILoading::FinishLoading() {
    VoreloApp::CustomEvent(CustomEventName::LoadingFinish, "1");
    CashOutList::Request();
    if (auto* manager = UIManager::Instance()) {
        manager->OpenUI(UIName::UILogin, false);
        // This hides the overlay's own task and wheel buttons, which the home screen has as well.
        if (auto* overlay = manager->GetUIComponent<UIMainAllButton>(UIName::UIMainAllButton))
            overlay->ChangeBtnPos(0);
        // The one-time notice about cash-out data greets a new player over the home screen.
        if (DataManager::Instance().playerData.isFirstLogin) manager->OpenUI(UIName::UINotice, false);
    }
    // Outside the manager check, so the loading screen goes away even without a manager.
    GetNode().Destroy();
}

