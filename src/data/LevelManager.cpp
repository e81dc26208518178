#include "data/LevelManager.h"

LevelManager& LevelManager::Instance() {
    static LevelManager instance;
    return instance;
}
