#pragma once
// The beginner's guide of levels 1 to 4 as a rule: after dealing and after every landing
// it says whether to show the guide, on what, with which text and analytics event.
// UIMain owns one and puts its answers on screen.

#include <optional>
#include <string>

#include "data/PropId.h"

class BoardGuide {
public:
    enum class Target { Tile, BtnReturn, BtnPrompt, BtnRefresh };
    struct Show {
        Target target = Target::Tile;
        std::string text;
        std::string eventName;
        std::string eventValue;
    };

    int guideStep = 0;              // level-1 showings so far; never reset
    bool propGuidePending = false;  // the prop guide of levels 2 to 4 may still show

    // A level is dealt.
    void OnRestart(int level) { propGuidePending = level >= 1 && level <= PropId::LastUnlockLevel; }
    // Any prop was used.
    void OnPropUsed() { propGuidePending = false; }
    // After dealing and after each landing while tiles remain on the board.
    std::optional<Show> UpdateGuide(int level, bool trayEmpty);

    static constexpr const char* FirstTips = "Choose and match three same blocks";
    static constexpr const char* AgainTips = "Match three same blocks again";
    static constexpr const char* ReturnTips = "Use it to recall the latest block of the box";
    static constexpr const char* PromptTips = "Use it to help make a match";
    static constexpr const char* RefreshTips = "Use it to reset the current layout";
};
