#pragma once
// The board screen: deals the current level onto the board area, lets free tiles fly
// into the tray of seven, takes triples out, and opens the win and lose screens when a
// tile lands. Holds the prop buttons, the pause button, the level number and the
// beginner's guide of levels 1 to 4. The rules live in BoardModel; this screen owns
// the tile views and mirrors the model's answers on them.
//
// Sections: widgets · state · screen operations · board operations · props and outcome
// (UIMainProps.cpp) · queries for tests and the bot.

#include <functional>
#include <memory>
#include <vector>

#include "data/CubeInfo.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/input/EscapeHandler.h"
#include "game/AfterWinQueue.h"
#include "game/BoardGuide.h"
#include "game/BoardModel.h"
#include "game/ItemCube.h"
#include "game/LevelSelector.h"

namespace engine {
class Button;
class Image;
class Node;
class ParticleEmitter;
class Text;
}  // namespace engine
class HollowOutMask;

class ItemCube;
class ItemPool;

class UIMain : public engine::Component, public engine::EscapeHandler {
public:
    // --- widgets (found when the screen is created)
    engine::Image* BG = nullptr;
    engine::Node* cardArea = nullptr;
    engine::Node* trsCheckItemGrid = nullptr;
    engine::Button* btnReturn = nullptr;
    engine::Button* btnPrompt = nullptr;
    engine::Button* btnRefresh = nullptr;
    engine::Button* btnPause = nullptr;
    engine::Text* txtReturnNum = nullptr;
    engine::Text* txtPromptNum = nullptr;
    engine::Text* txtRefreshNum = nullptr;
    engine::Node* imgLockReturn = nullptr;
    engine::Node* imgLockPrompt = nullptr;
    engine::Node* imgLockRefresh = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Text* txtLevelLog = nullptr;
    HollowOutMask* BeginnersGuide = nullptr;
    engine::Node* imgItemTarget = nullptr;
    engine::Node* trsItemTarget = nullptr;
    engine::Node* imgPropTarget = nullptr;
    engine::Node* trsPropTarget = nullptr;
    engine::Text* txtGuideTips = nullptr;
    engine::Node* guideTipBg = nullptr;  // the band behind the guide's text
    engine::Node* imgNoLayout = nullptr;  // "Center/imgNoLayout": shown when no layout can be dealt
    ItemPool* itemPool = nullptr;

    // --- state
    std::vector<std::shared_ptr<CubeInfo>> levelCubes;
    std::vector<engine::Vec3> traySlotPositions;
    BoardModel model;
    BoardGuide guide;
    LevelSelector levelSelector;  // holds replayUseLimit for the life of the board
    AfterWinQueue afterWin;       // the pop-ups a win offers, opened over the next deal

    // --- screen operations
    void RestartGame();
    void OnCubeItemClick(ItemCube* view);
    void RefreshCounters();
    void ChangeSkin();
    void UseProp(int id);
    void LevelUp();
    void LevelFaildRevive();
    void OpenPause();
    // A locked prop: the tip "Unlocks at level N" (true); an unlocked one: nothing (false).
    bool SayWhenUnlocked(int id);
    // Escape on the board with nothing open over it: pause, as the pause button does.
    bool OnEscape() override;
    bool IsShowing() const override;
    // A full-screen advert (or a minimised window) pauses the game: the next deal, the
    // guide and the rating prompt wait for it to go.
    static bool Covered();

    // --- board operations
    void MoveToTray(TileId tile);
    void ReturnCubeToBoard(TileId tile, std::function<void()> whenLanded);
    void ReshuffleBoard();
    int FindFaceWithCount(int k) const { return model.FindFaceWithCount(k); }
    void UncoverFreeCubes();
    void UpdateGuide();

    // --- queries (tests, the bot)
    ItemCube* ViewOf(TileId tile) const;
    engine::Button* PropButton(int id) const;  // by PropId; null for another id
    TileId TileOf(const ItemCube* view) const;  // -1 for a view that is not this level's
    std::vector<ItemCube*> BoardCubes() const;
    std::vector<ItemCube*> TrayCubes() const;
    // The local position of tray slot i; past the seventh, the slots go on at their pitch.
    engine::Vec3 TraySlotPosition(int slot) const;
    bool IsDealing() const { return dealing_; }
    // Tiles flying, shrinking or returning: the board is not at rest.
    bool IsBusy() const;
    const char* LayoutText() const;
    int LayoutPlayed() const { return levelSelector.FileNumberPlayed(); }

    // The board's content is scaled per layout to fill the board area (680 x 860 above the
    // tray), the bounding box of its tiles at most this many times the 88 x 96 tile view.
    static constexpr float MaxBoardScale = 1.5f;
    static constexpr float GuideAreaTop = 300;  // in the board area, below the guide's banner
    static constexpr engine::Vec3 GuideHandReach{10, -16, 0};  // the guide hand's tapping motion, away and back
    static constexpr float GuideVeilSeconds = 0.25f;  // the veil fading back in after a match
    float BoardScale() const;

    static constexpr float RefuseShake = 10;      // reference units either way
    static constexpr float RefuseSeconds = 0.3f;  // a refused tap's shake
    static constexpr float FlyInSeconds = 1.0f;
    static constexpr float DealWaitSeconds = 1.2f;
    static constexpr float TrayMoveSeconds = 0.5f;
    // A match pops (a swell and a shrink); the win screen's panel waits for it.
    static constexpr float EliminateSeconds = ItemCube::PopSwellSeconds + ItemCube::PopShrinkSeconds;
    static constexpr int SparksPerTile = 7;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void FindWidgets();
    void MakeMatchSparks();
    void BurstSparks(const ItemCube& view);
    void UpdateKeys();
    void BindButtons();
    void AddEvents();
    void RemoveEvents();
    void ClearBoard();
    void SetPropLocks(int level);
    void ShowNoLayout(bool none);
    void FitBoard();
    engine::Routine CreateCubes();
    void CreateCube(TileId tile);
    void FlyInCube(ItemCube& view, float duration);
    void OnLanded(TileId tile, std::vector<TileId> match);
    void EliminateCubes(const std::vector<TileId>& tiles);
    void LayoutTrayFrom(int index);
    void MarkLeaving(ItemCube* view);
    void ApplyLook(const std::vector<TileId>& tiles);
    void OnPropButton(int id);
    void WhenUncovered(std::function<void()> then);
    void Refuse(engine::Node& node);
    void OnCoveredPress(ItemCube& view);
    void HoldGuideVeilForMatch();
    void BalanceGuideText();  // a short shake: the tap did nothing
    void UseRefresh();
    void UsePrompt();
    void UseReturn();
    void StartPropUse(int id);
    void OnLevelLost();
    void OnLevelWon();
    bool ValidTap(ItemCube* view, TileId& tile) const;
    bool IsReturning(TileId tile) const;
    std::function<void()> EndReturn(TileId tile);  // what waited for the landing

    std::vector<ItemCube*> views_;    // by tile
    engine::NodeRef shaking_;
    float guideTextWidth_ = 0;  // the template's
    float guideVeilAlpha_ = 0.72f;  // the template's
    std::vector<std::function<void()>> afterCover_;  // run when the game is no longer paused
    std::vector<ItemCube*> leaving_;  // matched tiles shrinking away
    engine::ParticleEmitter* matchSparks_ = nullptr;
    struct Return {
        TileId tile;
        std::function<void()> whenLanded;
    };
    std::vector<Return> returning_;   // tiles flying back to the board
    // From the board's making, not its Start a frame later: until the first deal has
    // landed there is nothing to tap, and the board must not say it is dealt.
    bool dealing_ = true;
    bool winReported_ = false;
    bool noLayout_ = false;
    bool lossReported_ = false;  // until a revive
};
