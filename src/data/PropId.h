#pragma once
// The three props by id, as the catalogue, the player's counters, the board's buttons and
// the UseProp event know them, and the player level from which each can be used on the
// board: a lock covers its button before that level, and the guide points at it there.

#include "data/PlayerData.h"

namespace PropId {

constexpr int Refresh = 1;  // the shuffle
constexpr int Prompt = 2;   // the hint
constexpr int Return = 3;   // the undo

constexpr int UnlockLevel(int id) {
    switch (id) {
        case Return: return 2;
        case Prompt: return 3;
        case Refresh: return 4;
        default: return 0;
    }
}

// The prop that unlocks at `level`, or 0.
constexpr int UnlockedAt(int level) {
    for (int id : {Refresh, Prompt, Return})
        if (UnlockLevel(id) == level) return id;
    return 0;
}

// The beginner's guide runs from level 1 to the last unlock.
constexpr int LastUnlockLevel = UnlockLevel(Refresh);

// The player's count of the prop; nothing for an unknown id.
inline int* Count(PlayerData& player, int id) {
    switch (id) {
        case Refresh: return &player.refreshNum;
        case Prompt: return &player.promptNum;
        case Return: return &player.returnNum;
        default: return nullptr;
    }
}

}  // namespace PropId
