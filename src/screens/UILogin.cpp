/*
 * Runs the home screen: its buttons open the other screens, and its badges, level and background
 * follow the shared player data. Awake finds the widgets, OnEnable refreshes what is shown, and
 * Start renews the day's tasks, subscribes to events and binds the buttons. The refresh methods
 * serve both OnEnable and the events, so they read the current data and can be repeated freely.
 * OnPlay hides the screen rather than destroying it, which leaves its subscriptions in place until
 * OnDestroy.
 */
#include "screens/UILogin.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/SkinArt.h"
#include "data/DataPath.h"
#include "data/GameConfigData.h"
#include "data/LevelManager.h"
#include "data/SaveData.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/widgets/CoverWindow.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/UIMainAllButton.h"
#include "sdk/CustomEventName.h"
#include "sdk/VoreloApp.h"
#include "ui/GameSound.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/FindWidget.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

void UILogin::Awake() {
    engine::Node& self = GetNode();
    BG = FindWidget<engine::Image>(self, "BG");
    if (BG) BG->GetNode().AddComponent<engine::CoverWindow>();
    BtnSetting = FindWidget<engine::Button>(self, "BtnSetting");
    BtnNoAds = FindWidget<engine::Button>(self, "BtnNoAds");
    BtnSkin = FindWidget<engine::Button>(self, "BtnSkin");
    BtnPlay = FindWidget<engine::Button>(self, "Bottom/BtnPlay");
    BtnTask = FindWidget<engine::Button>(self, "BtnTask");
    BtnSpin = FindWidget<engine::Button>(self, "BtnSpin");
    spinBadge = FindNode(self, "BtnSpin/badge");
    txtLevel = FindWidget<engine::Text>(self, "Bottom/BtnPlay/txtLevel");
    BtnSignIn = FindWidget<engine::Button>(self, "BtnSignIn");
    BtnBubble = FindWidget<engine::Button>(self, "trsBubble/BtnBubble");
    imgSignInTips = FindNode(self, "BtnSignIn/imgTips");
    imgTaskTips = FindNode(self, "BtnTask/imgTips");
    txtTaskTips = FindWidget<engine::Text>(self, "BtnTask/imgTips/txtTips");
}

// Runs at each showing and reads everything from the shared data, so the screen is right whether
// or not it received an event for a change.
void UILogin::OnEnable() {
    RefreshLevel();
    ChangeSkin();
    RefreshSignInTips();
    OnTurntableTipsChange(DataManager::Instance().playerData.truntableTimes > 0);
    RefreshTaskTips();
}

void UILogin::Start() {
    VoreloSDK::VoreloApp::CustomEvent(VoreloSDK::CustomEventName::OpenLogin, "1");
    auto& data = DataManager::Instance();
    // Once per calendar day, whatever the number of starts before the first level, and never
    // again for a day renewed before (a clock turned back): progress and claims are kept.
    if (data.MarkToday(PlayDays::Kind::TaskRenewal)) {
        data.GetAllTask();
        // MarkToday has already used up the day, and another start today will not renew the list
        // again, so the new list is written out at once.
        SaveData::SaveTaskData();
    }
    // These six subscriptions are tied to this object, and OnDestroy removes the same six. One
    // added here needs its counterpart there, or the event would call a destroyed screen.
    EventManager::AddEvent(EventName::OnPlayerDataChange, this, &UILogin::RefreshLevel);
    EventManager::AddEvent(EventName::ChangeSkin, this, &UILogin::ChangeSkin);
    EventManager::AddEvent(EventName::OnSignInTipsChange, this, &UILogin::OnSignInTipsChange);
    EventManager::AddEvent(EventName::OnOnlineSignInTipsChange, this, &UILogin::RefreshSignInTips);
    EventManager::AddEvent(EventName::OnTurntableTipsChange, this, &UILogin::OnTurntableTipsChange);
    EventManager::AddEvent(EventName::OnTaskTipsChange, this, &UILogin::RefreshTaskTips);
    RefreshTaskTips();  // the list may just have been renewed
    GameConfigData::Instance().Init();
    RefreshLevel();
    if (BtnSetting) BtnSetting->onClick().AddListener([this] { OpenByName(UIName::UISetting); });
    if (BtnNoAds) BtnNoAds->onClick().AddListener([this] { OpenByName(UIName::UINoAds); });
    if (BtnSkin) BtnSkin->onClick().AddListener([this] { OpenByName(UIName::UISkin); });
    if (BtnTask) BtnTask->onClick().AddListener([this] { OpenByName(UIName::UIDailyTask); });
    if (BtnSpin) BtnSpin->onClick().AddListener([this] { OpenByName(UIName::UITurntable); });
    if (BtnSignIn) BtnSignIn->onClick().AddListener([this] { OpenByName(UIName::UISignIn); });
    if (BtnBubble) BtnBubble->onClick().AddListener([this] { OpenByName(UIName::UICashBonus); });
    if (BtnPlay) BtnPlay->onClick().AddListener([this] { OnPlay(); });
    // Sent after the subscriptions above, so it reaches this screen's own badge handler as well as
    // listeners elsewhere.
    EventManager::DispatchEvent(EventName::OnTurntableTipsChange, data.playerData.truntableTimes > 0);
}

void UILogin::OnDestroy() {
    EventManager::RemoveEvent(EventName::OnPlayerDataChange, this, &UILogin::RefreshLevel);
    EventManager::RemoveEvent(EventName::ChangeSkin, this, &UILogin::ChangeSkin);
    EventManager::RemoveEvent(EventName::OnTaskTipsChange, this, &UILogin::RefreshTaskTips);
    EventManager::RemoveEvent(EventName::OnSignInTipsChange, this, &UILogin::OnSignInTipsChange);
    EventManager::RemoveEvent(EventName::OnOnlineSignInTipsChange, this, &UILogin::RefreshSignInTips);
    EventManager::RemoveEvent(EventName::OnTurntableTipsChange, this, &UILogin::OnTurntableTipsChange);
}

void UILogin::OnTurntableTipsChange(bool canSpin) {
    if (spinBadge) spinBadge->SetActive(canSpin);
}

void UILogin::ChangeSkin() {
    if (!BG) return;
    // If the current skin's picture cannot be loaded, the background already shown stays.
    if (auto sprite = engine::Sprite::Load(SkinArt::Picture("bg")))
        BG->SetSprite(std::move(sprite));
}

void UILogin::RefreshLevel() {
    auto& player = DataManager::Instance().playerData;
    if (txtLevel) txtLevel->SetText(fmt::format("LEVEL:{}", player.level));
    // The label shows level, but the level manager is given realLv, so the two can differ.
    // Refreshing the label therefore also sets LevelId, and this method is more than a change of
    // text.
    LevelManager::Instance().LevelId = player.realLv;
}

// The badge is recomputed rather than taken from the event's value: the sign-in screen
// raises "shown" once per calendar entry and "hidden" only when nothing else waits.
void UILogin::RefreshSignInTips() {
    if (imgSignInTips) imgSignInTips->SetActive(DataManager::Instance().GetOnlineRewardCanReceive());
}

void UILogin::RefreshTaskTips() {
    int claimable = 0;
    // The comparison adds 0 or 1, so tasks in states 0, 1, 2 and 1 give 2. Only state 1 counts as
    // claimable.
    for (const TaskInfo& task : DataManager::Instance().allTaskInfo) claimable += task.state == 1;
    if (imgTaskTips) imgTaskTips->SetActive(claimable > 0);
    if (txtTaskTips) txtTaskTips->SetText(std::to_string(claimable));
}

// A screen whose template is not in the bundle: the button then opens nothing
// (the manager logs the missing template once per tap).
void UILogin::OpenByName(std::string_view name) {
    GameSound::PlayButtonSound();
    if (auto* manager = UIManager::Instance()) manager->OpenUI(name, false);
}

void UILogin::OnPlay() {
    GameSound::PlayButtonSound();
    // The overlay works out the wheel's cooldown from dtCDTime, so one worked out after this
    // counts from the start of play. A countdown already running keeps the seconds it has left.
    DataManager::Instance().dtCDTime = engine::Clock::Now();
    auto* manager = UIManager::Instance();
    if (!manager) return;
    manager->OpenUI(UIName::UIMain, true);
    if (!manager->GetUIActive(UIName::UIMain)) return;  // no board to go to: stay home
    if (auto* overlay = manager->GetUIComponent<UIMainAllButton>(UIName::UIMainAllButton)) overlay->ChangeBtnPos(0);
    // Done only once the board is known to be up, so the player is not left without a screen.
    // Showing the node again runs OnEnable, which brings it up to date.
    GetNode().SetActive(false);
}

