#pragma once
// The bot that plays the whole game through the real UI, as a player would: it taps the
// home screen's Play, taps free tile views (the guided one while the guide shows), uses
// or buys a prop (coins, else an advert) when every tap would lose, watches the SDK's
// adverts to the end, claims the win screen's coins by advert, revives by advert and
// gives up when that is spent. Any other pop-up on top is passed by one rule: its first
// button by name among collect, claim, receive, ok, continue, try again, close, return.
//
// Every wait is bounded: props and revives per attempt, one more try per pop-up after
// RetrySeconds (the next button of its list), and a watchdog that quits after two minutes
// of game time without progress. After the last level it finishes that level's end (the
// win's level-up, the way home) before it quits, so the next run starts where this one
// stopped. One line per attempt: level, layout, tiles, moves, props used, result.
// Taps go through the engine's presentation (a pointer press and release).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
    int propsPerAttempt = 6;    // used or bought; a hoard of props cannot make a level endless
    int revivesPerAttempt = 2;  // by advert, then the bot gives up
    double advertWaitSeconds = 5;  // for a rewarded advert to fill before going on without it
    // Gets each result line (printed to stdout when not set).
    std::function<void(const std::string&)> onLevel;

    // The result line of one level, as printed.
    static std::string ResultLine(int level, int layout, int tiles, int moves, int props, const char* result);
    // The levels are played and the last one's end has been passed.
    bool Done() const { return done_; }
    int Revives() const { return revivesTotal_; }

    // The rule for pop-ups the bot has no plan for: the buttons under `popUp` that a
    // player would take to get past it, best first.
    static std::vector<engine::Node*> PassButtons(engine::Node& popUp);

    static constexpr double RetrySeconds = 2.0;
    static constexpr double WatchdogSeconds = 120.0;

protected:
    void Update() override;

private:
    bool TapNode(engine::Node* node);
    bool AnswerSdk();
    engine::Node* TopPopUp(std::string& name) const;
    void PassPopUp(std::string_view name, engine::Node& popUp);
    std::vector<engine::Node*> Plan(std::string_view name, engine::Node& popUp);
    void OnTapped(std::string_view name, engine::Node& button);
    bool PlayBoard(UIMain& board);
    bool UsePropWhenStuck(UIMain& board);
    void Progress();
    void Finish(const char* result);
    bool LevelsPlayed() const { return levelsPlayed >= levelsToPlay; }

    int cooldown_ = 0;
    int moves_ = 0;
    int props_ = 0;
    int revives_ = 0;
    int revivesTotal_ = 0;
    int level_ = 0, layout_ = 0, tiles_ = 0;
    std::vector<int> hidden_;  // free tiles whose tap lands on another, until the next move
    bool levelOpen_ = false;
    bool done_ = false;
    double progressAt_ = 0;
    // The screen the bot faces (a pop-up, the home screen, the board), since when, and
    // how many of its buttons were tried.
    engine::Node* popUp_ = nullptr;
    double popUpSince_ = 0;
    double tappedAt_ = 0;
    int tries_ = 0;
    static constexpr double PopUpSettleSeconds = 0.5;
};
