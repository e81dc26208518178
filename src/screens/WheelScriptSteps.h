#pragma once
// The automation step "wheel", for scripts that spin the lucky wheel whatever it draws:
//
//   wheel collect get|close       taps that button of whichever prize pop-up is open
//   wheel collect enter|escape    presses that key instead
//   wheel expect-credited         waits (2 s at most) until the collected prize is paid
//   wheel expect-free N           the free spins left (`truntableTimes`)
//   wheel expect-ad-views N       spins paid by adverts (`turntableAdViews`)
//   wheel expect-cooldown MIN MAX the overlay's free-spin cool-down, in seconds

void RegisterWheelScriptSteps();
