/*
 * Draws the SDK's panels, banner and view shake as nodes under one canvas. Present is the way in
 * for panels: it rebuilds the node tree when the kind changes, then refreshes the countdown and
 * close button, then tells the host through presented. Buttons only call the SDK; a panel is taken
 * down when a later Present brings another kind. The shake is separate: Shake records rest
 * positions, Update moves nodes around them and StopShake puts them back. Nodes are held through
 * refs that are tested before use, while countdown_ is a raw pointer that must be cleared along
 * with its panel.
 */
#include "sdk/desktop/DesktopWidgetOverlay.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/gfx/ProceduralSprite.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CoverWindow.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UiKit.h"
#include "sdk/desktop/DesktopSdk.h"

namespace VoreloSDK {
namespace {

using engine::Color;
using engine::FontWeight;
using engine::Node;
using engine::TextAnchor;

using namespace engine::ui;

// A kit picture tinted `color`, or a plain fill when no picture is named.
engine::Image* Fill(Node& n, Color color, const std::string& kit = "", engine::ImageType type = engine::ImageType::Sliced) {
    if (kit.empty()) return engine::ui::Fill(n, color);
    return Picture(n, {KitSprite(kit, engine::ProceduralSprite::RoundedRect(24)), color}, type);
}

engine::Button* MakeButton(Node& parent, const std::string& name, float x, float y, float w, float h,
                           const std::string& kit, Color fallback, const std::string& caption,
                           std::function<void()> onClick) {
    const Look look = KitLook(kit, engine::ProceduralSprite::RoundedRect(24), fallback);
    auto* button = TextButton(parent, name, x, y, w, h, look, caption, 28);
    button->onClick().AddListener(std::move(onClick));
    return button;
}

// Behind a panel, over the whole window (beyond the stage in a wide one).
Node* Veil(Node& root, const char* name) {
    Node* veil = Stretched(root, name);
    veil->AddComponent<engine::CoverWindow>();
    return veil;
}

// Type 0 has its own title; every other value gets the second one.
const char* OfferwallName(int type) { return type == 0 ? "Ironsource offers" : "Tapjoy offers"; }

}  // namespace

// The host is a top-level node: its canvas is laid out and raycast like the game's.
DesktopWidgetOverlay::DesktopWidgetOverlay(Node& host, DesktopSdk& sdk) : canvas_(host), sdk_(sdk) {
    canvas_.rect.anchorMin = {0, 0};
    canvas_.rect.anchorMax = {1, 1};
    // A host that already has a canvas keeps it, so a second one is not added.
    if (!canvas_.GetComponent<engine::Canvas>()) canvas_.AddComponent<engine::Canvas>();
    // The strip the banner takes: 320 x 50 reference pixels centred on the bottom edge.
    Node* banner = canvas_.AddChild("Banner");
    // Anchor and pivot are both the middle of the bottom edge, so when SetBanner changes the size
    // the strip grows upwards and equally to both sides.
    banner->rect.anchorMin = banner->rect.anchorMax = {0.5f, 0};
    banner->rect.pivot = {0.5f, 0};
    banner->rect.sizeDelta = {320, 50};
    Fill(*banner, {0.16f, 0.14f, 0.26f, 1});
    Label(*Stretched(*banner, "Text"), "Advertisement  320 x 50", 20, Palette::Gold, FontWeight::Regular,
          TextAnchor::MiddleCenter);
    // The strip stays hidden until SetBanner reports it visible.
    banner->SetActive(false);
    banner_ = banner->Ref();
}

void DesktopWidgetOverlay::Present(const DesktopPanel& panel) {
    // An offerwall is rebuilt on each Present because its rows depend on which offers are
    // completed. The other kinds keep their nodes while the kind stays the same, and only what
    // Refresh touches follows the panel.
    if (panel.kind != shownKind_ || (panel.kind == PanelKind::Offerwall && panel_)) Rebuild(panel);
    Refresh(panel);
    if (presented) presented();
}

void DesktopWidgetOverlay::Rebuild(const DesktopPanel& panel) {
    // The old panel gives up the name "Panel" so that a lookup by path reaches its successor while
    // the old one still waits to be removed.
    if (Node* old = panel_.Get()) {
        // A button of the old panel may be the one running now: hide it at once, remove it later.
        old->SetName("PanelClosed");
        old->SetActive(false);
        old->Destroy();
    }
    panel_ = {};
    // This pointer leads into the old panel, so it is cleared before the early return for None;
    // Refresh runs next and would otherwise write to a label that is going away.
    countdown_ = nullptr;
    closeButton_ = {};
    shownKind_ = panel.kind;
    if (panel.kind == PanelKind::None) return;
    Node* root = Stretched(canvas_, "Panel");
    panel_ = root->Ref();
    switch (panel.kind) {
        case PanelKind::RewardedVideo:
        case PanelKind::Interstitial:
        case PanelKind::OpenAd: BuildAdvert(*root, panel); break;
        case PanelKind::Purchase:
        case PanelKind::CashOut:
        case PanelKind::MediationDebugger: BuildDialog(*root, panel); break;
        case PanelKind::Offerwall: BuildOfferwall(*root, panel); break;
        case PanelKind::Rating: BuildRating(*root); break;
        case PanelKind::None: break;
    }
}

engine::Button* DesktopWidgetOverlay::CloseControl() const {
    Node* root = panel_.Get();
    if (!root) return nullptr;
    // Adverts and the offerwall have their close button directly under the panel, the dialogs
    // inside the card. Cancel and refuse come last, for the purchase and cash-out cards, which
    // have no btnClose.
    for (const char* name : {"btnClose", "Card/btnClose", "Card/btnCancel", "Card/btnRefuse"}) {
        Node* n = root->Find(name);
        // An interstitial's button is inactive during its wait, so the search passes over it and
        // ends with nullptr.
        if (n && n->ActiveInHierarchy())
            if (auto* button = n->GetComponent<engine::Button>()) return button;
    }
    return nullptr;
}

void DesktopWidgetOverlay::Refresh(const DesktopPanel& panel) {
    // Rounding up keeps the count honest: 4.2 shows 5 and 0.1 still shows 1, so the reward text
    // and the interstitial's close button come only when no time is left.
    int seconds = static_cast<int>(std::ceil(panel.secondsLeft));
    // Only BuildAdvert sets the label, so the other panels skip this.
    if (countdown_) {
        if (panel.kind == PanelKind::RewardedVideo)
            countdown_->SetText(seconds > 0 ? fmt::format("Reward in {} s", seconds) : "Reward earned!");
        else
            countdown_->SetText(seconds > 0 ? fmt::format("Close in {} s", seconds) : "");
    }
    // An interstitial's close button appears once its wait is over; a rewarded one is always there.
    if (Node* close = closeButton_.Get())
        close->SetActive(panel.kind == PanelKind::RewardedVideo || seconds <= 0);
}

// An advert covers the game as a phone's does: opaque, with its own headline, picture,
// countdown and close control; the placement is a small caption for developers.
void DesktopWidgetOverlay::BuildAdvert(Node& root, const DesktopPanel& panel) {
    Fill(*Veil(root, "Backdrop"), {0.09f, 0.10f, 0.20f, 1});
    Node* art = Box(root, "Art", 0, 150, 720, 760);
    Picture(*art, {KitSprite("Image/Skins/0/bg", engine::ProceduralSprite::RoundedRect(8)), Palette::White},
            engine::ImageType::Simple);
    Node* tiles = Box(*art, "Tiles", 150, 170, 420, 420);
    for (int i = 0; i < 9; ++i) {
        // The remainder gives the column and the quotient the row: tile 5 lies at x 280, y 140. A
        // step of 140 with tiles of 128 leaves gaps of 12.
        const float x = float(i % 3) * 140, y = float(i / 3) * 140;
        Node* tile = Box(*tiles, fmt::format("Tile{}", i + 1), x, y, 128, 128);
        // Steps of four, wrapped at fifteen, give nine different pictures: 1, 5, 9, 13, 2, 6, 10,
        // 14 and 3.
        Picture(*tile, {KitSprite(fmt::format("Image/Skins/0/cube_{}", 1 + (i * 4) % 15),
                                  engine::ProceduralSprite::RoundedRect(20)),
                        Palette::White});
    }
    Node* ad = Box(root, "AdBadge", 32, 48, 64, 40);
    Fill(*ad, Palette::Gold, "Image/UI/badge");
    Label(*Stretched(*ad, "Text"), "Ad", 24, Palette::White, FontWeight::Bold, TextAnchor::MiddleCenter);
    // The label starts empty, and the Refresh that follows Rebuild in the same Present writes its
    // first text.
    countdown_ = Label(*Box(root, "Countdown", 110, 48, 380, 40), "", 28, Palette::White, FontWeight::Bold,
                       TextAnchor::MiddleLeft);
    Label(*Box(root, "Title", 40, 940, 640, 64), "Tile Garden Deluxe", 48, Palette::White, FontWeight::Bold,
          TextAnchor::MiddleCenter);
    Label(*Box(root, "Body", 40, 1010, 640, 44), "Match three. Relax. Play free!", 28, Palette::Gold,
          FontWeight::Regular, TextAnchor::MiddleCenter);
    // A press does nothing, as the handler is empty.
    MakeButton(root, "btnInstall", 210, 1080, 300, 84, "Image/UI/btn_green", Palette::Green, "Install", [] {});
    // Rebuild sends three kinds here, so the last branch is OpenAd.
    const char* kind = panel.kind == PanelKind::RewardedVideo ? "rewarded video"
                       : panel.kind == PanelKind::Interstitial ? "interstitial"
                                                               : "app-open advert";
    Label(*Box(root, "Placement", 40, 1180, 640, 30), fmt::format("desktop SDK {}: {}", kind, panel.placement), 18,
          Palette::Grey, FontWeight::Regular, TextAnchor::MiddleCenter);
    Node* closeNode = Box(root, "btnClose", 612, 28, 80, 80);
    Picture(*closeNode, {KitSprite("Image/UI/btn_round_grey", engine::ProceduralSprite::Disc(40)), Palette::Grey},
            engine::ImageType::Simple);
    Node* cross = Box(*closeNode, "Icon", 18, 16, 44, 44);
    Picture(*cross, {KitSprite("Image/Icon/close", engine::ProceduralSprite::RoundedRect(6)), Palette::White},
            engine::ImageType::Simple);
    // The cross lies over the button's node and must not take the press, which belongs to
    // closeNode.
    cross->GetComponent<engine::Image>()->raycastTarget = false;
    closeNode->AddComponent<engine::Button>()->onClick().AddListener([this] { sdk_.ClosePanel(); });
    // Refresh uses this ref to show or hide the button; the other panels leave it empty, so their
    // close buttons are not touched.
    closeButton_ = closeNode->Ref();
}

void DesktopWidgetOverlay::BuildDialog(Node& root, const DesktopPanel& panel) {
    Fill(*Veil(root, "Shade"), Palette::Dim);
    Node* card = Box(root, "Card", 60, 400, 600, 480);
    Fill(*card, Palette::White, "Image/UI/panel");
    std::string title, body;
    // The last branch is the mediation debugger, the only other kind Rebuild sends here. The same
    // three cases choose the buttons below.
    if (panel.kind == PanelKind::Purchase) {
        title = "Store";
        body = fmt::format("Buy \"{}\"?\nA test purchase: nothing is charged.", panel.productId);
    } else if (panel.kind == PanelKind::CashOut) {
        title = "Cash-out request";
        // An amount of 2.5 with 1200 gold reads "$2.50 for 1200 coins"; without gold the line ends
        // after the amount.
        body = fmt::format("{}\n${:.2f}{}", panel.country.empty() ? "PayPal" : panel.country, panel.amount,
                           panel.gold > 0 ? fmt::format(" for {} coins", panel.gold) : "");
    } else {
        title = "Mediation debugger";
        body = panel.text;
    }
    Label(*Box(*card, "Title", 20, 30, 560, 60), title, 38, Palette::Ink, FontWeight::Bold, TextAnchor::MiddleCenter);
    auto* text = Label(*Box(*card, "Body", 30, 100, 540, 240), body, 26, Palette::Ink, FontWeight::Regular,
                       TextAnchor::MiddleCenter);
    // Product names and debugger text vary in length, so the body wraps within its 540 width.
    text->MutableSettings().horizontalOverflow = engine::HorizontalOverflow::Wrap;
    if (panel.kind == PanelKind::Purchase) {
        // Two buttons of 240 at 40 and 320 leave 40 at each side of the 600 card and 40 between
        // them.
        MakeButton(*card, "btnBuy", 320, 370, 240, 80, "Image/UI/btn_green", Palette::Green, "Buy",
                   [this] { sdk_.Buy(); });
        MakeButton(*card, "btnCancel", 40, 370, 240, 80, "Image/UI/btn_grey", Palette::Grey, "Cancel",
                   [this] { sdk_.ClosePanel(); });
    } else if (panel.kind == PanelKind::CashOut) {
        MakeButton(*card, "btnAccept", 320, 370, 240, 80, "Image/UI/btn_green", Palette::Green, "Accept",
                   [this] { sdk_.DecideCashOut(true); });
        // Refusing is an answer to the request, not a mere close, and CloseControl finds this
        // button too.
        MakeButton(*card, "btnRefuse", 40, 370, 240, 80, "Image/UI/btn_red", Palette::Grey, "Refuse",
                   [this] { sdk_.DecideCashOut(false); });
    } else {
        MakeButton(*card, "btnClose", 180, 370, 240, 80, "Image/UI/btn_purple", Palette::Purple, "Close",
                   [this] { sdk_.ClosePanel(); });
    }
}

void DesktopWidgetOverlay::BuildOfferwall(Node& root, const DesktopPanel& panel) {
    Fill(*Veil(root, "Shade"), Palette::Shade);
    Label(*Box(root, "Title", 40, 100, 640, 60), OfferwallName(panel.offerwallType), 40, Palette::White,
          FontWeight::Bold, TextAnchor::MiddleCenter);
    Node* offers = Box(root, "Offers", 40, 200, 640, 800);
    // Rows are 130 high in steps of 150, so the third starts at 300. Five fit in the 800 of the
    // box, the fifth ending at 730.
    for (size_t i = 0; i < panel.offers.size(); ++i) {
        const auto& offer = panel.offers[i];
        Node* row = Box(*offers, fmt::format("Offer{}", i + 1), 0, static_cast<float>(i) * 150, 640, 130);
        Fill(*row, Palette::White, "Image/UI/card");
        Label(*Box(*row, "Title", 24, 14, 400, 56), offer.title, 26, Palette::Ink, FontWeight::Bold,
              TextAnchor::MiddleLeft);
        Label(*Box(*row, "Coins", 24, 70, 400, 44), fmt::format("+{} coins", offer.coins), 24,
              {0.85f, 0.6f, 0.1f, 1}, FontWeight::Bold, TextAnchor::MiddleLeft);
        // The completed list may be shorter than the offers; a row without a flag counts as not
        // done.
        bool done = i < panel.completed.size() && panel.completed[i];
        // The handler keeps its own copy of i, which counts from 0 while the node names count from
        // 1: Offer1 completes offer 0.
        auto* button = MakeButton(*row, "btnDo", 440, 30, 176, 70, done ? "Image/UI/btn_grey" : "Image/UI/btn_green",
                                  done ? Palette::Grey : Palette::Green, done ? "Done" : "Do it", [this,
                                      i] { sdk_.CompleteOffer(i); });
        button->SetInteractable(!done);
    }
    MakeButton(root, "btnClose", 520, 40, 160, 64, "Image/UI/btn_grey", Palette::Grey, "Close",
               [this] { sdk_.ClosePanel(); });
}

void DesktopWidgetOverlay::BuildRating(Node& root) {
    Fill(*Veil(root, "Shade"), Palette::Dim);
    Node* card = Box(root, "Card", 60, 420, 600, 420);
    Fill(*card, Palette::White, "Image/UI/panel");
    Label(*Box(*card, "Title", 20, 30, 560, 60), "Rate Morvanta", 38, Palette::Ink, FontWeight::Bold,
          TextAnchor::MiddleCenter);
    Label(*Box(*card, "Body", 20, 100, 560, 50), "The store's review, as the desktop shows it", 24, Palette::Ink,
          FontWeight::Regular, TextAnchor::MiddleCenter);
    Node* stars = Box(*card, "Stars", 40, 170, 520, 100);
    // Five stars of 96 in steps of 104 take 512 of the 520 available. Each handler copies its
    // star, so the SDK is given 1 to 5.
    for (int star = 1; star <= 5; ++star) {
        Node* n = Box(*stars, fmt::format("btnStar{}", star), static_cast<float>(star - 1) * 104, 0, 96, 96);
        Fill(*n, Palette::Gold, "Image/UI/star", engine::ImageType::Simple);
        n->AddComponent<engine::Button>()->onClick().AddListener([this, star] { sdk_.Rate(star); });
    }
    // White on the grey button did not read: the purple one, as the other dialogs' Close.
    MakeButton(*card, "btnClose", 180, 300, 240, 80, "Image/UI/btn_purple", Palette::Purple, "Not now",
               [this] { sdk_.ClosePanel(); });
}

// The size is set even while the banner is hidden, so it is already right when shown.
void DesktopWidgetOverlay::SetBanner(const BannerState& banner) {
    if (Node* node = banner_.Get()) {
        node->rect.sizeDelta = {static_cast<float>(banner.width), static_cast<float>(banner.height)};
        node->SetActive(banner.visible);
    }
}

// The view shakes: the game's top-level canvases' screens move a few pixels to and fro.
void DesktopWidgetOverlay::Shake(float seconds) {
    // Rest positions are taken only when no shake is under way. Taken in the middle of one, they
    // would include the current offset and the screens would end up displaced.
    if (shaken_.empty()) {
        for (auto& top : canvas_.GetScene().RootNodes()) {
            // The overlay's own canvas is left out, so panels and the banner stay still while the
            // game moves.
            if (top.get() == &canvas_ || !top->GetComponent<engine::Canvas>()) continue;
            for (auto& child : top->Children())
                shaken_.push_back({child->Ref(), child->rect.anchoredPosition.x, child->rect.anchoredPosition.y});
        }
    }
    // A new shake can lengthen the current one but not cut it short: with 0.5 s left, Shake(0.2)
    // changes nothing.
    shakeLeft_ = std::max(shakeLeft_, seconds);
}

void DesktopWidgetOverlay::Update(float deltaTime) {
    if (shaken_.empty()) return;
    shakeLeft_ -= deltaTime;
    shakeTime_ += deltaTime;
    if (shakeLeft_ <= 0) return StopShake();
    // The swing is 6 units to each side, about 14 times a second; 0.1 s in, the offset is about
    // 2.5.
    float offset = 6.0f * std::sin(shakeTime_ * 90.0f);
    // Each frame starts from the saved position, not the current one, so offsets do not add up.
    for (auto& s : shaken_)
        if (Node* n = s.node.Get()) n->rect.anchoredPosition = {s.x + offset, s.y};
}

// Clearing the list is what lets the next Shake record positions afresh, including those of
// screens added since.
void DesktopWidgetOverlay::StopShake() {
    for (auto& s : shaken_)
        if (Node* n = s.node.Get()) n->rect.anchoredPosition = {s.x, s.y};
    shaken_.clear();
    shakeLeft_ = shakeTime_ = 0;
}

}  // namespace VoreloSDK
