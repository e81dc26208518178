#pragma once
// The data layer's state for one run of the game: the player record and catalogues, the
// level dictionary, the cash-out tables, the loaded bundles, the save writer and where the
// note data goes. The app makes one at start and installs it; a test gets a fresh one for
// each test.

#include "data/ABManager.h"
#include "data/DataManager.h"
#include "data/FileSaver.h"
#include "data/GameConfigData.h"
#include "data/LevelManager.h"
#include "data/SaveData.h"
#include "data/StateSlot.h"
#include "data/TurntableData.h"

struct DataState : StateSlot<DataState> {
    // First, so that the log outlives the save writer, which may log while it finishes.
    struct LogFirst {
        LogFirst();
    } logFirst;
    FileSaver fileSaver;
    DataManager dataManager;
    LevelManager levelManager;
    GameConfigData gameConfig;
    LoadedBundles bundles;
    SaveData::NoteDataSender noteDataSender;
    TurntableData turntable;  // the wheel's last prize, for its pop-ups
};
