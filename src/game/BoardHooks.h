#pragma once
// What the board's screens need of screens above the game layer, reached through an
// interface so the game names no later class: the home overlay's ChangeBtnPos
// (UIMainAllButton, with the home screens, implements it).

namespace engine {
class Component;
}

struct BoardHooks {
    class HomeOverlay {
    public:
        virtual void ChangeBtnPos(int position) = 0;

    protected:
        ~HomeOverlay() = default;
    };

    // ChangeBtnPos of `overlay` when it is the home overlay; nothing otherwise.
    static void ChangeBtnPos(engine::Component* overlay, int position);
};
