/*
 * Drives the retry dialog: widgets are looked up by path on creation, and the button and an online
 * Escape both end in OnTryAgain, which runs callBack or reopens the dialog through UIManager.
 */
#include "ui/UINoNetwork.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "ui/FindWidget.h"
#include "ui/UIManager.h"

void UINoNetwork::OnCreateUI() {
    txtTitle = FindWidget<engine::Text>(GetNode(), "BG/txtTitle");
    txtTips = FindWidget<engine::Text>(GetNode(), "BG/txtTips");
    btnTryAgain = FindWidget<engine::Button>(GetNode(), "BG/btnTryAgain");
    txtTryAgain = FindWidget<engine::Text>(GetNode(), "BG/btnTryAgain/txtTryAgain");
    engine::Log::Info("OnCreateUI");
}

void UINoNetwork::Start() {
    if (btnTryAgain) btnTryAgain->onClick().AddListener([this] { OnTryAgain(); });
}

void UINoNetwork::OnTryAgain() {
    if (UIManager::CheckNetWork()) {
        if (callBack) callBack();
        GetNode().SetActive(false);
        return;
    }
    // Hidden first so that reopening activates it again; callBack is passed by copy, so the same
    // retry stays set.
    GetNode().SetActive(false);
    if (auto* manager = UIManager::Instance()) manager->OpenUINoNetwork(callBack);
}


bool UINoNetwork::OnEscape() {
    if (UIManager::CheckNetWork()) {
        OnTryAgain();
        return true;
    }
    GetNode().SetActive(false);
    // With the dialog now hidden, false makes UIManager::OnEscape try the screen below.
    return false;
}

bool UINoNetwork::IsShowing() const { return GetNode().ActiveInHierarchy(); }
