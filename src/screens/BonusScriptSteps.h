#pragma once
// The automation step "bonus", for scripts that take a cash pop-up whatever it drew:
//
//   bonus expect-offer A [B ...]   the open cash pop-up (the cash bonus or the ship's) offers
//                                  one of these amounts and shows it; the offer and the
//                                  balance are remembered
//   bonus expect-credited          the cash balance is the one remembered plus the offer
//                                  (waits 2 s at most)
//   bonus expect-unpaid            the cash balance is still the one remembered

void RegisterBonusScriptSteps();
