/*
 * Fills the component registry with the screens and list entries, each under a text name that is
 * the key for creating it later. The function may be called again within one process: the
 * after-win entries are then registered anew, while the components are left as they are.
 */
#include "screens/HomeScreens.h"

#include "engine/ComponentRegistry.h"
#include "screens/ItemDailyTask.h"
#include "screens/UICashBonus.h"
#include "screens/UICoinBonus.h"
#include "screens/UIDailyTask.h"
#include "screens/ItemSkin.h"
#include "screens/UIFeedback.h"
#include "screens/UILoading.h"
#include "screens/UILogin.h"
#include "screens/UIMainAllButton.h"
#include "screens/UINoAds.h"
#include "screens/UINotice.h"
#include "screens/UIOffers.h"
#include "screens/UIRate.h"
#include "screens/UISetting.h"
#include "screens/UISignIn.h"
#include "screens/UISkin.h"
#include "screens/UISpaceShip.h"
#include "screens/UISpaceShipCoin.h"
#include "screens/UISpaceShipPaypal.h"
#include "screens/UITurntable.h"
#include "screens/UITurntableGift.h"
#include "screens/UITurntableProp.h"
#include "screens/ItemWithdrawalRecord.h"
#include "screens/UITryOutSkin.h"
#include "screens/UIWithdarwCoin.h"
#include "screens/UIWithdarwCoinGoodItem.h"
#include "screens/UIWithdarwPaypal.h"
#include "screens/UIWithdrawalRecord.h"

void RegisterHomeScreens() {
    using engine::ComponentRegistry;
    UITryOutSkin::RegisterAfterWin();  // each time: the entries are the run's, the components the process's
    // UILoading stands for the whole batch: once it is known, an earlier call has gone through the
    // list below. A new component therefore belongs below this check, and UILoading must not be
    // registered elsewhere beforehand, or the others would be left out.
    if (ComponentRegistry::IsRegistered("UILoading")) return;
    // Each name here equals its class name. The text is not checked against the type by the
    // compiler, so a renamed class needs its text, and whatever looks it up, changed together.
    ComponentRegistry::Register<UILoading>("UILoading");
    ComponentRegistry::Register<UILogin>("UILogin");
    ComponentRegistry::Register<UIMainAllButton>("UIMainAllButton");
    ComponentRegistry::Register<UISetting>("UISetting");
    ComponentRegistry::Register<UIRate>("UIRate");
    ComponentRegistry::Register<UIFeedback>("UIFeedback");
    ComponentRegistry::Register<UINotice>("UINotice");
    ComponentRegistry::Register<UISignIn>("UISignIn");
    ComponentRegistry::Register<UITurntable>("UITurntable");
    ComponentRegistry::Register<UITurntableGift>("UITurntableGift");
    ComponentRegistry::Register<UITurntableProp>("UITurntableProp");
    ComponentRegistry::Register<UIDailyTask>("UIDailyTask");
    // An entry of the task list rather than a screen, registered by name in the same way.
    ComponentRegistry::Register<ItemDailyTask>("ItemDailyTask");
    ComponentRegistry::Register<UICoinBonus>("UICoinBonus");
    ComponentRegistry::Register<UICashBonus>("UICashBonus");
    ComponentRegistry::Register<UISpaceShip>("UISpaceShip");
    ComponentRegistry::Register<UISpaceShipCoin>("UISpaceShipCoin");
    ComponentRegistry::Register<UISpaceShipPaypal>("UISpaceShipPaypal");
    ComponentRegistry::Register<UINoAds>("UINoAds");
    ComponentRegistry::Register<UIOffers>("UIOffers");
    ComponentRegistry::Register<UISkin>("UISkin");
    ComponentRegistry::Register<ItemSkin>("ItemSkin");
    // The spelling "Withdarw" is part of the key; correcting it in this place alone would break a
    // lookup by the old name.
    ComponentRegistry::Register<UIWithdarwPaypal>("UIWithdarwPaypal");
    ComponentRegistry::Register<UIWithdrawalRecord>("UIWithdrawalRecord");
    ComponentRegistry::Register<ItemWithdrawalRecord>("ItemWithdrawalRecord");
    ComponentRegistry::Register<UIWithdarwCoin>("UIWithdarwCoin");
    ComponentRegistry::Register<UITryOutSkin>("UITryOutSkin");
    ComponentRegistry::Register<UIWithdarwCoinGoodItem>("UIWithdarwCoinGoodItem");
}

