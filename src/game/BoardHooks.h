#pragma once
// What the board's screens need of screens above the game layer, installed by the app at
// start-up: the home overlay's ChangeBtnPos (UIMainAllButton lives with the home screens).

#include <functional>

namespace engine {
class Component;
}

struct BoardHooks {
    static inline std::function<void(engine::Component& overlay, int position)> changeBtnPos;
};
