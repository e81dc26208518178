#pragma once
// The rules of the board and the tray without any view: which tiles lie on the board
// (drawing order), which sit in the tray (left to right), which are shown free, and what
// a tap, undo, hint, shuffle and revive do to them. UIMain drives it and mirrors its
// answers on the tile views; the bot and the tests use it alone.
//
// A tile is named by its index in the dealt list (not CubeInfo::id, which is its place
// before the dealing shuffle). The covering rule
// depends only on which tiles are on the board; the shown look ("free": face shown and
// clickable) changes only where the board's rules change it, so it can lag behind the
// rule (a tile returned by undo covers others only when it lands).
//
// Sections: dealing · queries · tray moves · board returns · props and outcome.

#include <memory>
#include <optional>
#include <vector>

#include "data/CubeInfo.h"

namespace engine {
class Random;
}

using TileId = int;

class BoardModel {
public:
    static constexpr int TraySlots = 7;

    // --- dealing: every tile on the board in the given (layout) order, all covered-looking
    void Deal(std::vector<std::shared_ptr<CubeInfo>> cubes);
    void Clear();

    // --- queries
    int TileCount() const { return static_cast<int>(cubes_.size()); }
    CubeInfo& Info(TileId tile) const { return *cubes_[tile]; }
    const std::shared_ptr<CubeInfo>& SharedInfo(TileId tile) const { return cubes_[tile]; }
    int Face(TileId tile) const { return cubes_[tile]->size; }
    const std::vector<TileId>& BoardCubes() const { return board_; }
    const std::vector<TileId>& TrayCubes() const { return tray_; }
    bool OnBoard(TileId tile) const { return onBoard_[tile]; }
    bool InTray(TileId tile) const;
    bool IsCovered(TileId tile) const;
    bool IsShownFree(TileId tile) const { return shownFree_[tile]; }
    bool TrayHasRoom() const { return static_cast<int>(tray_.size()) < TraySlots; }
    bool TrayFull() const { return static_cast<int>(tray_.size()) >= TraySlots; }
    // The first face from the left of the tray with at least k tiles; 0 when none.
    int FindFaceWithCount(int k) const;
    // One past the last tray tile of `face`; the tray's count when it has none.
    int GetTrayInsertIndex(int face) const;
    // The tiles that lie directly on top of / directly under a tile (by the layout).
    const std::vector<TileId>& CoverersOf(TileId tile) const { return coverers_[tile]; }
    const std::vector<TileId>& CoveredBy(TileId tile) const { return covers_[tile]; }

    // --- look changes; each appends the tiles whose look it changed
    // Every board tile that no board tile covers is shown free (last to first).
    void UncoverFreeCubes(std::vector<TileId>& freed);
    // Every board tile that `tile` lies on is shown covered.
    void CoverCubesUnder(TileId tile, std::vector<TileId>& covered);
    void SetShownFree(TileId tile, bool shownFree) { shownFree_[tile] = shownFree; }

    // --- tray moves
    struct Placement {
        TileId tile;
        int slot;
    };
    struct TrayInsert {
        int index = 0;                   // the slot the tile flies to
        std::vector<Placement> shifted;  // tiles behind it moving one slot right
        std::vector<TileId> freed;       // board tiles shown free because it left
        std::vector<TileId> match;       // three tiles taken out at once, or none
    };
    // Inserts a board tile after the tray tiles of its face, takes it off the board,
    // frees what it uncovered and takes a triple out of the tray list at once. The
    // triple's tiles stay where they are on screen until the landing eliminates them.
    TrayInsert MoveToTray(TileId tile);

    // --- board returns (undo, revive)
    struct BoardReturn {
        TileId tile;
        int boardIndex;  // its drawing position among the board tiles
    };
    // Puts the right-most tray tile back into the board list in `cd.id` order; its look
    // changes when it lands (Land). Nothing when the tray is empty.
    std::optional<BoardReturn> ReturnLastToBoard();
    // A returned tile has reached its place: it covers again what it lies on and is
    // shown free (unless something now lies on it).
    void Land(TileId tile, std::vector<TileId>& covered);

    // --- props and outcome
    // Deals the board tiles' faces anew among them (Tools::RandomSortList); tray
    // tiles keep theirs. Returns the board tiles in order.
    const std::vector<TileId>& ReshuffleBoard();
    // The tiles the hint moves to the tray, in order (top-most first); empty when
    // nothing can be moved.
    std::vector<TileId> PlanHint(engine::Random& random) const;

    struct LandingOutcome {
        bool lost = false;  // no match and a full tray
        bool won = false;   // the board is empty
    };
    LandingOutcome AfterLanding(bool hadMatch) const;

private:
    std::vector<std::shared_ptr<CubeInfo>> cubes_;
    std::vector<std::vector<TileId>> coverers_;  // tiles lying on each tile
    std::vector<std::vector<TileId>> covers_;    // tiles each tile lies on
    std::vector<TileId> board_;
    std::vector<TileId> tray_;
    std::vector<char> onBoard_;
    std::vector<char> shownFree_;
};
