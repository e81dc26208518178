#pragma once
// The SDK's gold cash-out list (the coin redemption's goods), kept in
// DataManager::listCashOutData. Asked for when the game has loaded and again before the
// redemption screen is made, so that the screen finds it filled.

#include <functional>

namespace engine {
class Node;
}

class CashOutList {
public:
    // Asks for the list; a non-empty answer replaces the kept one (an empty or malformed
    // answer keeps it: a list the player has seen does not vanish). `answered` runs when
    // the answer has come, however late.
    static void Request(std::function<void()> answered = {});
    // Asks as Request does, then runs `then` once: when the answer has come, or after
    // `waitSeconds` of `owner`'s time, whichever is first (an SDK that never answers
    // does not hold the player up).
    static void RequestThen(engine::Node& owner, float waitSeconds, std::function<void()> then);
};
