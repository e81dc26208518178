#pragma once
// Automation-script steps that answer what the SDK has pending, in place of a player:
//
//   advert reward | close          the advert showing: watched to the end, or closed now
//   close-interstitial             the interstitial showing, if one is (never fails for none)
//   purchase buy | cancel          the open purchase dialog
//   cashout accept | refuse        the cash-out request waiting for a decision
//   offerwall complete N | close   the open offerwall (desktop SDK): offer N (from 1), or leave
//   expect-sdk-panel KIND          none, rewarded, interstitial, openad, purchase, cashout,
//                                  offerwall, rating or debugger (desktop SDK)
//
// Each other step fails when nothing of its kind is pending. They answer whichever SDK is installed,
// if it implements SdkAutomation (DesktopSdk, ScriptedSdk).

namespace VoreloSDK {

void RegisterAutomationSteps();  // safe to call more than once

}  // namespace VoreloSDK
