#pragma once
// The board screen in a headless engine with the screen manager, the shipped templates
// and the shipped layouts, over a fresh data folder. The SDK is the scripted one, so a
// test decides whether adverts are ready and answers them.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "../ui/ScreenFixture.h"
#include "data/DataManager.h"
#include "data/LevelManager.h"
#include "engine/File.h"
#include "engine/Node.h"
#include "game/BoardComponents.h"
#include "game/ItemCube.h"
#include "game/LevelSelector.h"
#include "game/UIMain.h"
#include "sdk/ScriptedSdk.h"
#include "sdk/VoreloApp.h"
#include "ui/UIName.h"

namespace boardtest {

namespace fs = std::filesystem;

inline std::optional<std::string> ShippedLayout(int n) {
    static std::map<int, std::string> cache;
    if (auto it = cache.find(n); it != cache.end()) return it->second;
    const fs::path path = fs::path(MORVANTA_SOURCE_DIR) / "assets/Source/Levels/Assets/DataFile" /
                          ("LEVEL_" + std::to_string(n) + ".txt");
    auto text = engine::ReadFile(path);
    if (!text) return std::nullopt;
    return cache[n] = std::move(*text);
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
        previousGate_ = VoreloSDK::VoreloApp::UseGate(sdk);
    }

    void TearDown() override {
        ScreenFixture::TearDown();
        VoreloSDK::VoreloApp::UseGate(previousGate_);
    }

    // Answers the last advert from the SDK's thread and lets the main thread take it.
    void AnswerReward() {
        sdk->AnswerAdvert(VoreloSDK::AdvertAnswer::Reward);
        Frames(2);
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
    bool InTray(int face) const {
        for (ItemCube* v : board->TrayCubes())
            if (v->cubeInfo->size == face) return true;
        return false;
    }
    // Taps free tiles of faces not yet in the tray until it holds `count` tiles.
    void FillTrayDistinct(int count) {
        for (int guard = 0; static_cast<int>(board->model.TrayCubes().size()) < count && guard < 50; ++guard) {
            ItemCube* pick = nullptr;
            auto cubes = board->BoardCubes();
            for (auto it = cubes.rbegin(); it != cubes.rend() && !pick; ++it)
                if ((*it)->BtnInteractable() && !InTray((*it)->cubeInfo->size)) pick = *it;
            ASSERT_NE(pick, nullptr) << "no free tile of a new face";
            Tap(pick, 0.6);
        }
    }
    template <class T>
    T* Screen(std::string_view name) {
        return dynamic_cast<T*>(Manager().FindUI(name));
    }
    bool Active(std::string_view screen) { return Manager().GetUIActive(screen); }

    UIMain* board = nullptr;
    std::shared_ptr<VoreloSDK::ScriptedSdk> sdk = std::make_shared<VoreloSDK::ScriptedSdk>();

private:
    std::shared_ptr<VoreloSDK::VoreloGate> previousGate_;
};

}  // namespace boardtest
