#pragma once
// The board screen in a headless engine with the screen manager, the shipped templates
// and the shipped layouts, over a fresh data folder. The SDK is the scripted one, so a
// test decides whether adverts are ready and answers them.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../GateSwap.h"
#include "../ui/ScreenFixture.h"
#include "data/DataManager.h"
#include "data/LevelManager.h"
#include "engine/File.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "game/BoardComponents.h"
#include "game/BoardModel.h"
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

// Free tiles of faces the tray lacks, in an order that fills the tray to `count` tiles
// without a match; empty when there is none. Searched on copies of the model: taking the
// top-most such tile each time runs out on a few deals in a thousand, where the tiles it
// left free show only faces the tray already holds.
inline bool PlanDistinctFrom(const BoardModel& model, int count, std::vector<TileId>& taps, int& budget) {
    if (static_cast<int>(model.TrayCubes().size()) >= count) return true;
    if (--budget < 0) return false;
    auto held = [&](int face) {
        for (TileId t : model.TrayCubes())
            if (model.Face(t) == face) return true;
        return false;
    };
    const auto& tiles = model.BoardCubes();
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        if (!model.IsShownFree(*it) || held(model.Face(*it))) continue;
        BoardModel next = model;
        next.MoveToTray(*it);
        taps.push_back(*it);
        if (PlanDistinctFrom(next, count, taps, budget)) return true;
        taps.pop_back();
    }
    return false;
}

inline std::vector<TileId> PlanDistinctTaps(const BoardModel& model, int count) {
    std::vector<TileId> taps;
    int budget = 5000;
    if (!PlanDistinctFrom(model, count, taps, budget)) taps.clear();
    return taps;
}

class BoardFixture : public screentest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Every board test deals the same faces alone and in any order, so that a
        // failure shows again when the test is run by itself.
        engine::Random::SeedShared(DealSeed);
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
        gate_.emplace(sdk);
    }

    void TearDown() override {
        ScreenFixture::TearDown();
        gate_.reset();
    }

    // Answers the last advert from the SDK's thread and lets the main thread take it.
    void AnswerReward() {
        sdk->AnswerAdvert(VoreloSDK::AdvertAnswer::Reward);
        Frames(2);
    }

    // Opens the board at `level` and lets the deal finish.
    UIMain& OpenBoard(int level = 1) {
        UIMain& opened = OpenBoardUndealt(level);
        Seconds(1.5);
        return opened;
    }
    // Opens the board at `level`; its deal begins with the next frame.
    UIMain& OpenBoardUndealt(int level) {
        auto& player = DataManager::Instance().playerData;
        player.level = level;
        if (level > LevelSelector::FixedLevels) LevelManager::Instance().LevelId = level;
        Manager().OpenUI(UIName::UIMain, true);
        board = dynamic_cast<UIMain*>(Manager().FindUI(UIName::UIMain));
        EXPECT_NE(board, nullptr);
        board->levelSelector = LevelSelector(ShippedLayout);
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
    // Taps free tiles of faces not yet in the tray until it holds `count` tiles, each left
    // `settle` seconds to land.
    void FillTrayDistinct(int count, double settle = 0.6) {
        const std::vector<TileId> taps = PlanDistinctTaps(board->model, count);
        ASSERT_EQ(board->model.TrayCubes().size() + taps.size(), static_cast<size_t>(count))
            << "no order of free tiles of new faces fills the tray";
        for (TileId tile : taps) Tap(board->ViewOf(tile), settle);
    }
    template <class T>
    T* Screen(std::string_view name) {
        return dynamic_cast<T*>(Manager().FindUI(name));
    }
    bool Active(std::string_view screen) { return Manager().GetUIActive(screen); }

    static constexpr std::uint64_t DealSeed = 12;
    UIMain* board = nullptr;
    std::shared_ptr<VoreloSDK::ScriptedSdk> sdk = std::make_shared<VoreloSDK::ScriptedSdk>();

private:
    std::optional<testsupport::GateSwap> gate_;
};

}  // namespace boardtest
