#pragma once
// The bot that plays levels through the real UI, as a player would: it taps the home
// screen's Play, taps free tile views (the guided one while the guide shows), uses a prop
// when every tap would lose, closes the SDK's adverts, collects on the win screen and
// gives up on the lose screen. One line per level: level, layout, tiles, moves, props
// used, result. Taps go through the engine's presentation (a pointer press and release).

#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Node;
}

class UIMain;

class AutoPlayer : public engine::Component {
public:
    int levelsToPlay = 1;
    int levelsPlayed = 0;
    int framesBetweenTaps = 3;
    bool quitWhenDone = true;
    // Gets each result line (printed to stdout when not set).
    std::function<void(const std::string&)> onLevel;

    // The result line of one level, as printed.
    static std::string ResultLine(int level, int layout, int tiles, int moves, int props, const char* result);

protected:
    void Update() override;

private:
    bool TapNode(engine::Node* node);
    bool TapOn(engine::Node* screen, const char* path);
    bool PlayBoard(UIMain& board);
    bool UsePropWhenStuck(UIMain& board);
    void Finish(const char* result);

    int cooldown_ = 0;
    int moves_ = 0;
    int props_ = 0;
    int level_ = 0, layout_ = 0, tiles_ = 0;
    bool levelOpen_ = false;
    double idleSince_ = 0;
    engine::Node* lastScreen_ = nullptr;
    double screenSince_ = 0;
    static constexpr double PopUpSettleSeconds = 0.5;
};
