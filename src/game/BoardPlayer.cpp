#include "game/BoardPlayer.h"

#include <limits>

namespace BoardPlayer {

// What the tap would leave, read off the board as it is: the bot scores every free tile
// before each tap, so no copy of the board is made for it.
int Score(const BoardModel& model, TileId tile) {
    const int face = model.Face(tile);
    int same = 0;
    for (TileId t : model.TrayCubes()) same += model.Face(t) == face;
    // The tray after the tap: a face reaching three is a match, taken out at once.
    if (same + 1 >= 3 || model.FindFaceWithCount(3)) return MatchScore;
    const int traySize = static_cast<int>(model.TrayCubes().size()) + 1;
    if (traySize >= BoardModel::TraySlots) return LossScore;
    // Off the board, the tile frees every tile that nothing else on the board covers.
    auto coveredWithout = [&](TileId t) {
        for (TileId above : model.CoverersOf(t))
            if (above != tile && model.OnBoard(above)) return true;
        return false;
    };
    int freed = 0, freeSame = 0;
    for (TileId t : model.BoardCubes()) {
        if (t == tile) continue;
        bool shownFree = model.IsShownFree(t);
        if (!shownFree && !coveredWithout(t)) {
            shownFree = true;
            ++freed;
        }
        freeSame += shownFree && model.Face(t) == face;
    }
    return same * 60 + freeSame * 25 + freed * 4 - traySize * 12;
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
