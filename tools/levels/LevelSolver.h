#pragma once
// Plays random deals of a layout as a strong player would and counts the wins.
//
// A deal follows the game's dealing: triple t gets face t mod typeCount, and from level 2
// on the tiles are shuffled over the positions (level 1 keeps layout order). The player
// sees the free tiles and the tray only. It taps free tiles into a tray of seven, a tile
// goes in after the last tile of its face, three equal faces vanish, and a landing that
// leaves seven tiles without a match loses. With props it has what a new player owns
// (three each of undo, hint and shuffle), unlocked at the levels the board unlocks them.

#include <cstdint>
#include <vector>

#include "LevelRandom.h"
#include "data/LevelData.h"

namespace levels {

struct SolveOptions {
    int deals = 400;
    std::uint64_t seed = 1;
    bool props = false;
    int level = 0;  // the level number the layout is played at; 0 = its own id
};

struct SolveResult {
    int deals = 0;
    int wins = 0;
    int propsUsed = 0;  // over all deals
    double WinRate() const { return deals ? static_cast<double>(wins) / deals : 0.0; }
};

class LevelSolver {
public:
    explicit LevelSolver(const LevelData& layout);

    SolveResult Solve(const SolveOptions& options);
    // One deal; true when the board was cleared.
    bool PlayDeal(LevelRandom& random, bool props, int level);

    int PropsUsedLastDeal() const { return propsUsed_; }

private:
    enum class Prop { Undo, Hint, Shuffle };

    void Deal(LevelRandom& random, int level);
    int ChooseTap() const;
    bool TryProp(LevelRandom& random);
    bool Take(int position);  // false when the landing loses
    void UseHint(LevelRandom& random);
    void UseUndo();
    void UseShuffle(LevelRandom& random);
    int FaceWithCount(int k) const;
    int Freed(int position) const;

    int typeCount_ = 1;
    bool dealable_ = false;
    int layoutId_ = 0;
    std::vector<std::vector<int>> coveredBy_;  // positions on top of each position
    std::vector<std::vector<int>> covers_;     // positions each position lies on

    std::vector<int> face_;
    std::vector<char> onBoard_;
    std::vector<int> blocked_;  // coverers still on the board
    std::vector<char> returned_;
    std::vector<int> tray_;     // positions, left to right
    std::vector<int> trayCount_;
    int remaining_ = 0;
    int props_[3] = {0, 0, 0};
    int propsUsed_ = 0;
    mutable std::vector<int> freeCount_;
};

}  // namespace levels
