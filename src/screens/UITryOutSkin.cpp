/*
 * Offers a trial of a skin for a rewarded advert, queued after certain wins. RegisterAfterWin
 * gives the queue the test in Offered, OnEnable picks the skin, and TryOut shows the advert whose
 * answer starts the trial. StartTrial sends ChangeSkin, and that event closes the pop-up.
 */
#include "screens/UITryOutSkin.h"

#include <algorithm>
#include <string>

#include "data/DataManager.h"
#include "data/SaveData.h"
#include "engine/Node.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Image.h"
#include "game/AfterWinQueue.h"
#include "screens/ScreenWidgets.h"
#include "sdk/CustomEventName.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/FindWidget.h"
#include "ui/UIName.h"

using VoreloSDK::CustomEventName;
using VoreloSDK::VoreloApp;

bool UITryOutSkin::Offered(int wonLevel) {
    const DataManager& data = DataManager::Instance();
    // Level 0 has to be refused by itself, since 0 leaves no remainder and would pass the test for
    // every so many wins. A trial already running also rules out an offer.
    if (wonLevel <= 0 || wonLevel % OfferEveryWins != 0 || data.playerData.isTryOutSkin) return false;
    return std::any_of(data.allSkinInfo.begin(), data.allSkinInfo.end(), [](const SkinInfo& s) { return s.state < 3; });
}

void UITryOutSkin::RegisterAfterWin() {
    AfterWinQueue::Register({.name = std::string(UIName::UITryOutSkin),
                             .order = QueueOrder,
                             .moment = AfterWinQueue::Moment::AfterDeal,
                             .offer = [](const AfterWinQueue::Win& win) { return Offered(win.wonLevel); }});
}

void UITryOutSkin::Start() {
    engine::Node& self = GetNode();
    ScreenWidgets::BindClick(self, "BG/btnClose", [this] { Close(); });
    ScreenWidgets::BindClick(self, "BG/btnTryOut", [this] { TryOut(); });
    EventManager::AddEvent(EventName::ChangeSkin, this, &UITryOutSkin::Close);
    started_ = true;
}

void UITryOutSkin::OnEnable() {
    VoreloApp::CustomEvent(CustomEventName::OpenTryOutSkin, "1");
    // Looked up on first use here, because OnEnable can run before Start.
    if (!bg) bg = FindNode(GetNode(), "BG");
    if (!imgIcon) imgIcon = FindWidget<engine::Image>(GetNode(), "BG/imgIcon");
    ScreenWidgets::PopIn(bg);
    skinId = DataManager::Instance().GetTryoutSkinId();
    // With every skin owned the id is -1 and the picture that of id 0, as the art has it.
    if (imgIcon) imgIcon->SetSprite(engine::Sprite::Load("Image/TryOutSkin/" + std::to_string(skinId + 1)));
}

void UITryOutSkin::OnDestroy() {
    advert_.Cancel();
    if (started_) EventManager::RemoveEvent(EventName::ChangeSkin, this, &UITryOutSkin::Close);
}

void UITryOutSkin::TryOut() {
    // Copied so that the callback needs neither the pop-up nor its skinId, which a later showing
    // may change. An id of -1 means there is nothing to try, and no advert is shown.
    const int id = skinId;
    if (id < 0) return;
    // The trial is paid once per advert watched, also when the pop-up has gone meanwhile.
    advert_.Show(*this, CustomEventName::ClickTryoutSkin, {}, {}, [id](bool) { StartTrial(id); });
}

// Static, so it works without a living pop-up. The trial is stored and saved before ChangeSkin
// goes out, so listeners find the new skin in the player data.
void UITryOutSkin::StartTrial(int id) {
    VoreloApp::CustomEvent(CustomEventName::ClickTryoutSkin, "1");
    PlayerData& player = DataManager::Instance().playerData;
    player.isTryOutSkin = true;
    player.tryOutSkinId = id;
    SaveData::SavePlayerData();
    EventManager::MainThreadDispatchEvent(std::string(EventName::ChangeSkin));
}

void UITryOutSkin::Close() { ScreenWidgets::PopOutThenHide(GetNode(), bg); }
