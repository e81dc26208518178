#pragma once
// The game layer's state for one run of the game: the pop-ups offered after a win and what
// the board's script steps keep between steps. The app makes one at start and installs
// it; a test gets a fresh one for each test.

#include <cstddef>
#include <vector>

#include "data/StateSlot.h"
#include "game/AfterWinQueue.h"
#include "game/BoardModel.h"

class UIMain;

struct GameState : StateSlot<GameState> {
    std::vector<AfterWinQueue::Entry> afterWinEntries;  // AfterWinQueue::Registered()

    // board-remember's notes, for expect-board same | changed.
    struct Remembered {
        std::vector<TileId> board, tray;
        std::vector<int> faces;
        UIMain* screen = nullptr;
    } remembered;

    // The taps board-play follows, planned when it begins and again whenever the board has
    // gone another way (the tray or the board not of the sizes the plan expects).
    struct PlayPlan {
        const UIMain* board = nullptr;
        std::vector<TileId> taps;
        std::size_t next = 0;
        std::size_t boardSize = 0, traySize = 0;  // expected before taps[next]
        std::vector<int> faces;                   // of every tile when planned: a reshuffle deals anew
    } plan;
};
