/*
 * Runs the cash screen from its first showing to the payout. Start finds the widgets, makes the
 * tabs and subscribes to three events; a later showing only picks the view again. A tapped tab
 * goes through ChooseGear, which stores the gear's id and amount, to ShowRequirements; the task
 * panel's button then leads to RequestCashOut, which checks everything anew before it sends. The
 * answer lands in the static OnCashoutResult, which changes the shared PlayerData and reports by
 * events, and those lead back to RefreshBalance and OnCashoutSuccess.
 */
#include "screens/UIWithdarwPaypal.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/GameConfigData.h"
#include "data/SaveData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "game/BoardAds.h"
#include "screens/CashOutList.h"
#include "screens/CashoutRequest.h"
#include "screens/ScreenWidgets.h"
#include "sdk/CustomEventName.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/FindWidget.h"
#include "ui/GameSound.h"
#include "ui/MoneyFormat.h"
#include "ui/UIAnimator.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

using ScreenWidgets::BindClick;
using ScreenWidgets::SetActive;

namespace {

constexpr const char* TabGrid = "BG/goTab/TabScrollRect/trsTabItemGrid";

void Tip(const char* text) {
    if (auto* manager = UIManager::Instance()) manager->ShowTips(text);
}

void Open(std::string_view name) {
    if (auto* manager = UIManager::Instance()) manager->OpenUI(name);
}

// A missing column reads as empty text, the same as an empty cell, so callers need no separate
// check.
std::string Column(const ConfigData::Row& line, const std::string& name) {
    auto it = line.find(name);
    return it == line.end() ? std::string() : it->second;
}

// The whole cell has to be digits with at most a leading minus: "12" gives 12, while "12.5" stops
// at the point, and "", " 7" and "+7" do not parse at all; those four give 0.
int WholeNumber(const ConfigData::Row& line, const char* column) {
    const std::string text = Column(line, column);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Error("WithdrawalRequirementTable: gear {}: \"{}\" is not a whole number (\"{}\"); 0 is used",
                           Column(line, "ID"), column, text);
        return 0;
    }
    return value;
}

// The table is keyed by text, so id 3 is looked up as "3"; an id without a line gives an empty
// optional, which callers must test.
std::optional<ConfigData::Row> Gear(int id) {
    return GameConfigData::Instance().GetWithdrawalRequirementsById(std::to_string(id));
}

void SetToggle(engine::Node& root, const char* path, bool on) {
    // The toggles only display whether a requirement is met, so they are set without running their
    // change listeners.
    if (auto* toggle = FindWidget<engine::Toggle>(root, path)) toggle->SetIsOnWithoutNotify(on);
}

void SetText(engine::Node& root, const char* path, const std::string& text) {
    if (auto* label = FindWidget<engine::Text>(root, path)) label->SetText(text);
}

}  // namespace

// ShowRequirements and CheckRequirements both take the sum from here, so the number shown is the
// number checked: counters of 3, 2, 0, 4 and 1 make 10.
int UIWithdarwPaypal::AdvertTotal() {
    const PlayerData& p = DataManager::Instance().playerData;
    return p.AdViewsCoin + p.AdViewsPaypal + p.refreshAdViews + p.turntableAdViews + p.promptAdViews;
}

UIWithdarwPaypal::Requirement UIWithdarwPaypal::ReadRequirement(const ConfigData::Row& line) {
    // The values fill Requirement by position, so their order must stay that of its fields; the
    // level comes from the column "grading".
    return {WholeNumber(line, "ActiveDays"), WholeNumber(line, "grading"), WholeNumber(line, "AdViews")};
}

void UIWithdarwPaypal::Start() {
    engine::Node& self = GetNode();
    txtCoin = FindWidget<engine::Text>(self, "BG/CoinBg/txtCoin");
    txtCash = FindWidget<engine::Text>(self, "BG/goDefault/BgCash/txtCash");
    txtTabCash = FindWidget<engine::Text>(self, "BG/goTab/BgCash/txtCash");
    goDefault = FindNode(self, "BG/goDefault");
    goTab = FindNode(self, "BG/goTab");
    goTask = FindNode(self, "goTask");
    goPanelExplain = FindNode(self, "goPanelExplain");
    btnOffers = FindNode(self, "BG/goDefault/btnOffers");
    // Called directly once the nodes are found, because it uses btnOffers and, through
    // RefreshBalance, txtCoin.
    IsOrganic();
    EventManager::AddEvent(EventName::CashoutSuccess, this, &UIWithdarwPaypal::OnCashoutSuccess);
    BuildTabs();
    BindButtons();
    EventManager::AddEvent(EventName::IsOrganic, this, &UIWithdarwPaypal::IsOrganic);
    EventManager::AddEvent(EventName::OnPlayerDataChange, this, &UIWithdarwPaypal::RefreshBalance);
    // Set only after the widgets, tabs and subscriptions exist; OnEnable and OnDestroy both rely
    // on that.
    started_ = true;
    ShowBalanceView();
}

void UIWithdarwPaypal::OnEnable() {
    // Before Start has run there are no widgets to fill, and Start shows the view itself at its
    // end.
    if (started_) ShowBalanceView();
}

void UIWithdarwPaypal::OnDestroy() {
    // The tween is stopped first and in every case, since it counts into a text of this screen.
    coinTween.Kill();
    // Without a finished Start nothing was subscribed. The three removals below must match the
    // three subscriptions there, or an event would still call a destroyed screen.
    if (!started_) return;
    EventManager::RemoveEvent(EventName::CashoutSuccess, this, &UIWithdarwPaypal::OnCashoutSuccess);
    EventManager::RemoveEvent(EventName::IsOrganic, this, &UIWithdarwPaypal::IsOrganic);
    EventManager::RemoveEvent(EventName::OnPlayerDataChange, this, &UIWithdarwPaypal::RefreshBalance);
}

void UIWithdarwPaypal::BuildTabs() {
    engine::Node& self = GetNode();
    engine::Node* grid = FindNode(self, TabGrid);
    engine::Node* tab = FindNode(self, std::string(TabGrid) + "/btnTabItemPaypal");
    if (!grid || !tab) return;
    // The template stays hidden and serves only as the source of the copies, each of which is
    // switched on separately.
    tab->SetActive(false);
    const auto& lines = GameConfigData::Instance().GetWithdrawalRequirementsLines();
    for (const auto& line : lines) {
        engine::Log::Info("Gear = {}", Column(line, "Gear"));
        engine::Node* copy = engine::Instantiate(*tab, grid);
        if (!copy) break;
        copy->SetName("btnTabItemPaypal" + std::to_string(tabButtons.size() + 1));  // by gear id, for scripts
        copy->SetLocalScale({1, 1, 1});
        copy->SetActive(true);
        auto* button = copy->GetComponent<engine::Button>();
        auto* text = FindWidget<engine::Text>(*copy, "txtPaypal");
        // A copy lacking either part enters neither list, so tabButtons and tabTexts keep equal
        // lengths and one index serves both.
        if (!button || !text) continue;
        tabButtons.push_back(button);
        tabTexts.push_back(text);
    }
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        // The gear's id is the tab's place plus one, not the line's own "ID": the table's ids must
        // run 1, 2, 3 in line order. The third tab, index 2, asks for gear 3.
        const int id = static_cast<int>(i) + 1;
        auto gear = Gear(id);
        // ChooseGear reads the amount back from this text, so the single leading "$" is part of
        // its format.
        tabTexts[i]->SetText("$" + (gear ? Column(*gear, "Gear") : std::string()));
        tabButtons[i]->onClick().AddListener([this, id] {
            GameSound::PlayButtonSound();
            ChooseGear(id);
        });
    }
}

void UIWithdarwPaypal::BindButtons() {
    engine::Node& self = GetNode();
    BindClick(self, "BG/btnClose", [this] {
        BoardAds::Interstitial(VoreloSDK::CustomEventName::InterstitialWithdrawPaypal);
        UIAnimator::HideWithExit(GetNode());
    });
    auto showExplain = [this] { SetActive(goPanelExplain, true); };
    auto hideExplain = [this] { SetActive(goPanelExplain, false); };
    BindClick(self, "BG/btnExplain", showExplain);
    BindClick(self, "goTask/bgTask/btnTaskExplain", showExplain);
    BindClick(self, "goPanelExplain", hideExplain);
    BindClick(self, "goPanelExplain/Panel/btnExplainClose", hideExplain);
    BindClick(self, "BG/btnWithdrawRecord", [] {
        if (DataManager::Instance().allWithdrawalRecordInfo.empty()) Tip("No Withdrawal record");
        else Open(UIName::UIWithdrawalRecord);
    });
    BindClick(self, "BG/btnRedeem", [this] { OpenRedemption(); });
    BindClick(self, "BG/goDefault/btnCashOut", [] {
        // From 200 on this button does nothing; payouts then go through the gear tabs.
        if (DataManager::Instance().playerData.paypal < CashOutFrom) Tip("You can't withdraw money yet");
    });
    BindClick(self, "BG/goDefault/btnOffers", [] {
        VoreloSDK::VoreloApp::CustomEvent("ClickWithdrawPaypalOffers", "1");
        Open(UIName::UIOffers);
    });
    BindClick(self, "goTask/bgTask/btnCloseTask", [this] { SetActive(goTask, false); });
    BindClick(self, "goTask/bgTask/btnTaskCashOut", [this] { RequestCashOut(); });
}

void UIWithdarwPaypal::OpenRedemption() {
    auto* manager = UIManager::Instance();
    if (!manager) return;
    // A redemption screen that exists already has its countries, so it opens at once without
    // asking for the list.
    if (manager->FindUI(UIName::UIWithdarwCoin)) {
        manager->OpenUI(UIName::UIWithdarwCoin);
        return;
    }
    // The redemption builds its countries once, when made: the list is asked for first.
    if (waitingForList_) return;
    waitingForList_ = true;
    // The answer can come after this screen is gone, hence the SelfRef, tested before any member
    // is touched.
    CashOutList::RequestThen(GetNode(), ListWaitSeconds, [self = SelfRef<UIWithdarwPaypal>()] {
        if (!self) return;
        self->waitingForList_ = false;
        Open(UIName::UIWithdarwCoin);
    });
}

void UIWithdarwPaypal::IsOrganic() {
    SetActive(FindNode(GetNode(), "BG/PaypalBg"), false);
    SetActive(btnOffers, false);
    RefreshBalance();
}

void UIWithdarwPaypal::RefreshBalance() {
    const PlayerData& player = DataManager::Instance().playerData;
    // The running count is stopped before a new one starts, or two tweens would write to txtCoin
    // at the same time.
    coinTween.Kill();
    coinTween = ScreenWidgets::CountWholeNumber(GetNode(), txtCoin, player.coin, CoinTweenSeconds);
    SetActive(btnOffers, player.paypal < OffersBelow);
    // Each balance change is also saved here, as this method listens to OnPlayerDataChange. The
    // cash texts are not touched; ShowBalanceView writes those.
    SaveData::SavePlayerData();
}

void UIWithdarwPaypal::ShowBalanceView() {
    const float paypal = DataManager::Instance().playerData.paypal;
    // Exactly one of the two views is on: 199.99 shows the plain balance, 200 the tabs. Between
    // 150 and 200 the plain view stays but loses its offers button.
    SetActive(goDefault, paypal < CashOutFrom);
    SetActive(goTab, paypal >= CashOutFrom);
    SetActive(btnOffers, paypal < OffersBelow);
    // The header's balance is hidden; from 200 on the tabs' view shows it too, since the
    // player chooses an amount against it.
    for (engine::Text* cash : {txtCash, txtTabCash})
        if (cash) cash->SetText(MoneyFormat::Format("${0}", paypal));
}

void UIWithdarwPaypal::ChooseGear(int id) {
    selectedRequirementId = id;
    auto gear = Gear(id);
    engine::Log::Info("{}", gear ? Column(*gear, "ID") : std::string());
    // Ids start at 1, so gear 2 reads tabTexts[1]; substr(1) drops the "$", turning "$300" into
    // "300". An id outside the tabs gives empty text.
    const std::string amount = id >= 1 && static_cast<size_t>(id) <= tabTexts.size()
                                   ? tabTexts[static_cast<size_t>(id) - 1]->GetText().substr(1)
                                   : std::string();
    float value = 0;
    auto [end, error] = std::from_chars(amount.data(), amount.data() + amount.size(), value);
    // The text must be a number to its last character, otherwise the amount is 0, which
    // RequestCashOut refuses.
    selectedAmount = error == std::errc() && end == amount.data() + amount.size() ? value : 0;
    ShowRequirements();
}

void UIWithdarwPaypal::ShowRequirements() {
    SetActive(goTask, true);
    auto gear = Gear(selectedRequirementId);
    if (!gear) return;
    engine::Node& self = GetNode();
    const PlayerData& player = DataManager::Instance().playerData;
    const Requirement need = ReadRequirement(*gear);
    const int adverts = AdvertTotal();
    SetText(self, "goTask/bgTask/ImgPaypal/txtTaskPaypal", "$" + Column(*gear, "Gear"));
    SetText(self, "goTask/bgTask/toggleActiveDays/txtActiveDays",
            fmt::format("active {}/{} days", player.gameDays, need.activeDays));
    SetToggle(self, "goTask/bgTask/toggleActiveDays", player.gameDays >= need.activeDays);
    SetText(self, "goTask/bgTask/toggleReachLvs/txtReachLvs", fmt::format("Reach {}/{} levels", player.level, need.level));
    SetToggle(self, "goTask/bgTask/toggleReachLvs", player.level >= need.level);
    SetText(self, "goTask/bgTask/toggleWatchAds/txtWatchAds", fmt::format("{}/{} times watch ads", adverts, need.adViews));
    SetToggle(self, "goTask/bgTask/toggleWatchAds", adverts >= need.adViews);
}

// All three counts must reach their need, and equality is enough: 7 of 7 days passes. A gear
// without a table line never passes.
bool UIWithdarwPaypal::CheckRequirements() const {
    auto gear = Gear(selectedRequirementId);
    if (!gear) return false;
    const PlayerData& player = DataManager::Instance().playerData;
    const Requirement need = ReadRequirement(*gear);
    return player.gameDays >= need.activeDays && player.level >= need.level && AdvertTotal() >= need.adViews;
}

void UIWithdarwPaypal::RequestCashOut() {
    // Checked at the tap instead of trusting the toggles, which show the state of the moment the
    // panel was filled.
    if (!CheckRequirements()) {
        Tip("You can't withdraw money yet!");
        return;
    }
    PlayerData& player = DataManager::Instance().playerData;
    // Every gear is offered from 200 on; one the balance does not cover would leave it negative.
    if (selectedAmount <= 0 || selectedAmount > player.paypal) {
        Tip("Insufficient balance");
        return;
    }
    // The shared flag turns true once the answer is in. While it is false a second request is
    // refused, so one balance is not asked for twice.
    if (request_ && !*request_) {
        engine::Log::Info("UIWithdarwPaypal: a payout is still waiting for its answer; not asked again");
        return;
    }
    // Copied so that choosing another gear during the wait does not change what the answer takes
    // off. The callback captures nothing else and needs no screen.
    const double amount = selectedAmount;
    request_ = CashoutRequest::Send(CashOutData{}, 0, player.gameDays, player.AdViewsPaypal, amount,
                                    [amount](bool success) { OnCashoutResult(success, amount); });
}

void UIWithdarwPaypal::OnCashoutResult(bool success, double amount) {
    CashoutRequest::ShowAnswer(success);
    // A refusal leaves the balance, the records and the screen as they were, so the player can try
    // again.
    if (!success) return;
    PlayerData& player = DataManager::Instance().playerData;
    // The balance may have changed while the SDK answered; it never goes below 0.
    player.paypal = std::max(0.0f, player.paypal - static_cast<float>(amount));
    CashoutRequest::AppendRecord({}, amount);
    // Sent after the balance is lowered, since RefreshBalance shows and saves what it finds. With
    // 250 and a gear of 200 that is 50; had the balance dropped to 150 meanwhile, it is 0.
    EventManager::MainThreadDispatchEvent(std::string(EventName::OnPlayerDataChange));
    EventManager::MainThreadDispatchEvent(std::string(EventName::CashoutSuccess));
}

void UIWithdarwPaypal::OnCashoutSuccess() {
    // The task panel is closed as well, or it would still lie over the screen at its next showing.
    SetActive(goTask, false);
    GetNode().SetActive(false);
}
