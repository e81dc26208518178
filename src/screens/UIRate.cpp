#include "screens/UIRate.h"

#include "data/DataManager.h"
#include "data/SaveData.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "sdk/VoreloApp.h"
#include "ui/GameSound.h"
#include "ui/FindWidget.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

void UIRate::OnCreateUI() {
    engine::Node& self = GetNode();
    txtTitle = FindWidget<engine::Text>(self, "BG/txtTitle");
    txtTips = FindWidget<engine::Text>(self, "BG/txtTips");
    btnSubmit = FindWidget<engine::Button>(self, "BG/btnSubmit");
    txtSubmit = FindWidget<engine::Text>(self, "BG/btnSubmit/txtSubmit");
    btnClose = FindWidget<engine::Button>(self, "BG/btnClose");
    if (engine::Node* grid = FindNode(self, "BG/trsGridStars")) {
        for (auto& star : grid->Children()) {
            btnStars.push_back(star->GetComponent<engine::Button>());
            imgStars.push_back(star->Child(0));
        }
    }
}

void UIRate::Start() {
    for (size_t i = 0; i < btnStars.size(); ++i)
        if (btnStars[i]) btnStars[i]->onClick().AddListener([this, i] { OnStarClick(static_cast<int>(i)); });
    if (btnSubmit) btnSubmit->onClick().AddListener([this] { OnSubmit(); });
    if (btnClose) btnClose->onClick().AddListener([this] { OnClose(); });
}

void UIRate::OnOpenUI() {
    startNum = 0;
    for (engine::Node* lit : imgStars)
        if (lit) lit->SetActive(false);
}

void UIRate::OnStarClick(int index) {
    GameSound::PlayButtonSound();
    for (size_t i = 0; i < imgStars.size(); ++i)
        if (imgStars[i]) imgStars[i]->SetActive(static_cast<int>(i) <= index);
    startNum = index + 1;
}

void UIRate::OnSubmit() {
    GameSound::PlayButtonSound();
    if (startNum == 5) VoreloSDK::VoreloApp::AppReview();
    else if (auto* manager = UIManager::Instance()) manager->OpenUI(UIName::UIFeedback, false);
    DataManager::Instance().playerData.isRated = true;
    SaveData::SavePlayerData();
    DoCloseUI();
}


void UIRate::OnClose() {
    GameSound::PlayButtonSound();
    DoCloseUI();
}
