#pragma once
// How the bot chooses its next tap, on the board model alone: a tap that completes a
// match is best, one that fills the tray without a match loses; otherwise faces already
// waiting in the tray, faces with other free tiles, and tiles that free others win.

#include <functional>

#include "game/BoardModel.h"

namespace BoardPlayer {

constexpr int MatchScore = 1000;
constexpr int LossScore = -1000;

int Score(const BoardModel& model, TileId tile);

struct Choice {
    TileId tile = -1;  // -1: nothing tappable
    int score = LossScore;
};
// The best of the tiles that `tappable` allows (the shown-free ones when none is given).
Choice ChooseTap(const BoardModel& model, const std::function<bool(TileId)>& tappable = {});

}  // namespace BoardPlayer
