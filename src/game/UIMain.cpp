/*
 * Runs the board screen: it deals a level's tiles, takes taps, moves tiles into the tray and back,
 * clears matches and reports wins and losses. The model decides the rules at once, and the views
 * catch up by animation, with landing callbacks that carry on the work. A TileId ties the two
 * together, as the index into both levelCubes and views_. Tiles the model has already dropped but
 * which are still on screen are kept in leaving_, and those flying back to the board in
 * returning_. RestartGame must empty all of this before each new deal.
 */
#include "game/UIMain.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL_keycode.h>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/SkinArt.h"
#include "data/DataPath.h"
#include "data/PropId.h"
#include "data/Tools.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/gfx/ProceduralSprite.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CoverWindow.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/BoardPopup.h"
#include "game/BoardSound.h"
#include "game/ItemCube.h"
#include "game/ItemPool.h"
#include "sdk/CustomEventName.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/FindWidget.h"
#include "ui/HollowOutMask.h"
#include "ui/UGUIEventListener.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

using VoreloSDK::CustomEventName;
using VoreloSDK::VoreloApp;

namespace {

// Returns a reference to the live record, so a caller that means to change it must bind it as a
// reference too.
PlayerData& Player() { return DataManager::Instance().playerData; }

std::string Text(int value) { return std::to_string(value); }

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

// ---------------------------------------------------------------- screen life cycle

void UIMain::Awake() {
    // Comes first, as the rest of Awake reads the pointers it fills.
    FindWidgets();
    // Remembers the veil's opacity as designed, before the guide has had a chance to change it.
    if (BeginnersGuide) guideVeilAlpha_ = BeginnersGuide->Alpha();
    if (BG) BG->GetNode().AddComponent<engine::CoverWindow>();
    // The prop guide's arrow bobs over its button; the tile guide's hand taps at the tile
    // from below, where it hides no tile that covers it.
    if (engine::Node* arrow = imgPropTarget ? imgPropTarget->Find("imgArrow") : nullptr)
        engine::Tween::LocalMoveY(arrow, arrow->LocalPosition().y + 14, 0.45f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    if (engine::Node* hand = imgItemTarget ? imgItemTarget->Find("imgHand") : nullptr)
        engine::Tween::LocalMove(hand, hand->LocalPosition() + GuideHandReach, 0.5f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    // Taken now, while the grid holds nothing but its slot markers. Tiles become children of the
    // same grid later, so reading the positions after a deal would count tiles as slots.
    traySlotPositions.clear();
    if (trsCheckItemGrid)
        for (auto& child : trsCheckItemGrid->Children()) traySlotPositions.push_back(child->LocalPosition());
    MakeMatchSparks();
}

void UIMain::MakeMatchSparks() {
    // Beside the tray's grid, not in it: the grid's children are its slots and tiles.
    engine::Node* tray = trsCheckItemGrid ? trsCheckItemGrid->Parent() : nullptr;
    if (!tray) return;
    engine::Node* node = tray->AddChild("MatchSparks");
    matchSparks_ = node->AddComponent<engine::ParticleEmitter>();
    // Room for the bursts of nine tiles at once. Sparks live up to half a second, so matches in
    // quick succession overlap.
    matchSparks_->SetCapacity(SparksPerTile * 9);
    matchSparks_->SetSprite(engine::ProceduralSprite::Disc(16));
    auto& s = matchSparks_->settings;
    s.lifetime = {0.3f, 0.5f};
    s.speed = {140, 300};
    s.drag = 3.5f;
    s.gravity = {0, -200};
    s.size = {8, 14};
    s.endSize = 0.3f;
    s.radius = 18;
    s.fadeOut = 0.5f;
    matchSparks_->SetColors({{1, 0.85f, 0.3f, 1}, {1, 0.62f, 0.3f, 1}, {1, 1, 1, 1}});
}

void UIMain::BurstSparks(const ItemCube& view) {
    if (!matchSparks_) return;
    // The tile and the emitter have different parents, so the tile's origin goes to world space
    // and from there into the emitter's own space.
    const engine::Vec3 at = matchSparks_->GetNode().InverseTransformPoint(view.GetNode().TransformPoint({0, 0, 0}));
    matchSparks_->Burst(SparksPerTile, {at.x, at.y});
}

void UIMain::FindWidgets() {
    // The paths must match the node names in the screen's layout. Code that uses these pointers
    // tests them first, so a missing widget costs its own function and not the whole screen.
    engine::Node& n = GetNode();
    BG = FindWidget<engine::Image>(n, "BG");
    cardArea = FindNode(n, "Center/CardArea");
    trsCheckItemGrid = FindNode(n, "Bottom/BGCheckItemGrid/trsCheckItemGrid");
    btnReturn = FindWidget<engine::Button>(n, "Bottom/btnReturn");
    btnPrompt = FindWidget<engine::Button>(n, "Bottom/btnPrompt");
    btnRefresh = FindWidget<engine::Button>(n, "Bottom/btnRefresh");
    btnPause = FindWidget<engine::Button>(n, "TOP/btnPause");
    txtReturnNum = FindWidget<engine::Text>(n, "Bottom/btnReturn/imgBgNum/txtReturnNum");
    txtPromptNum = FindWidget<engine::Text>(n, "Bottom/btnPrompt/Image/txtPromptNum");
    txtRefreshNum = FindWidget<engine::Text>(n, "Bottom/btnRefresh/Image/txtRefreshNum");
    imgLockReturn = FindNode(n, "Bottom/btnReturn/imgLockReturn");
    imgLockPrompt = FindNode(n, "Bottom/btnPrompt/imgLockPrompt");
    imgLockRefresh = FindNode(n, "Bottom/btnRefresh/imgLockRefresh");
    txtLevel = FindWidget<engine::Text>(n, "TOP/txtLevel");
    txtLevelLog = FindWidget<engine::Text>(n, "TOP/txtLevelLog");
    BeginnersGuide = FindWidget<HollowOutMask>(n, "BeginnersGuide");
    imgItemTarget = FindNode(n, "BeginnersGuide/trsItemTarget/imgItemTarget");
    trsItemTarget = FindNode(n, "BeginnersGuide/trsItemTarget");
    imgPropTarget = FindNode(n, "BeginnersGuide/trsPropTarget/imgPropTarget");
    trsPropTarget = FindNode(n, "BeginnersGuide/trsPropTarget");
    txtGuideTips = FindWidget<engine::Text>(n, "BeginnersGuide/txtGuideTips");
    guideTipBg = FindNode(n, "BeginnersGuide/tipBg");
    imgNoLayout = FindNode(n, "Center/imgNoLayout");
}

void UIMain::OnEnable() {
    VoreloApp::CustomEvent(CustomEventName::OpenMain, "1");
    if (BG) BG->SetSprite(engine::Sprite::Load(SkinArt::Picture("bg")));
}

void UIMain::Start() {
    auto& player = Player();
    // Counts at most one active day per calendar day. Seen must be asked before MarkToday below
    // records the day, or a new day would look like one already counted.
    if (!Tools::IsToday(player.lastSignDate)) {
        // A day counted before (the clock turned back to it) is not an active day again.
        if (!DataManager::Instance().playDays.Seen(PlayDays::Kind::Active, engine::Clock::Day(engine::Clock::Now())))
            player.gameDays += 1;
        player.lastSignDate = engine::Clock::NowText();
    }
    DataManager::Instance().MarkToday(PlayDays::Kind::Active);
    RefreshCounters();
    // The pool has to be found before RestartGame, because CreateCube takes its views from it and
    // makes none without it.
    if (engine::Node* poolNode = FindNode(GetNode(), "ItemCardPoolPos")) itemPool = poolNode->GetComponent<ItemPool>();
    if (!itemPool) engine::Log::Error("UIMain: \"ItemCardPoolPos\" has no ItemPool");
    RestartGame();
    VoreloApp::CustomEvent(fmt::format("Level_{0}", player.level), Text(player.level));
    BindButtons();
    SetActive(txtLevelLog ? &txtLevelLog->GetNode() : nullptr, false);
    AddEvents();
}


void UIMain::BindButtons() {
    auto self = SelfRef<UIMain>();
    auto bind = [&](engine::Button* button, auto action) {
        if (button) button->onClick().AddListener([self, action] {
            if (auto* board = self.Get()) action(*board);
        });
    };
    bind(btnRefresh, [](UIMain& b) { b.OnPropButton(PropId::Refresh); });
    bind(btnPrompt, [](UIMain& b) { b.OnPropButton(PropId::Prompt); });
    bind(btnReturn, [](UIMain& b) { b.OnPropButton(PropId::Return); });
    // A locked prop takes no click; a tap on it says when it unlocks.
    for (int id : {PropId::Return, PropId::Prompt, PropId::Refresh})
        if (engine::Button* button = PropButton(id))
            UGUIEventListener::Get(button->GetNode())->onClick = [self, id](engine::PointerEventData&) {
                if (UIMain* board = self.Get()) board->SayWhenUnlocked(id);
            };
    bind(btnPause, [](UIMain& b) {
        BoardSound::PlayButton();
        b.OpenPause();
    });
}

// Returns true if the prop is still locked, and false without a sound or a tip once the player's
// level has reached the unlock level.
bool UIMain::SayWhenUnlocked(int id) {
    const int level = PropId::UnlockLevel(id);
    if (Player().level >= level) return false;
    BoardSound::PlayButton();
    if (auto* manager = UIManager::Instance()) manager->ShowTips(fmt::format("Unlocks at level {}", level));
    return true;
}

void UIMain::OpenPause() {
    if (auto* manager = UIManager::Instance()) manager->OpenUI(UIName::UIPause, false);
}

bool UIMain::OnEscape() {
    BoardSound::PlayButton();
    OpenPause();
    return true;
}

bool UIMain::IsShowing() const { return GetNode().ActiveInHierarchy(); }

// The board counts as covered while the engine is paused, as it is under an advert. Screens opened
// over the board are a different matter, answered by BoardInFront.
bool UIMain::Covered() {
    auto* engine = engine::Engine::Current();
    return engine && engine->IsPaused();
}

void UIMain::Update() {
    // What was put off until after a win runs only when the deal is over and neither a pop-up nor
    // a pause covers the board.
    if (!afterWin.Idle()) afterWin.Poll(!dealing_ && !BoardPopup::BoardCovered() && !Covered());
    // A pop-up over the board (the coin bonus over level 4's guide) hides the guide's text
    // and its band, which would stick out above it half covered; back once it goes.
    if (txtGuideTips) {
        const bool shown = !BoardPopup::PopUpShowing();
        for (engine::Node* part : {&txtGuideTips->GetNode(), guideTipBg})
            if (part && part->ActiveSelf() != shown) part->SetActive(shown);
    }
    UpdateKeys();
}

// Desktop keys for the props, while nothing lies over the board.
void UIMain::UpdateKeys() {
    auto* manager = UIManager::Instance();
    if (!manager || !manager->BoardInFront()) return;
    using engine::Input;
    int prop = 0;
    // With Control held only Z counts, so Control+S does not fire the refresh prop. Zero means
    // that no prop key was pressed.
    if (Input::ControlHeld()) prop = Input::GetKeyDown(SDLK_z) ? PropId::Return : 0;
    else if (Input::GetKeyDown(SDLK_h)) prop = PropId::Prompt;
    else if (Input::GetKeyDown(SDLK_s)) prop = PropId::Refresh;
    // As the button's click: a locked prop, or one on a board without a layout, does nothing.
    if (engine::Button* button = prop ? PropButton(prop) : nullptr)
        if (!button->Click()) SayWhenUnlocked(prop);
}

// The window losing focus mid-level pauses it. An advert taking the focus is not that: it
// shows over the board (nothing is open below it) and pauses the game without a screen.
void UIMain::OnApplicationFocus(bool hasFocus) {
    if (hasFocus || !GetNode().ActiveInHierarchy()) return;
    auto* manager = UIManager::Instance();
    if (manager && manager->BoardInFront() && !Covered()) OpenPause();
}

// Runs the action at once on an uncovered board, and otherwise keeps it until OnApplicationPause
// reports the end of the pause. Waiting actions run in the order they were added.
void UIMain::WhenUncovered(std::function<void()> then) {
    if (!Covered()) return then();
    afterCover_.push_back(std::move(then));
}

void UIMain::OnApplicationPause(bool paused) {
    if (paused) return;
    // The list is moved out before it is run, because an action may call WhenUncovered again and
    // add to afterCover_ during the loop.
    auto waiting = std::move(afterCover_);
    afterCover_.clear();
    for (auto& then : waiting) then();
}

void UIMain::AddEvents() {
    EventManager::AddEvent(EventName::OnPlayerDataChange, this, &UIMain::RefreshCounters);
    EventManager::AddEvent(EventName::IsOrganic, this, &UIMain::RefreshCounters);
    EventManager::AddEvent(EventName::LevelUp, this, &UIMain::LevelUp);
    EventManager::AddEvent(EventName::RestartGame, this, &UIMain::RestartGame);
    EventManager::AddEvent<ItemCube*>(EventName::OnCubeItemClick, this, &UIMain::OnCubeItemClick);
    EventManager::AddEvent(EventName::LevelFaildRevive, this, &UIMain::LevelFaildRevive);
    EventManager::AddEvent<int>(EventName::UseProp, this, &UIMain::UseProp);
    EventManager::AddEvent(EventName::ChangeSkin, this, &UIMain::ChangeSkin);
}

// Must name the same events, argument types and handlers as AddEvents. A pair left out here would
// leave the event manager calling a destroyed board.
void UIMain::RemoveEvents() {
    EventManager::RemoveEvent(EventName::OnPlayerDataChange, this, &UIMain::RefreshCounters);
    EventManager::RemoveEvent(EventName::IsOrganic, this, &UIMain::RefreshCounters);
    EventManager::RemoveEvent(EventName::LevelUp, this, &UIMain::LevelUp);
    EventManager::RemoveEvent(EventName::RestartGame, this, &UIMain::RestartGame);
    EventManager::RemoveEvent<ItemCube*>(EventName::OnCubeItemClick, this, &UIMain::OnCubeItemClick);
    EventManager::RemoveEvent(EventName::LevelFaildRevive, this, &UIMain::LevelFaildRevive);
    EventManager::RemoveEvent<int>(EventName::UseProp, this, &UIMain::UseProp);
    EventManager::RemoveEvent(EventName::ChangeSkin, this, &UIMain::ChangeSkin);
}

void UIMain::OnDestroy() {
    ClearBoard();
    RemoveEvents();
}

// ---------------------------------------------------------------- counters and skin

void UIMain::RefreshCounters() {
    auto& player = Player();
    SetText(txtLevel, Text(player.level));
    SetText(txtRefreshNum, Text(player.refreshNum));
    SetText(txtPromptNum, Text(player.promptNum));
    SetText(txtReturnNum, Text(player.returnNum));
}

void UIMain::ChangeSkin() {
    if (BG) BG->SetSprite(engine::Sprite::Load(SkinArt::Picture("bg")));
    for (ItemCube* view : BoardCubes()) view->SetPositiveSprite();
    for (ItemCube* view : TrayCubes()) view->SetPositiveSprite();
}

// ---------------------------------------------------------------- dealing

void UIMain::RestartGame() {
    auto& player = Player();
    // The guide hears of the restart before the layout is chosen.
    guide.OnRestart(player.level);
    auto layout = levelSelector.ChooseLevel();
    levelCubes = layout ? DataManager::Instance().GetLevelCubes(*layout) : std::vector<std::shared_ptr<CubeInfo>>{};
    SetActive(txtLevelLog ? &txtLevelLog->GetNode() : nullptr, false);

    // Stops a deal that is still waiting, which could otherwise resume on the new board and clear
    // dealing_ too early.
    StopRoutine("CreateCubes");
    ClearBoard();
    FitBoard();
    // Comes before ShowNoLayout, which disables all three props on an empty board; the other way
    // round, the unlocked ones would be enabled again.
    SetPropLocks(player.level);
    ShowNoLayout(!layout);
    SetText(txtLevel, Text(player.level));
    RefreshCounters();
    winReported_ = false;
    lossReported_ = false;
    // Last, since the routine deals from levelCubes into a board that ClearBoard has just emptied.
    StartRoutine("CreateCubes", CreateCubes());
}

// The layout's positions and the tile view stay as they are; the container scales and
// moves so that the tiles' bounding box fills the area, centred. On the guide's levels the
// area ends below the guide's banner, which must not cover a tile.
void UIMain::FitBoard() {
    if (!cardArea) return;
    cardArea->SetLocalScale({1, 1, 1});
    cardArea->rect.anchoredPosition = {0, 0};
    if (levelCubes.empty()) return;
    constexpr float halfW = ItemCube::Width / 2, halfH = ItemCube::Height / 2;
    // Starts inside out, so the first tile sets all four edges. The empty list has returned above,
    // which keeps the divisions below from working on this box.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const auto& cube : levelCubes) {
        const engine::Vec3 at = cube->cd->vc;
        left = std::min(left, at.x - halfW);
        right = std::max(right, at.x + halfW);
        bottom = std::min(bottom, at.y - halfH);
        top = std::max(top, at.y + halfH);
    }
    const engine::Vec2 area = cardArea->rect.sizeDelta;
    const float areaBottom = -area.y / 2;
    const float areaTop = Player().level <= PropId::LastUnlockLevel ? GuideAreaTop : area.y / 2;
    // The tighter of the two directions decides, up to MaxBoardScale: ratios of 0.8 across and 0.6
    // down give 0.6, and the board keeps its proportions.
    const float scale = std::min({area.x / (right - left), (areaTop - areaBottom) / (top - bottom), MaxBoardScale});
    cardArea->SetLocalScale({scale, scale, 1});
    // Moves the scaled box's centre onto the area's centre. A box from x = -300 to 500 at scale
    // 0.5 has its centre at 50, so the container moves by -0.5 * 200 / 2 = -50.
    cardArea->rect.anchoredPosition = {-scale * (left + right) / 2, (areaTop + areaBottom) / 2 - scale * (bottom + top) / 2};
}

float UIMain::BoardScale() const { return cardArea ? cardArea->LocalScale().x : 1.0f; }

// Gives the views back to the pool and forgets the level. The lists must be read before views_ and
// the model are cleared, because BoardCubes and TrayCubes are built from both.
void UIMain::ClearBoard() {
    if (itemPool) {
        auto board = BoardCubes();
        for (auto it = board.rbegin(); it != board.rend(); ++it) itemPool->PutItem(*it);
        auto tray = TrayCubes();
        for (auto it = tray.rbegin(); it != tray.rend(); ++it) itemPool->PutItem(*it);
        // Matched tiles are in neither list above, as the model dropped them when the match was
        // made; without this loop their views would not get back to the pool.
        for (ItemCube* view : leaving_) itemPool->PutItem(view);
    }
    leaving_.clear();
    views_.clear();
    model.Clear();
    returning_.clear();
    dealing_ = false;
}

void UIMain::SetPropLocks(int level) {
    const struct {
        int id;
        engine::Node* lock;
    } props[] = {{PropId::Return, imgLockReturn}, {PropId::Prompt, imgLockPrompt}, {PropId::Refresh, imgLockRefresh}};
    // A prop unlocks on its level, not after it: at exactly UnlockLevel the button works and the
    // lock picture is hidden.
    for (const auto& prop : props) {
        const bool unlocked = level >= PropId::UnlockLevel(prop.id);
        if (engine::Button* button = PropButton(prop.id)) button->SetInteractable(unlocked);
        SetActive(prop.lock, !unlocked);
    }
}

void UIMain::ShowNoLayout(bool none) {
    // The board says why it stays empty. The guide would point at nothing, its mask over
    // the pause button, the only way off this board; and a prop would be spent on nothing.
    noLayout_ = none;
    SetActive(imgNoLayout, none);
    if (!none) return;
    if (BeginnersGuide) BeginnersGuide->GetNode().SetActive(false);
    for (engine::Button* button : {btnReturn, btnPrompt, btnRefresh})
        if (button) button->SetInteractable(false);
}

// Deals in three steps: the model and the views are set up at once, the tiles fly in, and after
// DealWaitSeconds the free ones are uncovered. dealing_ stays true throughout, so IsBusy reports
// the board as busy and covered tiles do not shake.
engine::Routine UIMain::CreateCubes() {
    dealing_ = true;
    model.Deal(levelCubes);
    // One empty entry per tile, so that CreateCube can store by index and a tile left without a
    // view reads as null in ViewOf.
    views_.assign(levelCubes.size(), nullptr);
    for (size_t tile = 0; tile < levelCubes.size(); ++tile) CreateCube(static_cast<TileId>(tile));
    // Under an advert game time stands still, so the tiles wait at their start; the deal
    // is heard and seen once the advert has gone.
    if (Covered()) co_await engine::WaitUntil{[] { return !Covered(); }};
    BoardSound::Play("CreateCubesSound");
    co_await engine::WaitForSeconds{DealWaitSeconds};
    dealing_ = false;
    UncoverFreeCubes();
    UpdateGuide();
}

void UIMain::CreateCube(TileId tile) {
    // Without a pool, a card area or a free view the tile exists in the model alone; the other
    // methods skip it because ViewOf returns null.
    const std::shared_ptr<CubeInfo>& info = levelCubes[tile];
    if (!itemPool || !cardArea) return;
    ItemCube* view = itemPool->GetItemCube();
    if (!view) return;
    engine::Node& node = view->GetNode();
    node.SetParent(cardArea);
    // Tiles are created in TileId order, so a later tile is drawn over an earlier one.
    node.SetAsLastSibling();
    view->SetCardInfo(info);
    // Every tile starts covered and deaf to taps, even one that is free, until UncoverFreeCubes
    // has run at the end of the deal.
    view->SetBackActive(true);
    view->SetBtnInteractable(false);
    view->onCoveredPress = [self = SelfRef<UIMain>()](ItemCube& covered) {
        if (UIMain* board = self.Get()) board->OnCoveredPress(covered);
    };
    node.SetLocalRotation(0);
    FlyInCube(*view, FlyInSeconds);
    views_[tile] = view;
}

void UIMain::FlyInCube(ItemCube& view, float duration) {
    const engine::Vec3 to = view.cubeInfo->cd->vc;
    // Each tile comes from the corner on its own side, with zero counted as positive: one bound
    // for (-50, 0) starts at (-800, 1000).
    view.GetNode().SetLocalPosition({to.x >= 0 ? 800.0f : -800.0f, to.y >= 0 ? 1000.0f : -1000.0f, 0});
    // A tile still flying back to the board keeps its landing: it arrives with this move.
    view.Redirect(to, duration, engine::Ease::OutCubic);
}

// ---------------------------------------------------------------- taps and the tray

bool UIMain::ValidTap(ItemCube* view, TileId& tile) const {
    // Accepts only a tile that has a view and that the model still holds on the board, so a second
    // tap on a tile already on its way to the tray is refused. The tile is written even on failure
    // and may then be -1.
    tile = TileOf(view);
    return tile >= 0 && model.OnBoard(tile);
}

// The inverse of ViewOf: a view's place in views_ is its TileId. Matched tiles have had their
// entry set to null, so their views give -1.
TileId UIMain::TileOf(const ItemCube* view) const {
    if (!view) return -1;
    auto it = std::find(views_.begin(), views_.end(), view);
    return it == views_.end() ? -1 : static_cast<TileId>(it - views_.begin());
}

void UIMain::OnCubeItemClick(ItemCube* view) {
    TileId tile = 0;
    if (!ValidTap(view, tile)) return;
    if (!UIManager::CheckNetWork()) {
        if (auto* manager = UIManager::Instance()) {
            // Weak references: the retry does nothing once the board or the tile is gone
            // or the tile has been dealt again elsewhere.
            manager->OpenUINoNetwork([self = SelfRef<UIMain>(), viewRef = view->SelfRef<ItemCube>()] {
                UIMain* board = self.Get();
                ItemCube* again = viewRef.Get();
                // The retry goes through the whole method again, so the tap is checked against the
                // board as it is by then.
                if (board && again) board->OnCubeItemClick(again);
            });
        }
        return;
    }
    BoardSound::Play("ClickCubeSound");
    // A tap on a full tray has been heard by now but moves nothing.
    if (!model.TrayHasRoom()) return;
    MoveToTray(tile);
    if (BeginnersGuide) BeginnersGuide->GetNode().SetActive(false);
}

// A covered tile says no with a shake, so that a tap on it is not taken for a missed one.
void UIMain::OnCoveredPress(ItemCube& view) {
    if (dealing_ || view.IsMoving() || TileOf(&view) < 0) return;  // the shake would fight the move
    // Off its place is mid-shake: a second shake would start, and so end, off it.
    if (std::abs(view.GetNode().LocalPosition().x - view.cubeInfo->cd->vc.x) > 0.5f) return;
    Refuse(view.GetNode());
}

void UIMain::MoveToTray(TileId tile) {
    ItemCube* view = ViewOf(tile);
    if (!view || !trsCheckItemGrid) return;
    // The hint may take a tile still flying back: its return ends here. What waited for
    // that landing (a revive's reshuffle) is dropped: faces must not change under a hint.
    EndReturn(tile);
    engine::Node& node = view->GetNode();
    // Keeps the world position, so the tile starts its flight from where it is seen on the board
    // and does not jump into the tray's space.
    node.SetParent(trsCheckItemGrid, engine::WorldPositionStays::Yes);
    if (view->cubeInfo->rewardType > 0) view->ReceiveReward();

    // The model settles the whole move here: where the tile goes, which tray tiles make room,
    // which board tiles become free and whether there is a match. The rest of the method only
    // shows that result.
    BoardModel::TrayInsert insert = model.MoveToTray(tile);
    view->SetBtnInteractable(false);
    view->SetBackActive(false);
    const int markers = static_cast<int>(traySlotPositions.size());
    // The slot markers come first among the grid's children, so tile positions are offset by their
    // number: with seven markers, the tile at tray index 2 becomes child 9.
    node.SetSiblingIndex(insert.index + markers);
    for (const auto& shifted : insert.shifted) {
        if (ItemCube* behind = ViewOf(shifted.tile)) {
            behind->ShiftTo(TraySlotPosition(shifted.slot), TrayMoveSeconds);
            behind->GetNode().SetSiblingIndex(shifted.slot + markers);
        }
    }
    ApplyLook(insert.freed);
    // The model has taken the match out already: its tiles are leaving while they fly in.
    for (TileId matched : insert.match) MarkLeaving(ViewOf(matched));

    // Tray tiles are drawn at the tray's scale: the tile shrinks to it on the way.
    view->ScaleTo(engine::Vec3{1, 1, 1}, TrayMoveSeconds);
    // The match list is moved into the callback, so nothing after this may read insert.match. The
    // callback holds a weak reference to the board, which may be gone at landing.
    view->FlyTo(TraySlotPosition(insert.index), TrayMoveSeconds,
                [self = SelfRef<UIMain>(), tile, match = std::move(insert.match)]() mutable {
                    if (auto* board = self.Get()) board->OnLanded(tile, std::move(match));
                });
}

// Finishes what MoveToTray began. The match was found at take-off and is passed in, while winning
// and losing are judged only now, with the tile in place. A landing that made a match is not
// treated as a loss, but it may still win.
void UIMain::OnLanded(TileId tile, std::vector<TileId> match) {
    if (ItemCube* view = ViewOf(tile)) view->Settle();
    if (!model.BoardCubes().empty()) UpdateGuide();
    const auto outcome = model.AfterLanding(!match.empty());
    if (!match.empty()) {
        EliminateCubes(match);
        HoldGuideVeilForMatch();
    } else if (outcome.lost) {
        OnLevelLost();
    }
    if (outcome.won) OnLevelWon();
}

void UIMain::EliminateCubes(const std::vector<TileId>& tiles) {
    BoardSound::Play("EliminateSound");
    for (TileId tile : tiles) {
        ItemCube* view = ViewOf(tile);
        if (!view) continue;
        // From here on the tile cannot be looked up by its TileId; leaving_ keeps the view
        // reachable for ClearBoard until the pop has ended.
        views_[tile] = nullptr;
        MarkLeaving(view);
        BurstSparks(*view);
        view->Pop([self = SelfRef<UIMain>(), viewRef = view->SelfRef<ItemCube>()] {
            UIMain* board = self.Get();
            ItemCube* gone = viewRef.Get();
            if (!board || !gone) return;
            // Taken off the list before it goes to the pool, or a later ClearBoard would put the
            // same view back twice.
            std::erase(board->leaving_, gone);
            if (board->itemPool) board->itemPool->PutItem(gone);
            // Closes the gap as each tile vanishes. Repeating it for every tile of the match is
            // harmless, as it moves tiles to the slots the model already gives them.
            board->LayoutTrayFrom(0);
        });
    }
    BoardSound::Vibrate();
}

// Adds a view once. Matched tiles arrive here twice, at take-off from MoveToTray and again from
// EliminateCubes when the last one lands.
void UIMain::MarkLeaving(ItemCube* view) {
    if (view && std::find(leaving_.begin(), leaving_.end(), view) == leaving_.end()) leaving_.push_back(view);
}

// Sends each tray tile from the given index on to the slot of its place in the model, and sets its
// child index to match, past the slot markers.
void UIMain::LayoutTrayFrom(int index) {
    const auto& tray = model.TrayCubes();
    const int markers = static_cast<int>(traySlotPositions.size());
    for (int i = index; i < static_cast<int>(tray.size()); ++i) {
        ItemCube* view = ViewOf(tray[i]);
        if (!view) continue;
        view->ShiftTo(TraySlotPosition(i), TrayMoveSeconds);
        view->GetNode().SetSiblingIndex(i + markers);
    }
}

// The model reports which tiles have become free, and ApplyLook brings just those views up to
// date.
void UIMain::UncoverFreeCubes() {
    std::vector<TileId> freed;
    model.UncoverFreeCubes(freed);
    ApplyLook(freed);
}

void UIMain::ApplyLook(const std::vector<TileId>& tiles) {
    for (TileId tile : tiles) {
        ItemCube* view = ViewOf(tile);
        if (!view) continue;
        // A tile flying back to the board is freed by the model at once, but it takes
        // taps only once it has landed: a tap in flight would drop its landing.
        const bool free = model.IsShownFree(tile);
        if (free) view->Uncover(ItemCube::UncoverSeconds);
        else view->SetBackActive(true);
        view->SetBtnInteractable(free && !IsReturning(tile));
    }
}

// ---------------------------------------------------------------- board returns and shuffle

void UIMain::ReturnCubeToBoard(TileId tile, std::function<void()> whenLanded) {
    ItemCube* view = ViewOf(tile);
    if (!view || !cardArea || model.TrayCubes().empty() || model.TrayCubes().back() != tile) return;
    auto back = model.ReturnLastToBoard();
    if (!back) return;
    engine::Node& node = view->GetNode();
    node.SetParent(cardArea, engine::WorldPositionStays::Yes);
    node.SetSiblingIndex(back->boardIndex);
    view->ScaleTo(engine::Vec3{1, 1, 1}, TrayMoveSeconds);
    // Recorded before the flight starts, so that ApplyLook sees the tile as returning and keeps it
    // deaf to taps until it lands.
    returning_.push_back({tile, std::move(whenLanded)});
    view->FlyTo(view->cubeInfo->lastCd->vc, TrayMoveSeconds, [self = SelfRef<UIMain>(), tile] {
        UIMain* board = self.Get();
        if (!board) return;
        // The return must end before ApplyLook runs, or the landed tile would still count as
        // returning and stay deaf to taps. whenLanded comes last, so it finds the board up to
        // date.
        std::function<void()> whenLanded = board->EndReturn(tile);
        std::vector<TileId> changed;
        board->model.Land(tile, changed);
        changed.push_back(tile);
        board->ApplyLook(changed);
        if (whenLanded) whenLanded();
    });
}

bool UIMain::IsReturning(TileId tile) const {
    return std::any_of(returning_.begin(), returning_.end(), [&](const Return& r) { return r.tile == tile; });
}

// Ends a tile's return and hands its waiting action to the caller, who runs it or drops it. A tile
// that is not returning gives an empty function, which must be tested before it is called.
std::function<void()> UIMain::EndReturn(TileId tile) {
    auto it = std::find_if(returning_.begin(), returning_.end(), [&](const Return& r) { return r.tile == tile; });
    if (it == returning_.end()) return {};
    std::function<void()> whenLanded = std::move(it->whenLanded);
    returning_.erase(it);
    return whenLanded;
}

void UIMain::ReshuffleBoard() {
    for (TileId tile : model.ReshuffleBoard()) {
        ItemCube* view = ViewOf(tile);
        if (!view) continue;
        // The view is given its own cubeInfo again to redraw it: the record is shared with the
        // model, and the shuffle deals the tiles anew without replacing their views.
        view->SetCardInfo(view->cubeInfo);
        FlyInCube(*view, FlyInSeconds);
    }
}

// ---------------------------------------------------------------- queries

engine::Button* UIMain::PropButton(int id) const {
    switch (id) {
        case PropId::Refresh: return btnRefresh;
        case PropId::Prompt: return btnPrompt;
        case PropId::Return: return btnReturn;
        default: return nullptr;
    }
}

// Gives null for an index out of range, such as the -1 from TileOf, and for a tile whose view was
// never made or has been popped.
ItemCube* UIMain::ViewOf(TileId tile) const {
    return tile >= 0 && tile < static_cast<int>(views_.size()) ? views_[tile] : nullptr;
}

// Follows the model's order and leaves out tiles without a view, so an index into this list need
// not match the model's.
std::vector<ItemCube*> UIMain::BoardCubes() const {
    std::vector<ItemCube*> views;
    for (TileId t : model.BoardCubes())
        if (ItemCube* v = ViewOf(t)) views.push_back(v);
    return views;
}

std::vector<ItemCube*> UIMain::TrayCubes() const {
    std::vector<ItemCube*> views;
    for (TileId t : model.TrayCubes())
        if (ItemCube* v = ViewOf(t)) views.push_back(v);
    return views;
}

engine::Vec3 UIMain::TraySlotPosition(int slot) const {
    const int count = static_cast<int>(traySlotPositions.size());
    if (count == 0) return {};
    if (slot < count) return traySlotPositions[std::max(slot, 0)];
    const engine::Vec3 last = traySlotPositions[count - 1];
    const engine::Vec3 pitch = count > 1 ? last - traySlotPositions[count - 2] : engine::Vec3{92, 0, 0};
    // Slots past the last marker carry on at the spacing of the last two: with seven markers, slot
    // 8 lies 8 - 7 + 1 = 2 steps beyond the last. A single marker uses a step of 92 across.
    const float beyond = static_cast<float>(slot - count + 1);
    return {last.x + pitch.x * beyond, last.y + pitch.y * beyond, last.z};
}

bool UIMain::IsBusy() const {
    // Matched tiles are no longer in the model's lists, so leaving_ is what keeps the board busy
    // from their take-off to the end of the pop. The win screen's celebration relies on this to
    // wait for the last match.
    if (dealing_ || !returning_.empty() || !leaving_.empty()) return true;
    // Asked every frame while the win screen waits: no lists built.
    auto moving = [this](TileId t) {
        const ItemCube* v = ViewOf(t);
        return v && v->IsMoving();
    };
    return std::any_of(model.TrayCubes().begin(), model.TrayCubes().end(), moving) ||
           std::any_of(model.BoardCubes().begin(), model.BoardCubes().end(), moving);
}
