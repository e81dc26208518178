#pragma once
// Which layout the board plays: the layout of the current level, the advance after a
// win, and the replay choice once every layout has had its turn. The board screen owns
// one; its `replayUseLimit` lives as long as the board does.
//
// Two faults of the original rules are mended here. The replay draw skips the first 36
// collected keys, which leaves nothing to draw when 36 or fewer qualify: it then draws
// from all of them. And a file number without a usable layout (a gap left by a bad file,
// or LevelId past a missing key) would deal an empty board that nothing ends: the next
// usable layout in key order is played instead, wrapping to the first.

#include <optional>

#include "data/LevelData.h"
#include "data/LevelManager.h"

class LevelSelector {
public:
    // Layouts are read from the level bundle unless a source is given (tests).
    explicit LevelSelector(LevelManager::LayoutSource source = BundleSource());

    // The layout of the current level, read afresh from its file (the dictionary's copy is
    // not dealt). Moves LevelId to a replay when the layouts have run out. Nothing, with a
    // log line, when no layout at all is usable.
    std::optional<LevelData> ChooseLevel();

    // After a win, once `level` has been raised: counts the win of the layout just played
    // and moves LevelId on (or to a replay), copying it into `realLv`. Dealing the next
    // level and writing the level-use file stay with the board.
    void AdvanceAfterWin();

    // A replay: a random key among those won at most `replayUseLimit` times, skipping
    // the first 36 of them when more than 36 qualify; raises the limit until one does.
    int PickReplayLevel();

    int FileNumberPlayed() const { return played_; }

    int replayUseLimit = 0;

    static constexpr int FixedLevels = 35;  // levels that play the layout of their own number
    static constexpr int ReplaySkip = 36;

    // Layout texts from the bundle "leveldatafile" through ABManager.
    static LevelManager::LayoutSource BundleSource();

private:
    std::optional<LevelData> ReadUsable(int fileNumber, bool report) const;

    LevelManager::LayoutSource source_;
    int played_ = 0;
};
