#pragma once
// The board screen in a headless engine with the screen manager, the shipped templates
// and the shipped layouts, over a fresh data folder. The SDK is the scripted one, so a
// test decides whether adverts are ready and answers them.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "../ui/ScreenFixture.h"
#include "data/DataManager.h"
#include "data/LevelManager.h"
#include "engine/Node.h"
#include "game/BoardComponents.h"
#include "game/ItemCube.h"
#include "game/LevelSelector.h"
#include "game/UIMain.h"
#include "ui/UIName.h"

namespace boardtest {

namespace fs = std::filesystem;

inline std::optional<std::string> ShippedLayout(int n) {
    static std::map<int, std::string> cache;
    if (auto it = cache.find(n); it != cache.end()) return it->second;
    const fs::path path = fs::path(MORVANTA_SOURCE_DIR) / "assets/Source/Levels/Assets/DataFile" /
                          ("LEVEL_" + std::to_string(n) + ".txt");
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return cache[n] = text.str();
}

class BoardFixture : public screentest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The board layer fills the canvas, as the start scene makes it.
        board_->rect.anchorMin = {0, 0};
        board_->rect.anchorMax = {1, 1};
        board_->rect.sizeDelta = {0, 0};
        const fs::path source = fs::path(MORVANTA_SOURCE_DIR) / "assets/Resources/Prefabs/Cube.json";
        fs::copy_file(source, Root() / "assets/Resources/Prefabs/Cube.json", fs::copy_options::overwrite_existing);
        engine::Template::ClearCache();
        RegisterBoardComponents();
        auto& levels = LevelManager::Instance();
        levels.BuildLevels(ShippedLayout);
        levels.LevelId = 1;
        DataManager::Instance().GetAllTypes();
        DataManager::Instance().GetAllChest();
    }

    // Opens the board at `level` and lets the deal finish.
    UIMain& OpenBoard(int level = 1) {
        auto& player = DataManager::Instance().playerData;
        player.level = level;
        if (level > LevelSelector::FixedLevels) LevelManager::Instance().LevelId = level;
        Manager().OpenUI(UIName::UIMain, true);
        board = dynamic_cast<UIMain*>(Manager().FindUI(UIName::UIMain));
        EXPECT_NE(board, nullptr);
        board->levelSelector = LevelSelector(ShippedLayout);
        Seconds(1.5);
        return *board;
    }

    // Taps the tile as its face button would, then lets it land.
    void Tap(ItemCube* view, double settle = 0.6) {
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->BtnInteractable());
        view->OnPositiveClick();
        if (settle > 0) Seconds(settle);
    }
    ItemCube* TopFree() const {
        auto cubes = board->BoardCubes();
        for (auto it = cubes.rbegin(); it != cubes.rend(); ++it)
            if ((*it)->BtnInteractable()) return *it;
        return nullptr;
    }
    // A free board tile of `face`, top-most first.
    ItemCube* FreeOfFace(int face) const {
        auto cubes = board->BoardCubes();
        for (auto it = cubes.rbegin(); it != cubes.rend(); ++it)
            if ((*it)->BtnInteractable() && (*it)->cubeInfo->size == face) return *it;
        return nullptr;
    }
    bool Active(std::string_view screen) { return Manager().GetUIActive(screen); }

    UIMain* board = nullptr;
};

}  // namespace boardtest
