#pragma once
// The pop-ups offered after a won level, all through one queue so that they never pile up:
// each win offers at most one, the first entry (lowest `order`) whose rule takes it. An
// entry opens either at the level-up itself (the rating prompt keeps that moment) or over
// the next level once its deal has landed and nothing else covers the board; and none
// opens while the pop-up of an earlier one is still showing.
//
// The entries are registered once for the run (`Register`, kept by the game's state); each
// board screen takes its own queue of them. The rules and their numbers are in `AfterWinRules`.

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct AfterWinRules {
    static constexpr int RateAtLevel = 5;          // the level just reached
    static constexpr int CoinBonusEveryWins = 3;   // the levels won that are its multiples
    static constexpr int RateOrder = 0;
    static constexpr int CoinBonusOrder = 10;
};

class AfterWinQueue {
public:
    enum class Moment { AtLevelUp, AfterDeal };

    struct Win {
        int wonLevel = 0;  // the level just won
        int level = 0;     // the level now dealt
    };

    struct Entry {
        std::string name;  // the screen it opens (also its name in the log)
        int order = 0;
        Moment moment = Moment::AfterDeal;
        std::function<bool(const Win&)> offer = {};  // offer it after this win?
        std::function<void()> open = {};    // by default the screen by name
        std::function<bool()> isOpen = {};  // by default that screen is active
    };

    // The run's entries, kept in order; an entry of a name already there replaces it.
    static void Register(Entry entry);
    static std::vector<Entry> Registered();

    AfterWinQueue() : AfterWinQueue(Registered()) {}
    explicit AfterWinQueue(std::vector<Entry> entries);

    // After the record holds the next level, before it is dealt.
    void OnWin(const Win& win);
    // Every frame; `boardInView`: the next deal has landed and no other screen covers it.
    void Poll(bool boardInView);

    bool Idle() const { return waiting_.empty(); }
    // The entries waiting for their moment, first first.
    std::vector<std::string_view> Waiting() const;
    // The entry whose pop-up is showing, or empty.
    std::string_view Showing() const;

private:
    bool Open(const Entry& entry);
    bool StillShowing();

    std::vector<Entry> entries_;
    std::deque<size_t> waiting_;  // into entries_
    int showing_ = -1;
};

// The game's entries: the rating prompt at its level, the coin bonus every few wins.
void RegisterAfterWinEntries();
