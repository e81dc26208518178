// The desktop's Escape and Enter. Every pop-up, and every panel shown inside one, declares in
// its template what each key presses, and Enter's target is never a purchase or a cash-out;
// the keys act on the top-most panel shown only, and never throw away a reward shown as won.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HomeScreenFixture.h"
#include "data/DataManager.h"
#include "data/GameConfigData.h"
#include "engine/Clock.h"
#include "engine/input/EscapeHandler.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/BoardComponents.h"
#include "screens/UISignIn.h"
#include "screens/UISpaceShipPaypal.h"
#include "screens/UITurntable.h"
#include "screens/UIWithdarwCoin.h"
#include "ui/PanelKeys.h"
#include "ui/UIName.h"

namespace screentest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// --- the declarations, read from the shipped templates

// Not pop-ups: the board keeps its own keys (pause, props); these show over everything or
// before play and are no step of their own. Home takes Enter for Play; its Escape is the back key.
const std::set<std::string> kNoKeys = {"UIMain", "UITips", "UIMainAllButton", "UIRewardAnimation", "UILoading"};
// Home is the one template checked with needsEscape false: it must name an Enter target and must
// leave Escape undeclared.
const std::string kHome = "UILogin";

// What buys or cashes out, or leads straight to it: Enter never presses these.
const std::set<std::string> kSpending = {"btnBuy",         "btnSpendByCoin",   "ItemSkin",     "btnCashOut",
                                         "btnTaskCashOut", "btnTabItemPaypal", "btnREDEEM",    "Good1",
                                         "btnCashOutCoin", "btnCashOutPaypal", "btnRedeem"};

// A node's list under `key`, by reference (an absent one is empty).
const json& Listed(const json& node, const char* key) {
    // Static, so the reference handed back for an absent key or a value that is no array outlives
    // the call. Callers can loop over the result without a check.
    static const json none = json::array();
    auto it = node.find(key);
    return it != node.end() && it->is_array() ? *it : none;
}

// Looks at the node's own components only and returns the first match, or null. The pointer leads
// into the parsed document, so that document has to outlive it.
const json* PanelKeysOf(const json& node) {
    for (const auto& component : Listed(node, "components"))
        if (component.value("type", "") == "PanelKeys") return &component;
    return nullptr;
}

// A button on a child does not count, so a key's path has to lead to the very node that carries
// the Button.
bool HasButton(const json& node) {
    for (const auto& component : Listed(node, "components"))
        if (component.value("type", "") == "Button") return true;
    return false;
}

// The nodes at `path` below `node` ("*" is any child).
void Resolve(const json& node, const std::string& path, std::vector<const json*>& out) {
    // With the path used up, the node reached is the match. An empty path therefore resolves to
    // the node the search began at.
    if (path.empty()) {
        out.push_back(&node);
        return;
    }
    // Splits off the first step: "BG/btnExplain" gives the name "BG" and the rest "btnExplain".
    // Without a slash the whole path is the name and the rest is empty, which ends the recursion
    // one level down.
    const size_t slash = path.find('/');
    const std::string name = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    // Siblings that share a name all match, so one path can yield several nodes. When nothing
    // matches, out stays as it was and CheckPanel reports the path as no button.
    for (const auto& child : Listed(node, "children"))
        if (name == "*" || child.value("name", "") == name) Resolve(child, rest, out);
}

// Gathers the texts of the whole subtree, parents before children. The space after each piece
// keeps words apart, so a label split into "Cash" and "Out" still reads "cash out" once lowered.
void Texts(const json& node, std::string& out) {
    for (const auto& component : Listed(node, "components"))
        if (component.value("type", "") == "Text") out += component.value("text", "") + " ";
    for (const auto& child : Listed(node, "children")) Texts(child, out);
}

// The cast to unsigned char matters: std::tolower is undefined for negative values, which the
// bytes of non-ASCII text can be where char is signed.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A template may give a key one path as a string or several as a list; both come back as a list.
// An undeclared key gives an empty one, which CheckPanel judges by screen and key.
std::vector<std::string> Paths(const json& keys, const char* key) {
    std::vector<std::string> paths;
    if (!keys.contains(key)) return paths;
    if (keys[key].is_string()) return {keys[key].get<std::string>()};
    for (const auto& path : keys[key]) paths.push_back(path.get<std::string>());
    return paths;
}

// A panel shown inside a pop-up: hidden at first, its veil stretched over the pop-up, with
// buttons of its own.
bool IsInnerPanel(const json& node) {
    // Set by the walk below when the node or anything beneath it, at any depth, carries a Button.
    bool buttons = false;
    std::function<void(const json&)> look = [&](const json& n) {
        buttons |= HasButton(n);
        for (const auto& child : Listed(n, "children")) look(child);
    };
    look(node);
    // The defaults decide for fields a template leaves out: a missing "active" counts as shown and
    // missing anchors as centred, so either one rules the node out. Only anchors written as 0,0
    // and 1,1 pass, and a node with no components of its own is taken for a plain container.
    return !node.value("active", true) && node.value("anchorMin", json::array({0.5, 0.5})) == json::array({0, 0}) &&
           node.value("anchorMax", json::array({0.5, 0.5})) == json::array({1, 1}) && !Listed(node, "components").empty() &&
           buttons;
}

// Checks one panel's declaration: every path of each key is resolved from the panel's own node and
// has to reach a button. For Enter, each node reached is also checked against the spending names
// and words.
void CheckPanel(const json& node, const std::string& where, bool needsEscape) {
    const json* keys = PanelKeysOf(node);
    // Everything below reads through keys, so the check stops here. The failure is not fatal, and
    // the remaining panels and templates are still looked at.
    if (!keys) {
        ADD_FAILURE() << where << " declares no keys";
        return;
    }
    for (const char* key : {"escape", "enter"}) {
        const auto paths = Paths(*keys, key);
        if (std::string(key) == "escape" && !needsEscape) {
            EXPECT_TRUE(paths.empty()) << where << ": home's Escape is the back key";
            continue;
        }
        EXPECT_FALSE(paths.empty()) << where << " declares no " << key << " target";
        for (const std::string& path : paths) {
            std::vector<const json*> found;
            Resolve(node, path, found);
            // One button among the matches is enough, since a "*" step can also reach nodes that
            // are none. The spending checks below still look at every match.
            bool button = false;
            for (const json* target : found) {
                button |= HasButton(*target);
                // Only Enter is held to the spending rule; an Escape target needs no more than a
                // button.
                if (std::string(key) != "enter") continue;
                const std::string name = target->value("name", "");
                // The label takes in the target's whole subtree, so a price on a child text counts
                // as well. It is lowered before the search because the words below are in lower
                // case.
                std::string label;
                Texts(*target, label);
                label = Lower(label);
                EXPECT_EQ(kSpending.count(name), 0u) << where << ": Enter presses " << name;
                for (const char* word : {"$", "buy", "cash out", "redeem", "withdraw"})
                    EXPECT_EQ(label.find(word), std::string::npos) << where << ": Enter presses \"" << label << "\"";
            }
            EXPECT_TRUE(button) << where << ": " << key << " target \"" << path << "\" is no button";
        }
    }
}

// Goes on below a panel it has checked, so a panel nested in another is found too. The path built
// up in where names the spot in a failure.
void CheckInnerPanels(const json& node, const std::string& where) {
    for (const auto& child : Listed(node, "children")) {
        const std::string here = where + "/" + child.value("name", "?");
        // Both branches ask for the same thing. The second catches a node that declares keys
        // without looking like an inner panel, for example one that is not hidden at first, so its
        // paths are checked all the same.
        if (IsInnerPanel(child)) CheckPanel(child, here, true);
        else if (PanelKeysOf(child)) CheckPanel(child, here, true);
        CheckInnerPanels(child, here);
    }
}

TEST(PanelKeysDeclared, EveryPopUpAndEveryPanelInsideOneNamesItsEscapeAndEnterAndEnterNeverSpends) {
    const fs::path folder = fs::path(MORVANTA_SOURCE_DIR) / "assets" / "Resources" / "Prefabs" / "UI";
    int popups = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        std::ifstream in(entry.path());
        const json root = json::parse(in);
        // Screens without keys must not declare any at their root, and they are not counted as
        // pop-ups.
        if (kNoKeys.count(name)) {
            EXPECT_EQ(PanelKeysOf(root), nullptr) << name << " is no pop-up";
            continue;
        }
        CheckPanel(root, name, name != kHome);
        CheckInnerPanels(root, name);
        ++popups;
    }
    // A folder with no matching templates would pass the loop without checking anything. This
    // lower bound makes that a failure.
    EXPECT_GE(popups, 25) << "the pop-ups were not found";
}

// --- the keys on the screens

PlayerData& Player() { return DataManager::Instance().playerData; }

// The board as far as Escape goes: it counts the presses that reach it (the real one opens pause).
class BoardStandIn : public engine::Component, public engine::EscapeHandler {
public:
    // Stays at 0 while a dialog above keeps the key to itself.
    int escapes = 0;
    bool OnEscape() override {
        ++escapes;
        return true;
    }
    // Follows the node's whole parent chain, so a board under a hidden parent does not report
    // itself as showing.
    bool IsShowing() const override { return GetNode().ActiveInHierarchy(); }
};

class Keys : public HomeScreenFixture {
protected:
    // The base set-up comes first because it creates sdk_, which the last line here uses.
    void SetUp() override {
        HomeScreenFixture::SetUp();
        RegisterBoardComponents();  // the reward flight, the board's pop-ups
        // A fixed date and time keep the daily sign-in and the play-time rewards independent of
        // the day the tests run on.
        engine::Clock::Set(*engine::Clock::Parse("2026-12-29-10:00:00"));
        // Two heading lines, then two balance ranges that meet at 20. The balances set below, 1,
        // 10 and 1000, fall inside them: the first two in the upper row, 1000 in the lower one.
        GameConfigData::Instance().Init(
            "ID\tMinBalance\tMaxBalance\tAvailableNumerical\n-\t-\t-\t-\n0\t-1000\t20\t0.2\n1\t20\t100000\t0.01\n", "");
        sdk_->SetRewardReady(true);
    }
    // The config is a singleton that outlives the test, so it is emptied again for whatever runs
    // next.
    void TearDown() override {
        HomeScreenFixture::TearDown();
        GameConfigData::Instance().Init("", "");
    }
    // Call this only for a screen that has been opened: the expectation reports a missing one but
    // does not stop the dereference after it. A closed screen is still found as long as it was not
    // destroyed.
    engine::Node& Screen(std::string_view name) {
        engine::Component* screen = Manager().FindUI(name);
        EXPECT_NE(screen, nullptr) << name;
        return screen->GetNode();
    }
    // An empty path asks about the screen itself. A path that finds nothing also answers false, so
    // an EXPECT_FALSE on a child means most when the same path was seen shown before.
    bool Shown(std::string_view screen, const std::string& path = "") {
        engine::Node* node = path.empty() ? &Screen(screen) : Screen(screen).Find(path);
        return node && node->ActiveInHierarchy();
    }
    // Clicks the Button component directly, with no pointer position involved. The assertion
    // leaves only this helper, not the test that called it.
    void Tap(std::string_view screen, const std::string& path) {
        engine::Node* node = Screen(screen).Find(path);
        ASSERT_NE(node, nullptr) << path;
        node->GetComponent<engine::Button>()->Click();
        Frames(1);
    }
    // Goes through the manager as a real key press would, so the choice of the panel that answers
    // is under test too. The frame lets the result settle.
    void Escape() {
        Manager().OnEscape();
        Frames(1);
    }
    void Enter() {
        Manager().OnEnter();
        Frames(1);
    }
};

TEST_F(Keys, OnTheSignInScreenEnterClaimsTodayAndThePopUpsKeysPayItWhileTheScreenStays) {
    Manager().OpenUI(UIName::UISignIn);
    Frames(1);
    // The first Enter only opens the claim; the second one pays it.
    Enter();
    ASSERT_TRUE(Shown(UIName::UISignIn, "UIReceive")) << "Enter opens today's claim, not the screen's close";
    Enter();
    EXPECT_EQ(Player().coin, 20);
    EXPECT_TRUE(Shown(UIName::UISignIn));
    // The coins are there at once, but the claim goes away a little later, hence the wait before
    // it is expected gone.
    Seconds(1.2);
    EXPECT_FALSE(Shown(UIName::UISignIn, "UIReceive"));

    // The play-time reward: Enter takes it once today's day is claimed, Escape pays it.
    auto& data = DataManager::Instance();
    data.playerData.curOnlineRewardTimer = 600;
    // The timer was changed behind an open screen, so its reward buttons are set up again by hand
    // before Enter is pressed.
    Manager().FindUI(UIName::UISignIn)->GetNode().GetComponent<UISignIn>()->SetOnlineBtnOnclick();
    Enter();
    ASSERT_TRUE(Shown(UIName::UISignIn, "UIReceive"));
    EXPECT_EQ(Screen(UIName::UISignIn).Find("UIReceive/BG/txtCoinNum")->GetComponent<engine::Text>()->GetText(), "x20");
    Escape();
    // The 20 coins from the sign-in day plus the x20 shown on the claim make 40.
    EXPECT_EQ(Player().coin, 40) << "Escape on the claim pays what it shows";
    EXPECT_EQ(data.allOnlineRewardInfo[0].state, 2);
    EXPECT_TRUE(Shown(UIName::UISignIn));
    // Without this wait the next Escape could still meet the claim instead of the screen.
    Seconds(1.2);
    Escape();
    Seconds(0.6);
    EXPECT_FALSE(Shown(UIName::UISignIn)) << "with the claim gone Escape closes the screen";
}

TEST_F(Keys, APlayTimeRewardWhosePopUpClosesUnpaidStaysClaimable) {
    auto& data = DataManager::Instance();
    data.GetAllOnlineReward();
    data.playerData.curOnlineRewardTimer = 600;
    Manager().OpenUI(UIName::UISignIn);
    Frames(1);
    Tap(UIName::UISignIn, "OnlineRewards/TimeSlider/Reward1");
    ASSERT_TRUE(Shown(UIName::UISignIn, "UIReceive"));
    // State 1 is a reward that can be claimed and 2 one that has been paid. Opening the claim must
    // leave it at 1, or closing the screen now would lose the reward.
    EXPECT_EQ(data.allOnlineRewardInfo[0].state, 1) << "shown, not paid yet";
    Manager().CloseUI(UIName::UISignIn);  // the screen goes with its claim unanswered
    Manager().OpenUI(UIName::UISignIn);
    Frames(1);
    EXPECT_EQ(Player().coin, 0);
    EXPECT_EQ(data.allOnlineRewardInfo[0].state, 1);
    EXPECT_FALSE(Shown(UIName::UISignIn, "OnlineRewards/TimeSlider/Reward1/imgReceived"));
    Tap(UIName::UISignIn, "OnlineRewards/TimeSlider/Reward1");
    Tap(UIName::UISignIn, "UIReceive/BG/BtnGet");
    // Exactly 20: the claim that was shown and left unanswered earlier added nothing.
    EXPECT_EQ(Player().coin, 20);
    EXPECT_TRUE(Shown(UIName::UISignIn, "OnlineRewards/TimeSlider/Reward1/imgReceived"));
}

TEST_F(Keys, EnterOnTheShipsCashPopUpPaysWhatItShows) {
    Player().paypal = 1;
    Manager().OpenUI(UIName::UISpaceShipPaypal);
    Frames(1);
    // Read before the key is pressed, so the payment is compared with the amount the pop-up held.
    const float cash = Screen(UIName::UISpaceShipPaypal).GetComponent<UISpaceShipPaypal>()->BonusCash();
    // With a bonus of 0 the comparison below would hold even if Enter paid nothing.
    ASSERT_GT(cash, 0);
    Enter();
    EXPECT_FLOAT_EQ(Player().paypal, 1 + cash);
}

TEST_F(Keys, EscapeClosesTheExplanationAndTheRedeemFormBeforeTheirScreens) {
    Manager().OpenUI(UIName::UIWithdarwPaypal);
    Frames(1);
    Tap(UIName::UIWithdarwPaypal, "BG/btnExplain");
    ASSERT_TRUE(Shown(UIName::UIWithdarwPaypal, "goPanelExplain"));
    Escape();
    EXPECT_FALSE(Shown(UIName::UIWithdarwPaypal, "goPanelExplain"));
    EXPECT_TRUE(Shown(UIName::UIWithdarwPaypal));
    Tap(UIName::UIWithdarwPaypal, "BG/btnExplain");
    Enter();
    EXPECT_FALSE(Shown(UIName::UIWithdarwPaypal, "goPanelExplain"));
    EXPECT_TRUE(Shown(UIName::UIWithdarwPaypal));
    // With the explanation gone, the same key now reaches the screen itself, which needs a moment
    // to close.
    Escape();
    Seconds(0.5);
    EXPECT_FALSE(Shown(UIName::UIWithdarwPaypal));

    Manager().OpenUI(UIName::UIWithdarwCoin);
    Frames(1);
    // Opens the form directly with a made-up entry, so the test needs no country list and no
    // balance.
    Screen(UIName::UIWithdarwCoin).GetComponent<UIWithdarwCoin>()->ShowRedeem({"United States", "US", 5, 1000, 0, 0});
    Frames(1);
    ASSERT_TRUE(Shown(UIName::UIWithdarwCoin, "goREDEEM"));
    Escape();
    EXPECT_FALSE(Shown(UIName::UIWithdarwCoin, "goREDEEM"));
    EXPECT_TRUE(Shown(UIName::UIWithdarwCoin));
    Tap(UIName::UIWithdarwCoin, "BG/btnExplain");
    Escape();
    EXPECT_FALSE(Shown(UIName::UIWithdarwCoin, "PanelExplain"));
    EXPECT_TRUE(Shown(UIName::UIWithdarwCoin));
}

TEST_F(Keys, TheCashBonusTakesEscapeAsItsNoThanksOnceThatShowsAndPaysNothing) {
    Player().paypal = 10;
    Manager().OpenUI(UIName::UICashBonus);
    Frames(1);
    // One frame after opening, the "No, thanks" is not up yet and the press must do nothing.
    Escape();
    EXPECT_TRUE(Shown(UIName::UICashBonus)) << "the key waits for the \"No, thanks\"";
    Seconds(2.1);
    Escape();
    Seconds(0.5);
    EXPECT_FALSE(Shown(UIName::UICashBonus));
    EXPECT_EQ(Player().paypal, 10);
    // SetUp marks a reward ad as ready, so a count of 0 shows that the key did not ask for one.
    EXPECT_EQ(sdk_->CountOf("ShowRewardVideoAd"), 0);
}

TEST_F(Keys, TheNoNetworkDialogTriesAgainOnBothKeysAndOfflineEscapeReachesThePauseBelow) {
    auto* board = board_->AddChild("Board")->AddComponent<BoardStandIn>();
    int retries = 0;
    // Offline, Enter brings the dialog back and Escape lets go of it to the board. Neither runs
    // the retry callback, so retries is still 0 after both.
    engine::Application::SetNetworkOverride(false);
    Manager().OpenUINoNetwork([&] { ++retries; });
    Frames(1);
    Enter();
    EXPECT_TRUE(Shown(UIName::UINoNetwork)) << "still offline: tried again and shown again";
    Escape();
    EXPECT_FALSE(Shown(UIName::UINoNetwork));
    EXPECT_EQ(board->escapes, 1) << "the key went on to the board, which pauses";
    EXPECT_EQ(retries, 0);

    Manager().OpenUINoNetwork([&] { ++retries; });
    Frames(1);
    // Back online before the key is pressed: now Escape retries as Enter does, and the board gets
    // nothing.
    engine::Application::SetNetworkOverride(true);
    Escape();
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(Shown(UIName::UINoNetwork));
    Manager().OpenUINoNetwork([&] { ++retries; });
    Frames(1);
    Enter();
    EXPECT_EQ(retries, 2);
    // Still the single press from the offline part; the two online keys were used up by the
    // dialog.
    EXPECT_EQ(board->escapes, 1);
}

TEST_F(Keys, EnterSpinsTheWheelAndClaimsItsPrize) {
    Player().truntableTimes = 1;
    Manager().OpenUI(UIName::UITurntable);
    Frames(1);
    Enter();
    // The spin is paid for as soon as the wheel starts, before the prize is known.
    EXPECT_EQ(Player().truntableTimes, 0);
    Seconds(3.5);
    // The prize can be coins or a prop, each with its own pop-up. Which one it was is kept here,
    // because that pop-up is gone by the time it is checked again.
    const bool coins = Manager().GetUIActive(UIName::UITurntableGift);
    ASSERT_TRUE(coins || Manager().GetUIActive(UIName::UITurntableProp));
    // The prize lands in one of these four counts, so their sum grows whichever it is.
    const auto before = Player().coin + Player().returnNum + Player().promptNum + Player().refreshNum;
    Enter();
    Seconds(1);
    EXPECT_GT(Player().coin + Player().returnNum + Player().promptNum + Player().refreshNum, before);
    EXPECT_FALSE(Manager().GetUIActive(coins ? UIName::UITurntableGift : UIName::UITurntableProp));
    EXPECT_TRUE(Manager().GetUIActive(UIName::UITurntable)) << "the prize's key stayed on its pop-up";
}

// Every pop-up and each panel inside it answers both keys, and Enter buys and cashes out
// nothing for a player who could afford anything.
class EveryPopUp : public Keys, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryPopUp, AnswersBothKeysAndEnterSpendsNothing) {
    // With plenty of everything, a purchase or cash-out pressed by Enter would not be turned down
    // for lack of funds, so the zero counts at the end mean something.
    Player().coin = 1000000;
    Player().paypal = 1000;
    Player().level = Player().realLv = 100;
    Player().gameDays = 100;
    Player().AdViewsPaypal = 1000;
    Player().isFinishOffers = true;
    const std::string name = GetParam();
    Manager().OpenUI(name);
    Seconds(2.5);  // delayed buttons show
    ASSERT_TRUE(Manager().GetUIActive(name));
    std::vector<PanelKeys*> found;
    Screen(name).GetComponentsInChildren(found, true);
    ASSERT_FALSE(found.empty());
    // The panels inside first, the pop-up's own last; a press may close or destroy them.
    std::vector<engine::Ref<PanelKeys>> panels;
    for (auto it = found.rbegin(); it != found.rend(); ++it) panels.push_back((*it)->SelfRef<PanelKeys>());
    engine::Node* screen = &Screen(name);
    for (auto& ref : panels) {
        PanelKeys* panel = ref.Get();
        // A press may have closed the pop-up or destroyed the panel. The panels left belong to the
        // same pop-up, so the loop ends instead of skipping one.
        if (!panel || !Manager().GetUIActive(name)) break;
        SCOPED_TRACE(panel->GetNode().Path());
        // Inner panels start hidden, so each is shown by hand without going through the button
        // that normally opens it.
        panel->GetNode().SetActive(true);
        Frames(1);
        EXPECT_EQ(PanelKeys::TopPanel(*screen), panel);
        EXPECT_NE(panel->EscapeTarget(), nullptr);
        EXPECT_NE(panel->EnterTarget(), nullptr);
        Enter();
        Seconds(1);
        // An inner panel left open would stay on top and take the keys meant for the next one. The
        // screen's own node is left alone.
        if (ref && &ref->GetNode() != screen) ref->GetNode().SetActive(false);
    }
    EXPECT_EQ(sdk_->CountOf("Pay"), 0);
    EXPECT_EQ(sdk_->CountOf("CashOut"), 0);
    EXPECT_EQ(sdk_->CountOf("PostCashOut"), 0);
    // At least, not equal: Enter may claim a reward and add to the balance, but it must not lower
    // it.
    EXPECT_GE(Player().coin, 1000000);
    EXPECT_GE(Player().paypal, 1000);
}

// The names are written out, so a new pop-up has to be added here to have its keys pressed; the
// declaration test above finds its template by itself. Home is left out, as it has no Escape
// target.
INSTANTIATE_TEST_SUITE_P(Templates, EveryPopUp,
                         ::testing::Values("UICashBonus", "UICoinBonus", "UIDailyTask", "UIFeedback", "UILevelFailde",
                                           "UILevelUpTip", "UINoAds", "UINoNetwork", "UINotice", "UIOffers", "UIPause",
                                           "UIPropTips", "UIRate", "UISetting", "UISignIn", "UISkin",
                                           "UISpaceShipCoin", "UISpaceShipPaypal", "UITryOutSkin", "UITurntable",
                                           "UITurntableGift", "UITurntableProp", "UIWithdarwCoin", "UIWithdarwPaypal",
                                           "UIWithdrawalRecord"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace screentest
