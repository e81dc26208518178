/*
 * Builds a developer screen of buttons where each click runs one SDK or server call and logs the
 * request and its answer. A Build call creates the canvas, attaches the component, asks for the
 * list of operations and lays out a button for each. A click writes a line starting with "> " and
 * makes the call; answers come back through the listener it passed and write lines starting with
 * "< ". Update runs the queued callbacks, so a scene that stops updating stops showing queued
 * answers. The log lines and the reward and coin totals are the state these handlers share, and
 * Write is the one place that puts them on screen.
 */
#include "sdk/desktop/DesktopSdkDemo.h"

#include <functional>

#include <fmt/format.h>

#include "engine/MainThreadQueue.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/gfx/ProceduralSprite.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiKit.h"
#include "sdk/CustomEventName.h"
#include "sdk/VoreloApp.h"

namespace VoreloSDK {
namespace {

using engine::Color;
using engine::FontWeight;
using engine::Node;
using engine::TextAnchor;

using namespace engine::ui;

constexpr size_t kLogLines = 8;

std::string Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

// The early update order lets answers waiting in the queue run before components with a later
// order update in the same frame.
DesktopSdkDemo::DesktopSdkDemo() { SetUpdateOrder(engine::UpdateOrder::First); }

DesktopSdkDemo& DesktopSdkDemo::Build(engine::Scene& scene, Kind kind) {
    bool server = kind == Kind::Server;
    // The choice of list is passed as a function because both lists capture the component, which
    // does not exist until the other overload has created it. The flag is captured by value.
    return Build(scene, server ? "SDK server" : "Desktop SDK",
                 [server](DesktopSdkDemo& demo) { return server ? demo.ServerOperations() : demo.SdkOperations(); });
}

DesktopSdkDemo& DesktopSdkDemo::Build(engine::Scene& scene, const std::string& title,
                                      const std::function<std::vector<Operation>(DesktopSdkDemo&)>& operations) {
    Node* canvas = scene.CreateNode(NodeName);
    // Anchors from corner to corner stretch the canvas node over its whole parent.
    canvas->rect.anchorMin = {0, 0};
    canvas->rect.anchorMax = {1, 1};
    canvas->AddComponent<engine::Canvas>();
    Fill(*Stretched(*canvas, "Background"), Palette::Background);
    auto* demo = canvas->AddComponent<DesktopSdkDemo>();
    Label(*Box(*canvas, "Title", 20, 16, 680, 56), title, 38, Palette::Ink, FontWeight::Regular,
          TextAnchor::MiddleCenter);
    // The operations are requested while the three text pointers are still null. A Write made at
    // this point is stored in lines_ but not drawn; the log picks it up at the next Write, since
    // it is rebuilt from the stored lines.
    demo->BuildButtons(*canvas, operations(*demo));
    demo->rewardsText_ = Label(*Box(*canvas, "Rewards", 20, 950, 680, 36), "Rewards: 0  Coins: 0", 24, Palette::Ink,
                               FontWeight::Regular, TextAnchor::MiddleLeft);
    demo->last_ = Label(*Box(*canvas, "Last", 20, 986, 680, 36), "", 22, Palette::Ink, FontWeight::Regular,
                        TextAnchor::MiddleLeft);
    auto* log = Label(*Box(*canvas, "Log", 20, 1026, 680, 190), "", 18, {0.4f, 0.37f, 0.55f, 1}, FontWeight::Regular,
                      TextAnchor::UpperLeft);
    demo->log_ = log;
    return *demo;
}

// The SDK hands over callbacks only; five a frame, as the screen manager takes them.
void DesktopSdkDemo::Update() { engine::MainThreadQueue::Current()->RunCallbacks(5); }

// Every line is kept for Lines(), and only the display is cut to the newest few. The text widgets
// are checked for null because a line can arrive before Build has made them.
void DesktopSdkDemo::Write(std::string line) {
    lines_.push_back(line);
    if (last_) last_->SetText(line);
    if (log_) {
        std::string text;
        size_t first = lines_.size() > kLogLines ? lines_.size() - kLogLines : 0;
        for (size_t i = first; i < lines_.size(); ++i) text += lines_[i] + "\n";
        log_->SetText(text);
    }
    // The totals are redrawn only here, so a handler has to change rewards_ or coins_ before it
    // calls Write, or the screen shows the old number until the next line.
    if (rewardsText_) rewardsText_->SetText(fmt::format("Rewards: {}  Coins: {}", rewards_, coins_));
}

// Counts one reward per call whatever the revenue is; the amount only goes into the log line.
void DesktopSdkDemo::Reward(double revenue) {
    ++rewards_;
    Write(fmt::format("< onReward {}", revenue));
}

// The handlers run on later clicks, long after this method has returned, so they capture its
// locals by value and reach the component through this. The component must therefore outlive its
// buttons and any listener still waiting for an answer.
std::vector<DesktopSdkDemo::Operation> DesktopSdkDemo::SdkOperations() {
    using S = const std::string&;
    const std::string rewarded = CustomEventName::ClickLevelUp;
    const std::string interstitial = CustomEventName::InterstitialLevelUP;
    // Makes a new listener at each call, so every advert shown gets its own, carrying the
    // placement name for the log line.
    auto closed = [this](std::string what) { return OnIntersListener::Create([this, what] { Write("< onClosed " + what); }); };
    return {
        {"RewardAdIsReady", [=, this] { Write("> RewardAdIsReady " + Bool(VoreloApp::RewardAdIsReady(rewarded))); }},
        {"ShowRewardVideoAd", [=, this] {
             // The request is logged before the call is made, so its line precedes the answer even
             // if the answer were to come during the call. The other operations that take a
             // listener keep the same order.
             Write("> ShowRewardVideoAd " + rewarded);
             VoreloApp::ShowRewardVideoAd(rewarded, OnRewardListener::Create([this](double r) { Reward(r); }));
         }},
        {"InterstitialIsReady", [=, this] { Write("> InterstitialIsReady " + Bool(VoreloApp::InterstitialIsReady(interstitial))); }},
        {"ShowInterstitialAd", [=, this] {
             Write("> ShowInterstitialAd " + interstitial);
             VoreloApp::ShowInterstitialAd(interstitial, closed(interstitial));
         }},
        {"ShowInterstitialSafeAd", [=, this] {
             Write("> ShowInterstitialSafeAd " + interstitial);
             VoreloApp::ShowInterstitialSafeAd(interstitial, closed(interstitial));
         }},
        {"LoadOpenAd", [this] { Write("> LoadOpenAd"); VoreloApp::LoadOpenAd(); }},
        {"ShowOpenAd", [this] { Write("> ShowOpenAd"); VoreloApp::ShowOpenAd(); }},
        {"CreateBanner", [this] { Write("> CreateBanner 320 50"); VoreloApp::CreateBanner(320, 50, false, 10, 0); }},
        {"ClearBanner", [this] { Write("> ClearBanner"); VoreloApp::ClearBanner(); }},
        {"showMediationDebugger", [this] { Write("> showMediationDebugger"); VoreloApp::showMediationDebugger(); }},
        {"CustomEvent", [this] { Write("> CustomEvent OpenMain 1"); VoreloApp::CustomEvent(CustomEventName::OpenMain, "1"); }},
        {"LevelEnter", [this] { Write("> LevelEnter 7 true"); VoreloApp::LevelEnter("7", true); }},
        {"LevelPass", [this] { Write("> LevelPass L12"); VoreloApp::LevelPass("L12"); }},
        {"Cashout", [this] {
             Write("> Cashout US 1.00 for 10000 coins");
             VoreloApp::Cashout(CashOutData{"United States", "US", 1.0, 10000, 1, 5}, 12000, 3, 5, 1.0,
                                CashoutCallbackListener::Create([this](bool ok) { Write("< Cashout " + Bool(ok)); }));
         }},
        {"GetGoldCashOut", [this] {
             Write("> GetGoldCashOut");
             VoreloApp::GetGoldCashOut(GetGoldCashOutListener::Create([this](const std::vector<CashOutData>& list) {
                 Write(fmt::format("< GetGoldCashOut {} options", list.size()));
             }));
         }},
        {"PostCashOut", [this] { Write("> PostCashOut"); VoreloApp::PostCashOut("", "", "", CashoutType::Paypal, 1.0); }},
        {"Pay", [this] {
             // The order is built inside the click handler, so each click asks for an order number
             // again instead of reusing one from when the buttons were made.
             Order order("com.kelvra.morvanta.noads", VoreloApp::GenerateOrderNo(), "", VoreloApp::GetAndroidId(), "");
             Write("> Pay " + order.productId);
             VoreloApp::Pay(order, OnPayListener::Create([this](S, S product) { Write("< onPayed " + product); },
                                                         [this](int code, S message) {
                                                             Write(fmt::format("< onError {} {}", code, message));
                                                         }));
         }},
        {"GetPurchased", [this] {
             Write("> GetPurchased (never answers)");
             VoreloApp::GetPurchased("com.kelvra.morvanta.noads", OnGetPurchasedListener::Create([this](bool b) {
                                         Write("< GetPurchased " + Bool(b));
                                     }));
         }},
        {"CanPay", [this] { Write("> CanPay " + Bool(VoreloApp::CanPay())); }},
        {"ShowOfferwallIronsource", [this] {
             Write("> ShowOfferwall Ironsource");
             VoreloApp::ShowOfferwall(OfferWallType::Ironsource, OnOfferwallListener::Create([this] { Write("< Offerwall closed"); }));
         }},
        {"ShowOfferwallTapjoy", [this] {
             Write("> ShowOfferwall Tapjoy");
             VoreloApp::ShowOfferwall(OfferWallType::Tapjoy, OnOfferwallListener::Create([this] { Write("< Offerwall closed"); }));
         }},
        {"GetOfferwall", [this] {
             // One click makes two requests, one per offerwall type, and each answer logs its own
             // line. Closing an offerwall adds no coins here; they are added by these answers.
             Write("> GetOfferwall both");
             for (auto type : {OfferWallType::Ironsource, OfferWallType::Tapjoy})
                 VoreloApp::GetOfferwall(type, OnGetOfferwallListener::Create([this](int credits) {
                                             // Added before Write so that the same line refreshes
                                             // the coin total. An answer of 0 is still logged and
                                             // leaves the total as it was.
                                             coins_ += credits;
                                             Write(fmt::format("< onCredited {}", credits));
                                         }));
         }},
        {"Login", [this] {
             Write("> Login");
             VoreloApp::Login(true, OnLoginListener::Create([this](int c, S) { Write(fmt::format("< onSuccess {}", c)); },
                                                             [this](int c, S m) { Write(fmt::format("< onFail {} {}", c, m)); }));
         }},
        {"GuestLogin", [this] {
             Write("> GuestLogin");
             VoreloApp::GuestLogin(OnLoginListener::Create([this](int c, S) { Write(fmt::format("< onSuccess {}", c)); },
                                                           [this](int c, S m) { Write(fmt::format("< onFail {} {}", c, m)); }));
         }},
        {"CheckLogin", [this] { Write("> CheckLogin " + Bool(VoreloApp::CheckLogin())); }},
        {"Logout", [this] { Write("> Logout"); VoreloApp::Logout(); }},
        {"GetInitState", [this] {
             Write("> GetInitState");
             VoreloApp::GetInitState(SDKCallbackListener::Create([this](S adid, bool organic, S network, S) {
                 // Only the first eight characters of the id are logged. substr from position 0 is
                 // valid for a shorter or empty id too, which is then logged whole.
                 Write(fmt::format("< init {} organic={} {}", adid.substr(0, 8), Bool(organic), network));
             }));
         }},
        {"InitAds", [this] { Write("> InitAds"); VoreloApp::InitAds(); }},
        {"InitByIS", [this] {
             Write("> InitByIS");
             VoreloApp::InitByIS(VoreloConfigIS(), SDKCallbackListener::Create([this](S, bool organic, S, S) {
                                     Write("< init organic=" + Bool(organic));
                                 }));
         }},
        {"GetGoogleAdid", [this] {
             Write("> GetGoogleAdid");
             VoreloApp::GetGoogleAdid(GetStringListener::Create([this](S id) { Write("< adid " + id.substr(0, 8)); }));
         }},
        {"GetAdjustIdFromLocal", [this] { Write("> GetAdjustIdFromLocal " + VoreloApp::GetAdjustIdFromLocal().substr(0, 8)); }},
        {"GetAndroidId", [this] { Write("> GetAndroidId " + VoreloApp::GetAndroidId().substr(0, 8)); }},
        {"GetLocale", [this] { Write("> GetLocale " + VoreloApp::GetLocale()); }},
        {"GetCurTime", [this] { Write(fmt::format("> GetCurTime {}", VoreloApp::GetCurTime())); }},
        {"GenerateOrderNo", [this] { Write("> GenerateOrderNo " + VoreloApp::GenerateOrderNo()); }},
        {"Vibrator", [this] { Write("> Vibrator 100 20"); VoreloApp::Vibrator({100, 20}); }},
        {"AppReview", [this] { Write("> AppReview"); VoreloApp::AppReview(); }},
    };
}

// Only empty player fields are filled, so a player already set up keeps their own values. The demo
// values go into the shared user data and are not taken back when the scene ends.
std::vector<DesktopSdkDemo::Operation> DesktopSdkDemo::ServerOperations() {
    // The leaderboard operations send nothing without a player: the scene plays one.
    if (VoreloApp::userdata().uid.empty()) VoreloApp::userdata().uid = "demo-" + VoreloApp::GetAndroidId().substr(0, 8);
    if (VoreloApp::userdata().nickname.empty()) VoreloApp::userdata().nickname = "Demo player";
    if (VoreloApp::userdata().country.empty()) VoreloApp::userdata().country = VoreloApp::GetLocale();
    // Details first, then the summary, which "Last" keeps showing for the script.
    auto board = [this](std::string what) {
        return [this, what](const PMData& data) {
            // At most three rows are printed, while the summary gives the full count: ten rows
            // make three detail lines and "rows=10". With the request line that is five lines, so
            // a whole exchange fits in the eight visible ones.
            for (size_t i = 0; i < data.list.size() && i < 3; ++i)
                Write(fmt::format("  {}. {} {}", data.list[i]->pm, data.list[i]->nickname.value_or("?"), data.list[i]->ceng));
            Write(fmt::format("< {} status={} code={} rows={}{}", what, data.status, data.code, data.list.size(),
                              data.myRank ? fmt::format(" mine={}", data.myRank->pm) : std::string{}));
        };
    };
    // Returns a handler that owns a copy of the operation's name, so it can be used after this
    // method has returned. The message is appended with a leading space only when there is one.
    auto result = [this](std::string what) {
        return [this, what](const DataResult& r) {
            Write(fmt::format("< {} status={} code={}{}", what, r.status, r.code, r.msg.empty() ? "" : " " + r.msg));
        };
    };
    return {
        {"GetServerTime", [this] {
             Write("> GetServerTime");
             VoreloApp::GetServerTime([this](const DateResult& r) {
                 Write(fmt::format("  time={} dend={} wend={} mend={}", r.cursertime, r.day_end, r.week_end, r.month_end));
                 Write(fmt::format("< GetServerTime status={} code={}", r.status, r.code));
             });
         }},
        {"UploadPM", [this, result] {
             // Counted up before use, so successive clicks send 100, 200, 300 and each upload
             // beats the previous one. The count belongs to the component and starts again with a
             // new scene.
             uploads_ += 1;
             std::int64_t score = 100 * uploads_;
             Write(fmt::format("> UploadPM 1 {}", score));
             VoreloApp::UploadPM(1, score, result("UploadPM"));
         }},
        {"GetPM", [this, board] { Write("> GetPM 1"); VoreloApp::GetPM(1, board("GetPM"), "", "", true); }},
        {"GetPMHist", [this, board] {
             Write("> GetPMHist 1");
             VoreloApp::GetPMHist(1, VoreloApp::day_end_last(), board("GetPMHist"));
         }},
        {"Feedback", [this, result] {
             Write("> Feedback");
             VoreloApp::Feedback(VoreloApp::GetAndroidId(), "Sent from the developer scene", result("Feedback"));
         }},
    };
}

// Fills the grid row by row in list order. Three columns of 224 with two gaps of 12 take exactly
// the 696 of the box. Thirteen rows reach 850 down, past the box's 810 but still above the
// "Rewards" line; a fourteenth would run into it, so 39 operations is the limit of this layout.
void DesktopSdkDemo::BuildButtons(Node& canvas, std::vector<Operation> operations) {
    const Look look{KitSprite("Image/UI/btn_purple", engine::ProceduralSprite::RoundedRect(16)), Palette::White};
    Node* grid = Box(canvas, "Buttons", 12, 84, 696, 810);
    constexpr int columns = 3;
    constexpr float w = 224, h = 58, gapX = 12, gapY = 8;
    for (size_t i = 0; i < operations.size(); ++i) {
        // The remainder gives the column and the quotient the row: operation 4 lands in column 1,
        // row 1, at x 236 and y 66.
        float x = static_cast<float>(i % columns) * (w + gapX);
        float y = static_cast<float>(i / columns) * (h + gapY);
        // The node name is built from the operation's name, so names must differ within a list for
        // a script to reach each button, and renaming an operation breaks scripts that press it.
        Node* n = Box(*grid, std::string("btn") + operations[i].name, x, y, w, h);
        Picture(*n, look);
        n->AddComponent<engine::Button>()->onClick().AddListener(operations[i].run);
        Node* text = Stretched(*n, "Text");
        // On a stretched node the size is relative to the parent, so this leaves the label 8
        // narrower than the button.
        text->rect.sizeDelta = {-8, 0};
        // The longest names ("showMediationDebugger") take a smaller size rather than lose their ends.
        const std::string& name = operations[i].name;
        // A name of 19 characters, such as "InterstitialIsReady", still gets size 17; from 20 on
        // it is 14.
        Label(*text, name, name.size() > 19 ? 14.0f : 17.0f, Palette::White, FontWeight::Regular, TextAnchor::MiddleCenter);
    }
}

}  // namespace VoreloSDK
