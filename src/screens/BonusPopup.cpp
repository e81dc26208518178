/*
 * Runs the shared life of a bonus pop-up and leaves widgets, amounts and button actions to
 * subclass hooks. Awake finds the nodes, Start binds the clicks, and OnEnable resets each showing,
 * after which Update counts down to the collect button. Click and tween callbacks hold a SelfRef,
 * so one that arrives after the component is gone does nothing.
 */
#include "screens/BonusPopup.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/widgets/Button.h"
#include "game/BoardPopup.h"
#include "sdk/VoreloApp.h"
#include "ui/FindWidget.h"

void BonusPopup::Awake() {
    engine::Node& self = GetNode();
    BG = FindNode(self, "BG");
    trsStartPos = FindNode(self, "trsStartPos");
    bgStars = FindNode(self, "BG/bgStars");
    BtnGet = FindWidget<engine::Button>(self, "BG/BtnGet");
    BtnCollect = FindWidget<engine::Button>(self, "BG/BtnCollect");
    imgCannotGet = FindNode(self, "BG/BtnGet/imgCannotGet");
    FindOwnWidgets();
}

void BonusPopup::Start() {
    auto self = SelfRef<BonusPopup>();
    if (BtnGet) BtnGet->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnGet();
    });
    if (BtnCollect) BtnCollect->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnCollect();
    });
    BindOwnButtons();
}

void BonusPopup::OnEnable() {
    // Hide only deactivates the node, so the same object is shown again and needs its closing flag
    // cleared.
    closing_ = false;
    VoreloSDK::VoreloApp::CustomEvent(std::string(openEvent_), "1");
    BoardPopup::PopIn(BG);  // the scale only: a box moved away by a close stays where it went
    if (BtnCollect) BtnCollect->GetNode().SetActive(false);
    Fill();
    collectDelay = CollectDelay;
    collectShown = false;
}

void BonusPopup::Update() {
    if (collectShown) return;
    collectDelay -= engine::Time::DeltaTime();
    // The countdown runs in game time but the wake-up is in real time: 1 s left at time scale 2
    // wakes within 0.5 s. The 0.01 floor avoids dividing by zero when time is stopped.
    if (collectDelay > 0)
        return engine::Engine::WakeWithin(collectDelay / std::max(engine::Time::TimeScale(), 0.01f));
    if (BtnCollect) BtnCollect->GetNode().SetActive(true);
    collectDelay = CollectDelay;
    collectShown = true;
}

bool BonusPopup::BeginClose() {
    if (closing_) return false;
    closing_ = true;
    return true;
}

// The node stays active until the tween ends; deactivating it first would cut the animation short.
void BonusPopup::Hide() {
    BoardPopup::PopOut(BG, [self = SelfRef<BonusPopup>()] {
        if (auto* s = self.Get()) s->GetNode().SetActive(false);
    });
}
