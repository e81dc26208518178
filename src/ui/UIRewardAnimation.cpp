/*
 * Plays one reward flight each time the screen is shown. Awake finds the widgets and remembers
 * where the icon rests, OnEnable puts the icon back there, hidden and at full size, and SetIconId
 * then starts the flight. SetIconId must come after the enabling, because OnEnable kills running
 * tweens and hides the icon. The flight's end deactivates the node, so the next enabling starts
 * from a clean pose.
 */
#include "ui/UIRewardAnimation.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Image.h"
#include "ui/AudioController.h"
#include "ui/AudioSourceType.h"
#include "ui/FindWidget.h"
#include "ui/UIManager.h"

namespace {

void PlayArrivalSound(std::string_view sound) {
    auto* manager = UIManager::Instance();
    if (!manager || !manager->audioController) return;
    // A name that does not parse plays nothing.
    if (auto type = ParseAudioSourceType(sound)) manager->audioController->SetPlaySource(*type);
}

}  // namespace

// The destination numbers have their own order, not that of the ids: id 3 gives destination 4,
// which Destination turns into trsRefreshPoint. An unknown id flies the coin like id 1, but
// silently.
UIRewardAnimation::Flight UIRewardAnimation::FlightOf(int id) {
    switch (id) {
        case 1: return {"Coin", 0, "GetCoin"};
        case 2: return {"Paypal", 1, "GetPaypal"};
        case 3: return {"Refresh", 4, {}};
        case 4: return {"Prompt", 3, {}};
        case 5: return {"Return", 2, {}};
        default: return {"Coin", 0, {}};
    }
}

void UIRewardAnimation::Awake() {
    engine::Node& n = GetNode();
    imgRewardIcon = FindWidget<engine::Image>(n, "imgRewardIcon");
    trsCoinPoint = FindNode(n, "trsCoinPoint");
    trsPaypalPoint = FindNode(n, "trsPaypalPoint");
    trsReturnPoint = FindNode(n, "trsReturnPoint");
    trsPromptPoint = FindNode(n, "trsPromptPoint");
    trsRefreshPoint = FindNode(n, "trsRefreshPoint");
    if (imgRewardIcon) iconStartPosition = imgRewardIcon->GetNode().Position();
}

void UIRewardAnimation::OnEnable() {
    if (!imgRewardIcon) return;
    engine::Node& icon = imgRewardIcon->GetNode();
    // Killed before the reset, or a flight still running would go on moving and shrinking the
    // icon.
    engine::Tween::Kill(&icon);
    icon.SetPosition(iconStartPosition);
    icon.SetLocalScale({1, 1, 1});
    icon.SetActive(false);
}

engine::Node* UIRewardAnimation::Destination(int which) const {
    switch (which) {
        case 1: return trsPaypalPoint;
        case 2: return trsReturnPoint;
        case 3: return trsPromptPoint;
        case 4: return trsRefreshPoint;
        default: return trsCoinPoint;
    }
}

void UIRewardAnimation::SetIconId(int id) {
    if (!imgRewardIcon) return;
    const Flight flight = FlightOf(id);
    engine::Node& icon = imgRewardIcon->GetNode();
    imgRewardIcon->SetSprite(engine::Sprite::Load(std::string("Image/RewardIcon/") + std::string(flight.icon)));
    imgRewardIcon->SetNativeSize();
    icon.SetActive(true);
    engine::Node* to = Destination(flight.destination);
    // Without a destination node the icon shrinks where it started, and the flight still ends and
    // hides the screen.
    const engine::Vec3 target = to ? to->Position() : iconStartPosition;
    engine::Tween::Scale(&icon, engine::Vec3{0, 0, 0}, FlightSeconds);
    // Both tweens last FlightSeconds, so the icon vanishes just as it arrives. The callback holds
    // a reference it can test, as the screen may be gone by then; the sound view stays valid
    // because it points at a literal in FlightOf.
    engine::Tween::Move(&icon, target, FlightSeconds).OnComplete([self = SelfRef<UIRewardAnimation>(), sound = flight.sound] {
        UIRewardAnimation* screen = self.Get();
        if (!screen) return;
        if (!sound.empty()) PlayArrivalSound(sound);
        screen->GetNode().SetActive(false);
    });
}
