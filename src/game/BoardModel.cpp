/*
 * Keeps the board list, the tray list and the per-tile flags in step while tiles are dealt,
 * tapped, returned and shuffled. Deal turns the position ids into index lists, which IsCovered
 * reads together with onBoard_. MoveToTray takes a tile out, frees what lay under it and removes a
 * triple; ReturnLastToBoard and then Land bring one back in two stages. Tile indices are not
 * checked, so callers must stay within 0 to TileCount() - 1.
 */
#include "game/BoardModel.h"

#include <algorithm>
#include <unordered_map>

#include "data/Tools.h"
#include "engine/Random.h"

void BoardModel::Deal(std::vector<std::shared_ptr<CubeInfo>> cubes) {
    cubes_ = std::move(cubes);
    const int n = TileCount();
    std::unordered_map<int, TileId> byPosition;
    // emplace keeps the first tile when two share a position id.
    for (TileId t = 0; t < n; ++t) byPosition.emplace(cubes_[t]->cd->id, t);
    coverers_.assign(n, {});
    covers_.assign(n, {});
    for (TileId t = 0; t < n; ++t) {
        // `ids` names the positions lying on tile t. Positions without a dealt tile, and t's own,
        // are skipped, so no tile can cover itself.
        for (int positionId : cubes_[t]->cd->ids) {
            auto it = byPosition.find(positionId);
            if (it == byPosition.end() || it->second == t) continue;
            coverers_[t].push_back(it->second);
            covers_[it->second].push_back(t);
        }
    }
    board_.resize(n);
    for (TileId t = 0; t < n; ++t) board_[t] = t;
    tray_.clear();
    onBoard_.assign(n, 1);
    shownFree_.assign(n, 0);
}

void BoardModel::Clear() { Deal({}); }

bool BoardModel::InTray(TileId tile) const {
    return std::find(tray_.begin(), tray_.end(), tile) != tray_.end();
}

bool BoardModel::IsCovered(TileId tile) const {
    for (TileId above : coverers_[tile])
        if (onBoard_[above]) return true;
    return false;
}

int BoardModel::FindFaceWithCount(int k) const {
    // Faces of one kind are adjacent in the tray, so runs are counted in one pass;
    // the full count keeps the rule right even if they were not.
    for (size_t i = 0; i < tray_.size(); ++i) {
        const int face = Face(tray_[i]);
        bool seenBefore = false;
        for (size_t j = 0; j < i && !seenBefore; ++j) seenBefore = Face(tray_[j]) == face;
        if (seenBefore) continue;
        int count = 0;
        for (TileId t : tray_) count += Face(t) == face;
        if (count >= k) return face;
    }
    // 0 doubles as "none", and callers test it as false, so a real face must not be 0.
    return 0;
}

int BoardModel::GetTrayInsertIndex(int face) const {
    // With tray faces 5, 5, 2, face 5 gives index 2, while faces 2 and 9 both give 3.
    for (int i = static_cast<int>(tray_.size()) - 1; i >= 0; --i)
        if (Face(tray_[i]) == face) return i + 1;
    return static_cast<int>(tray_.size());
}

void BoardModel::UncoverFreeCubes(std::vector<TileId>& freed) {
    for (auto it = board_.rbegin(); it != board_.rend(); ++it) {
        // Tiles already shown free are skipped, so `freed` receives only those whose look changes
        // now.
        if (IsCovered(*it) || shownFree_[*it]) continue;
        shownFree_[*it] = 1;
        freed.push_back(*it);
    }
}

void BoardModel::CoverCubesUnder(TileId tile, std::vector<TileId>& covered) {
    for (TileId below : covers_[tile]) {
        if (!onBoard_[below] || !shownFree_[below]) continue;
        shownFree_[below] = 0;
        covered.push_back(below);
    }
}

// The tile must be on the board, since the result of the find below is erased unchecked.
BoardModel::TrayInsert BoardModel::MoveToTray(TileId tile) {
    TrayInsert result;
    result.index = GetTrayInsertIndex(Face(tile));
    tray_.insert(tray_.begin() + result.index, tile);
    shownFree_[tile] = 0;
    // Slots are counted before a triple is removed: a 5 put into 5, 5, 2 lands in slot 2 and
    // shifts the 2 to slot 3.
    for (int i = result.index + 1; i < static_cast<int>(tray_.size()); ++i) result.shifted.push_back({tray_[i], i});

    board_.erase(std::find(board_.begin(), board_.end(), tile));
    // Must come before UncoverFreeCubes, which would otherwise still see this tile as a cover.
    onBoard_[tile] = 0;
    UncoverFreeCubes(result.freed);

    if (const int face = FindFaceWithCount(3)) {
        auto first = std::find_if(tray_.begin(), tray_.end(), [&](TileId t) { return Face(t) == face; });
        // Taking three in a row relies on equal faces being adjacent, which GetTrayInsertIndex
        // keeps true.
        result.match.assign(first, first + 3);
        tray_.erase(first, first + 3);
    }
    return result;
}

std::optional<BoardModel::BoardReturn> BoardModel::ReturnLastToBoard() {
    if (tray_.empty()) return std::nullopt;
    const TileId tile = tray_.back();
    tray_.pop_back();
    const int id = Info(tile).cd->id;
    // Needs board_ in ascending id order: returning id 6 to ids 1, 4, 9 gives index 2. The index
    // is taken before the insert, which invalidates `at`.
    auto at = std::find_if(board_.begin(), board_.end(), [&](TileId t) { return Info(t).cd->id >= id; });
    const int boardIndex = static_cast<int>(at - board_.begin());
    board_.insert(at, tile);
    onBoard_[tile] = 1;
    return BoardReturn{tile, boardIndex};
}

void BoardModel::Land(TileId tile, std::vector<TileId>& covered) {
    CoverCubesUnder(tile, covered);
    // Only a tile taken from under others by the hint could return covered; it must
    // not look tappable then.
    if (onBoard_[tile]) shownFree_[tile] = !IsCovered(tile);
}

const std::vector<TileId>& BoardModel::ReshuffleBoard() {
    std::vector<int> faces;
    faces.reserve(board_.size());
    for (TileId t : board_) faces.push_back(Face(t));
    faces = Tools::RandomSortList(faces);
    // Writes into the CubeInfo that copies of this model share, so they see the new faces too.
    for (size_t i = 0; i < board_.size(); ++i) Info(board_[i]).size = faces[i];
    return board_;
}

std::vector<TileId> BoardModel::PlanHint(engine::Random& random) const {
    std::vector<TileId> moves;
    const int pairFace = FindFaceWithCount(2);
    const int target = pairFace ? pairFace : FindFaceWithCount(1);
    if (target) {
        // A pair lacks one tile, a single two. Covered tiles count as well, and fewer are returned
        // when the board runs out.
        int needed = pairFace ? 1 : 2;
        for (auto it = board_.rbegin(); it != board_.rend() && needed > 0; ++it) {
            if (Face(*it) != target) continue;
            moves.push_back(*it);
            --needed;
        }
        return moves;
    }
    // Empty tray: the top-most three of a face, a face with m >= 3 board tiles being
    // m - 2 times a candidate, so faces with more tiles come more often.
    std::unordered_map<int, std::vector<TileId>> groups;
    std::vector<int> candidates;
    for (auto it = board_.rbegin(); it != board_.rend(); ++it) {
        auto& group = groups[Face(*it)];
        if (group.size() <= 2) group.push_back(*it);
        if (group.size() == 3) candidates.push_back(Face(*it));
    }
    if (candidates.empty()) return moves;
    const int chosen = candidates[random.Range(0, static_cast<int>(candidates.size()))];
    return groups[chosen];
}

BoardModel::LandingOutcome BoardModel::AfterLanding(bool hadMatch) const {
    LandingOutcome outcome;
    // MoveToTray has already removed any triple from the tray counted here. Both flags are set
    // independently, so both can be true.
    outcome.lost = !hadMatch && TrayFull();
    outcome.won = board_.empty();
    return outcome;
}
