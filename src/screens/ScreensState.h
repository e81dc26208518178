#pragma once
// The reward and cash-out screens' state for one run of the game: who waits for the SDK's
// cash-out list, and what the bonus and wheel script steps keep between steps. The app
// makes one at start and installs it; a test gets a fresh one for each test.

#include <functional>
#include <string>
#include <vector>

#include "data/StateSlot.h"

struct ScreensState : StateSlot<ScreensState> {
    // CashOutList's: the first answer to any request serves them all.
    std::vector<std::function<void()>> cashOutWaiting;

    // bonus expect-offer's, for expect-credited and expect-unpaid.
    struct Offer {
        double balance = 0;
        double cash = 0;
        bool taken = false;
    } offer;

    // wheel collect's, for wheel expect-credited.
    struct Collected {
        std::string type;
        double expected = 0;
        bool pending = false;
    } collected;
};
