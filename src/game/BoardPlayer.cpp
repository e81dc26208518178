#include "game/BoardPlayer.h"

#include <limits>

namespace BoardPlayer {

int Score(const BoardModel& model, TileId tile) {
    BoardModel next = model;
    const int face = model.Face(tile);
    int same = 0;
    for (TileId t : model.TrayCubes()) same += model.Face(t) == face;
    const auto insert = next.MoveToTray(tile);
    if (!insert.match.empty()) return MatchScore;
    if (next.TrayFull()) return LossScore;
    int freeSame = 0;
    for (TileId t : next.BoardCubes()) freeSame += next.IsShownFree(t) && next.Face(t) == face;
    const int traySize = static_cast<int>(next.TrayCubes().size());
    return same * 60 + freeSame * 25 + static_cast<int>(insert.freed.size()) * 4 - traySize * 12;
}

Choice ChooseTap(const BoardModel& model, const std::function<bool(TileId)>& tappable) {
    Choice best;
    best.score = std::numeric_limits<int>::min();
    for (TileId tile : model.BoardCubes()) {
        if (tappable ? !tappable(tile) : !model.IsShownFree(tile)) continue;
        const int score = Score(model, tile);
        if (score > best.score) best = {tile, score};
    }
    if (best.tile < 0) best.score = LossScore;
    return best;
}

}  // namespace BoardPlayer
