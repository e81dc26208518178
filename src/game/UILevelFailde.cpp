/*
 * Runs the screen shown when a level is lost: it reports the loss, shows the level number and the
 * faces that filled the tray, and offers a way back to the board or home. A revive goes through a
 * rewarded advert and then a queued event; giving up may show an interstitial and then hands over
 * from the board to the login screen. Both ways out share the leaving_ flag, which each showing
 * clears and the first exit sets, so later taps do nothing beyond the click sound.
 */
#include "game/UILevelFailde.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/SkinArt.h"
#include "data/SaveData.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/BoardHooks.h"
#include "game/BoardPopup.h"
#include "game/BoardSound.h"
#include "game/ItemCube.h"
#include "game/UIMain.h"
#include "sdk/CustomEventName.h"
#include "sdk/OnIntersListener.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/FindWidget.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

using VoreloSDK::CustomEventName;
using VoreloSDK::VoreloApp;

void UILevelFailde::Awake() {
    engine::Node& n = GetNode();
    BG = FindNode(n, "BG");
    txtLevel = FindWidget<engine::Text>(n, "BG/txtLevel");
    btnClose = FindWidget<engine::Button>(n, "BG/btnClose");
    btnReturn = FindWidget<engine::Button>(n, "BG/btnReturn");
    btnRevive = FindWidget<engine::Button>(n, "BG/btnRevive");
    tiles_ = FindNode(n, "BG/imgTiles");
}

void UILevelFailde::OnEnable() {
    // Cleared on each showing, because the screen is hidden on its way out, not destroyed, and
    // comes back with the value its last exit left.
    leaving_ = false;
    const auto& player = DataManager::Instance().playerData;
    BoardSound::Play("FaildSound");
    VoreloApp::CustomEvent(CustomEventName::OpenLevelFaild, "1");
    VoreloApp::CustomEvent(CustomEventName::Format(CustomEventName::LevelFail, player.level, player.realLv), "1");
    BoardPopup::PopIn(BG);
    if (txtLevel) txtLevel->SetText(std::to_string(player.level));
    ShowTrayTiles(BoardTrayFaces());
}

// Reads the faces from the board's live tray views, so the board must still hold its tray when
// this screen opens. Without a UI manager or a board the list is empty, and ShowTrayTiles then
// hides every picture it has.
std::vector<int> UILevelFailde::BoardTrayFaces() const {
    std::vector<int> faces;
    auto* manager = UIManager::Instance();
    auto* board = manager ? dynamic_cast<UIMain*>(manager->FindUI(UIName::UIMain)) : nullptr;
    if (!board) return faces;
    for (ItemCube* view : board->TrayCubes()) faces.push_back(view->cubeInfo->size);
    return faces;
}

void UILevelFailde::ShowTrayTiles(const std::vector<int>& faces) {
    if (!tiles_) return;
    // One picture per tray tile, made as needed and kept for the next showing.
    const int count = static_cast<int>(faces.size());
    // Counts from the pictures already there: after a showing with seven, one with five adds none
    // and the loop below hides the last two.
    for (int i = static_cast<int>(tiles_->ChildCount()); i < count; ++i) {
        engine::Node* tile = tiles_->AddChild(fmt::format("imgTile{0}", i));
        tile->rect.sizeDelta = {64, 70};
        tile->AddComponent<engine::Image>()->raycastTarget = false;
    }
    // Centres the row on x = 0: seven faces give -72 * 6 / 2 = -216, so the pictures stand from
    // -216 to 216 in steps of 72.
    const float left = -TilePitch * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < static_cast<int>(tiles_->ChildCount()); ++i) {
        engine::Node* tile = tiles_->Children()[static_cast<size_t>(i)].get();
        tile->SetActive(i < count);
        if (i >= count) continue;
        tile->rect.sizeDelta = {64, 70};
        tile->rect.anchoredPosition = {left + TilePitch * static_cast<float>(i), 0};
        if (auto* image = tile->GetComponent<engine::Image>())
            image->SetSprite(engine::Sprite::Load(SkinArt::Picture(fmt::format("cube_{0}", faces[static_cast<size_t>(i)]))));
    }
}

// Hiding the screen by whatever route drops a reward request that is still open.
void UILevelFailde::OnDisable() { reward_.Cancel(); }

void UILevelFailde::Start() {
    auto self = SelfRef<UILevelFailde>();
    auto bind = [&](engine::Button* button, void (UILevelFailde::*action)()) {
        if (button) button->onClick().AddListener([self, action] {
            if (auto* s = self.Get()) (s->*action)();
        });
    };
    bind(btnClose, &UILevelFailde::OnGiveUp);
    bind(btnReturn, &UILevelFailde::OnGiveUp);
    bind(btnRevive, &UILevelFailde::OnRevive);
    EventManager::AddEvent(EventName::LevelFaildRevive, this, &UILevelFailde::OnLevelFaildRevive);
    EventManager::AddEvent(EventName::LevelFaildReturn, this, &UILevelFailde::OnLevelFaildReturn);
}

void UILevelFailde::OnDestroy() {
    // Mirrors Start: the events were registered with a plain this pointer, which must not stay
    // behind in the event manager once the screen is gone.
    EventManager::RemoveEvent(EventName::LevelFaildRevive, this, &UILevelFailde::OnLevelFaildRevive);
    EventManager::RemoveEvent(EventName::LevelFaildReturn, this, &UILevelFailde::OnLevelFaildReturn);
}

void UILevelFailde::OnGiveUp() {
    BoardSound::PlayButton();
    if (leaving_) return;
    const auto& player = DataManager::Instance().playerData;
    // Below level 6 no random number is drawn; the draw is set to 10, which lies outside the range
    // [0, 10) and fails the "at most 2" test.
    const int draw = player.level >= InterstitialFromLevel ? engine::Random::Shared().Range(0, 10) : 10;
    if (GiveUpInterstitialDue(player, draw) && VoreloApp::InterstitialIsReady(CustomEventName::InterstitialLevelFailde)) {
        VoreloApp::ShowInterstitialAd(CustomEventName::InterstitialLevelFailde,
                                      VoreloSDK::OnIntersListener::Create([] {
                                          VoreloApp::CustomEvent(CustomEventName::InterstitialLevelFailde, "1");
                                      }));
    }
    GoHome();
}

bool UILevelFailde::GiveUpInterstitialDue(const PlayerData& player, int draw) {
    return player.level >= InterstitialFromLevel && draw <= 2 && !player.isOrganic && !player.isVip;
}

void UILevelFailde::OnLevelFaildReturn() {
    // Lets other code send the player home without a tap. A hidden screen ignores it, and so does
    // one already leaving, whose pop-out must not start twice.
    if (!leaving_ && GetNode().ActiveInHierarchy()) GoHome();
}

void UILevelFailde::GoHome() {
    leaving_ = true;
    reward_.Cancel();
    // The hand-over waits for the pop-out to end, and looks the screen up again through its
    // reference, since it may have been destroyed meanwhile.
    BoardPopup::PopOut(BG, [self = SelfRef<UILevelFailde>()] {
        UILevelFailde* screen = self.Get();
        if (!screen) return;
        if (auto* manager = UIManager::Instance()) {
            manager->OpenUI(UIName::UILogin, false);
            engine::Component* overlay = manager->GetUIComponent(UIName::UIMainAllButton);
            BoardHooks::ChangeBtnPos(overlay, 0);
            manager->CloseUI(UIName::UIMain, true);
        }
        SaveData::SavePlayerData();
        screen->GetNode().SetActive(false);
    });
}

void UILevelFailde::OnRevive() {
    BoardSound::PlayButton();
    if (leaving_) return;
    reward_.Show(*this, CustomEventName::ClickLevelFaild, [self = SelfRef<UILevelFailde>()] {
        UILevelFailde* screen = self.Get();
        if (!screen || screen->leaving_) return;
        // Set when the reward arrives and not at the tap, so an advert that earns nothing leaves
        // all the buttons working.
        screen->leaving_ = true;
        VoreloApp::CustomEvent(CustomEventName::ClickLevelFaild, "1");
        // The board and this screen both listen for the event: the board carries out the revive,
        // and OnLevelFaildRevive hides the screen.
        EventManager::MainThreadDispatchEvent(std::string(EventName::LevelFaildRevive));
    });
}

void UILevelFailde::OnLevelFaildRevive() { GetNode().SetActive(false); }
