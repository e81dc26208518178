/*
 * Sorts the cash-out list by country, shows the goods of the country picked in the dropdown and
 * sends a payout request for the chosen one. BuildCountries fills the parallel country vectors,
 * OnDropDownValueChange turns one group into entries, and each entry's click leads through
 * ShowRedeem to Redeem. The answer comes back to the static OnCashoutResult, which changes the
 * player data and announces it; RefreshCoin hears that event and updates the label. While the list
 * is empty, AskForGoods requests it and OnGoodsAnswered completes the build.
 */
#include "screens/UIWithdarwCoin.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/SaveData.h"
#include "data/Tools.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Template.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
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

void Tip(const std::string& text) {
    if (auto* manager = UIManager::Instance()) manager->ShowTips(text);
}

void Open(std::string_view name) {
    if (auto* manager = UIManager::Instance()) manager->OpenUI(name);
}

// The label is the first child of the entry's given child: child 0 holds the amount and child 1
// the price. A missing link gives nullptr, and callers then skip that label.
engine::Text* TextOf(engine::Node* entry, size_t child) {
    engine::Node* holder = entry ? entry->Child(child) : nullptr;
    engine::Node* text = holder ? holder->Child(0) : nullptr;
    return text ? text->GetComponent<engine::Text>() : nullptr;
}

void SetText(engine::Node& root, const char* path, const std::string& text) {
    if (auto* label = FindWidget<engine::Text>(root, path)) label->SetText(text);
}

}  // namespace

void UIWithdarwCoin::Start() {
    engine::Node& self = GetNode();
    txtCoin = FindWidget<engine::Text>(self, "BG/CoinBg/txtCoin");
    dropdown = FindWidget<engine::Dropdown>(self, "BG/Dropdown");
    content = FindNode(self, "BG/objGoods/Viewport/Content");
    good1 = FindNode(self, "BG/objGoods/Viewport/Content/Good1");
    goREDEEM = FindNode(self, "goREDEEM");
    panelExplain = FindNode(self, "PanelExplain");
    txtLoading = FindNode(self, "BG/objGoods/txtLoading");
    inputEmail = FindWidget<engine::InputField>(self, "goREDEEM/bgREDEEM/inputEmail");
    inputConfirmEmail = FindWidget<engine::InputField>(self, "goREDEEM/bgREDEEM/inputConfirmEmail");
    // The template entry stays hidden until a good has been written into it.
    SetActive(good1, false);
    // Called once directly for the first display, and afterwards through the event. It counts up
    // `txtCoin`, so that label must be looked up before.
    IsOrganic();
    BindButtons();
    EventManager::AddEvent(EventName::IsOrganic, this, &UIWithdarwCoin::IsOrganic);
    EventManager::AddEvent(EventName::OnPlayerDataChange, this, &UIWithdarwCoin::RefreshCoin);
    started_ = true;
    BuildCountries();
    // The listener is added after the options are set, and the first selection is then applied by
    // the explicit call below.
    if (dropdown) dropdown->onValueChanged().AddListener([this](int) { OnDropDownValueChange(); });
    OnDropDownValueChange();
    // This comes before the request because AskForGoods switches the loading label on again.
    SetActive(txtLoading, false);
    if (inside.empty()) AskForGoods();
}

void UIWithdarwCoin::OnEnable() {
    // On the first opening Start has not run yet and the widgets are still unset, so Start makes
    // that request itself. Later openings ask again as long as no goods were built.
    if (started_ && inside.empty()) AskForGoods();
}

void UIWithdarwCoin::AskForGoods() {
    SetActive(txtLoading, true);
    CashOutList::Request([self = SelfRef<UIWithdarwCoin>()] {
        if (auto* screen = self.Get()) screen->OnGoodsAnswered();
    });
}

void UIWithdarwCoin::OnGoodsAnswered() {
    // Several requests may be pending after repeated openings. BuildCountries appends, so only an
    // answer that finds the vectors empty may build; otherwise each good would be listed twice.
    if (inside.empty()) {
        BuildCountries();
        OnDropDownValueChange();
    }
    // The label goes off even when the answer brought no goods; the next opening asks again.
    SetActive(txtLoading, false);
}

void UIWithdarwCoin::OnDestroy() {
    coinTween.Kill();
    // Without Start nothing was subscribed, so there is nothing to remove.
    if (!started_) return;
    EventManager::RemoveEvent(EventName::IsOrganic, this, &UIWithdarwCoin::IsOrganic);
    EventManager::RemoveEvent(EventName::OnPlayerDataChange, this, &UIWithdarwCoin::RefreshCoin);
}

void UIWithdarwCoin::BindButtons() {
    engine::Node& self = GetNode();
    // Closing by the background asks for an interstitial first, while the close button below only
    // hides the screen.
    BindClick(self, "BGClose", [this] {
        BoardAds::Interstitial(VoreloSDK::CustomEventName::InterstitialWithdrawCoin);
        UIAnimator::HideWithExit(GetNode());
    });
    BindClick(self, "BG/btnClose", [this] { UIAnimator::HideWithExit(GetNode()); });
    BindClick(self, "BG/btnOffers", [] {
        VoreloSDK::VoreloApp::CustomEvent("ClickWithdrawCoinOffers", "1");
        Open(UIName::UIOffers);
    });
    BindClick(self, "BG/btnWithdrawRecord", [] {
        if (DataManager::Instance().allWithdrawalRecordInfo.empty()) Tip("No Withdrawal record");
        else Open(UIName::UIWithdrawalRecord);
    });
    BindClick(self, "BG/btnExplain", [this] { SetActive(panelExplain, true); });
    BindClick(self, "PanelExplain", [this] { SetActive(panelExplain, false); });
    BindClick(self, "PanelExplain/Panel/btnClose", [this] { SetActive(panelExplain, false); });
    // The redemption panel's close is silent.
    if (auto* close = FindWidget<engine::Button>(self, "goREDEEM/bgREDEEM/btnCloseREDEEM"))
        close->onClick().AddListener([this] { SetActive(goREDEEM, false); });
}

void UIWithdarwCoin::IsOrganic() {
    SetActive(FindNode(GetNode(), "BG/PaypalBg"), false);
    SetActive(FindNode(GetNode(), "BG/btnOffers/txtOffersTips"), false);
    RefreshCoin();
}

void UIWithdarwCoin::RefreshCoin() {
    // The running count is stopped first, or two tweens would write different numbers to the same
    // label.
    coinTween.Kill();
    coinTween = ScreenWidgets::CountWholeNumber(GetNode(), txtCoin, DataManager::Instance().playerData.coin,
                                                CoinTweenSeconds);
    // Since this also handles OnPlayerDataChange, each such event heard by this screen writes the
    // player data to storage.
    SaveData::SavePlayerData();
}

// The three vectors share one index per country and must grow together. Rows for countries A, B, A
// give `inside` {A, B}, with two goods in group 0 and one in group 1. It adds to what is already
// there, so call it only while `inside` is empty.
void UIWithdarwCoin::BuildCountries() {
    for (const CashOutData& row : DataManager::Instance().listCashOutData) {
        auto group = std::find(inside.begin(), inside.end(), row.country);
        if (group == inside.end()) {
            inside.push_back(row.country);
            countryAbbrs.push_back(row.abbr);
            countryGroups.push_back({row});
        } else {
            countryGroups[static_cast<size_t>(group - inside.begin())].push_back(row);
        }
    }
    // The groups are built even without a dropdown; only the option list is skipped.
    if (!dropdown) return;
    std::vector<engine::Dropdown::OptionData> options;
    for (size_t i = 0; i < inside.size(); ++i)
        options.push_back({inside[i], engine::Sprite::Load("Image/NationalFlag/" + countryAbbrs[i])});
    dropdown->SetOptions(std::move(options));
}

// Entries are reused by place, and a copy of the template is made only when the place does not
// exist yet. The copy is appended to the content, so indexes have to be requested in ascending
// order. Index 1 is named "Good2".
engine::Node* UIWithdarwCoin::GoodEntry(size_t index) {
    if (!content) return nullptr;
    if (engine::Node* entry = content->Child(index)) return entry;
    if (!good1) return nullptr;
    engine::Node* copy = engine::Instantiate(*good1, content);
    if (copy) copy->SetName("Good" + std::to_string(index + 1));  // reachable by place, as "Good1" is
    return copy;
}

void UIWithdarwCoin::OnDropDownValueChange() {
    // The selection is cleared before the early returns, so an empty dropdown does not leave the
    // previous country's goods selected.
    selectedGoods.clear();
    selectedCountry.clear();
    if (content)
        for (const auto& child : content->Children()) child->SetActive(false);
    if (!dropdown || dropdown->Options().empty()) return;
    // The options are known not to be empty here, which keeps the upper bound at 0 or more. With
    // three options, a value of 5 becomes 2.
    const int value = std::clamp(dropdown->Value(), 0, static_cast<int>(dropdown->Options().size()) - 1);
    selectedCountry = dropdown->Options()[static_cast<size_t>(value)].text;
    auto group = std::find(inside.begin(), inside.end(), selectedCountry);
    if (group == inside.end()) return;
    selectedGoods = countryGroups[static_cast<size_t>(group - inside.begin())];
    for (size_t i = 0; i < selectedGoods.size(); ++i) {
        // The click handler captures its own copy, because `selectedGoods` is replaced when
        // another country is picked.
        const CashOutData good = selectedGoods[i];
        engine::Node* entry = GoodEntry(i);
        if (!entry) break;
        engine::Log::Info("amount = {}  gold = {}", MoneyFormat::Plain(good.amount), good.gold);
        if (auto* amount = TextOf(entry, 0)) amount->SetText(MoneyFormat::Format("${0}", good.amount));
        if (auto* price = TextOf(entry, 1)) price->SetText(std::to_string(good.gold));
        if (auto* button = entry->GetComponent<engine::Button>()) {
            // A reused entry still carries the handler of its former good, which would otherwise
            // run together with the new one.
            button->onClick().RemoveAllListeners();
            button->onClick().AddListener([this, good] { ShowRedeem(good); });
        }
        entry->SetActive(true);
    }
}

void UIWithdarwCoin::ShowRedeem(const CashOutData& good) {
    engine::Node& self = GetNode();
    SetText(self, "goREDEEM/bgREDEEM/ImgPaypal/txtREDEEMPaypal", MoneyFormat::Format("${0}", good.amount));
    SetText(self, "goREDEEM/bgREDEEM/bgCoin/txtRedeemCoin", std::to_string(good.gold));
    SetActive(goREDEEM, true);
    if (auto* redeem = FindWidget<engine::Button>(self, "goREDEEM/bgREDEEM/btnREDEEM")) {
        // The panel has a single button for all goods. Without this, one press would also redeem
        // every good opened earlier.
        redeem->onClick().RemoveAllListeners();
        redeem->onClick().AddListener([this, good] {
            GameSound::PlayButtonSound();
            Redeem(good);
        });
    }
}

// The checks run in order and stop at the first that fails, so the player sees one tip at a time:
// address, coins, then the offers task. Two differing addresses and a malformed one share the same
// tip. No coins are taken here; that happens in OnCashoutResult once the payout succeeds.
void UIWithdarwCoin::Redeem(const CashOutData& good) {
    const std::string email = inputEmail ? inputEmail->GetText() : std::string();
    const std::string confirm = inputConfirmEmail ? inputConfirmEmail->GetText() : std::string();
    const PlayerData& player = DataManager::Instance().playerData;
    if (email != confirm || !Tools::CheckEmail(email)) {
        Tip("Email error");
        return;
    }
    if (player.coin < static_cast<float>(good.gold)) {
        Tip(fmt::format("You need {} coins to cash out", good.gold));
        return;
    }
    if (!player.isFinishOffers) {
        Tip("Request to cash out after finshing 1 task in offers");
        return;
    }
    // `request_` is null before the first payout and points to false while one is unanswered.
    // Stopping here keeps a repeated press from requesting a second payout for the same coins.
    if (request_ && !*request_) {
        engine::Log::Info("UIWithdarwCoin: a payout is still waiting for its answer; not asked again");
        return;
    }
    // The player's coins, not the price, go with the request, as whole coins.
    const int coins = static_cast<int>(std::clamp<double>(std::trunc(player.coin), 0, std::numeric_limits<int>::max()));
    request_ = CashoutRequest::Send(good, coins, player.gameDays, player.AdViewsCoin,
                                    good.amount,
                                    [good, email](bool success) { OnCashoutResult(success, good, email); });
}

void UIWithdarwCoin::OnCashoutResult(bool success, const CashOutData& good, const std::string& email) {
    CashoutRequest::ShowAnswer(success);
    // A refused payout leaves coins and records as they were; the player has only been shown the
    // answer.
    if (!success) return;
    PlayerData& player = DataManager::Instance().playerData;
    // The balance may have fallen since the request was sent. With a price of 500 and 450 coins
    // left, the result is 0 rather than -50.
    player.coin = std::max(0.0f, player.coin - static_cast<float>(good.gold));
    CashoutRequest::AppendRecord(email, good.amount);
    // The coins are saved with the record: a restart must not give back coins already paid out.
    SaveData::SavePlayerData();
    // Sent last, so listeners read the reduced balance.
    EventManager::MainThreadDispatchEvent(std::string(EventName::OnPlayerDataChange));
}
