/*
 * Checks that a state installed for a scope becomes the current one and that the one before
 * returns when the scope ends. Lower and Upper log their making and dropping into one shared list,
 * which reveals the order InstalledStates follows. The last test sees the same switch through
 * DataManager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/DataState.h"
#include "data/StateSlot.h"

namespace {

std::vector<std::string> events;

struct Lower : StateSlot<Lower> {
    Lower() { events.push_back("make lower"); }
    ~Lower() { events.push_back("drop lower"); }
    int value = 0;
};

struct Upper : StateSlot<Upper> {
    // An upper layer may reach the lower one's state while it is made and dropped.
    Upper() { events.push_back("make upper over " + std::to_string(Lower::Current().value)); }
    ~Upper() { events.push_back("drop upper over " + std::to_string(Lower::Current().value)); }
};

TEST(StateSlot, AScopeInstallsItsStateUntilItEndsAndGivesBackTheOneBefore) {
    Lower& fallback = Lower::Current();  // none installed: the process's own
    Lower outer;
    outer.value = 1;
    {
        Lower::Scope installed(outer);
        EXPECT_EQ(&Lower::Current(), &outer);
        Lower inner;
        {
            Lower::Scope again(inner);
            EXPECT_EQ(&Lower::Current(), &inner);
        }
        EXPECT_EQ(&Lower::Current(), &outer);
    }
    EXPECT_EQ(&Lower::Current(), &fallback);
}

TEST(StateSlot, StatesMadeTogetherAreInstalledLowestFirstAndDroppedInReverse) {
    // Lower objects made elsewhere in the process log here too, so the list has to start empty.
    events.clear();
    {
        InstalledStates<Lower, Upper> run;
        // Set after both states exist: Upper logged 0 when made and must log 7 when dropped, which
        // shows Lower is still installed during Upper's destructor.
        run.state.value = 7;
        EXPECT_EQ(&Lower::Current(), &run.state);
        EXPECT_EQ(&Upper::Current(), &run.rest.state);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"make lower", "make upper over 0", "drop upper over 7", "drop lower"}));
}

TEST(StateSlot, EachDataStateHoldsARecordOfItsOwn) {
    DataManager::Instance().playerData.coin = 12;
    DataState other;
    {
        DataState::Scope installed(other);
        EXPECT_EQ(DataManager::Instance().playerData.coin, PlayerData{}.coin);
        // This lands in other's record, so the 12 set before the scope is found again after it.
        DataManager::Instance().playerData.coin = 99;
    }
    EXPECT_EQ(DataManager::Instance().playerData.coin, 12);
}

}  // namespace
