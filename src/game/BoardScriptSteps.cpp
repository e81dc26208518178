/*
 * Gives test scripts steps that wait for, tap, play, change and check the board. Each step looks
 * up the live board anew and answers Done, Wait or a failure; the waiting ones use the step's
 * elapsed time and frame count to pace and limit themselves. Taps go through TapView or the
 * presentation's pointer rather than straight into the model. What must outlast a single call, the
 * remembered board and the play plan, lives in the current GameState. RegisterBoardScriptSteps
 * ties the functions to their script names.
 */
#include "game/BoardScriptSteps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "data/PropId.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Presentation.h"
#include "engine/ScriptRunner.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/BoardPlayer.h"
#include "game/GameState.h"
#include "game/ItemCube.h"
#include "game/UIMain.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/HollowOutMask.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

using engine::ScriptLine;
using engine::ScriptRunner;
using engine::StepResult;

namespace {

// Returned by reference, so that board-remember writes the same record that expect-board later
// reads.
GameState::Remembered& Remembered() { return GameState::Current().remembered; }

// A winning order of taps, searched depth first on copies of the model (the bot's best
// tap first, positions known to lose skipped) within a budget of positions. The bot's
// single best tap loses some deals; a script must win every one that can be won.
class WinSearch {
public:
    // Returns the taps in playing order. The list is empty when no win was found, when the budget
    // ran out, and also when the board is already empty.
    static std::vector<TileId> Find(const BoardModel& model) {
        WinSearch search;
        if (!search.Search(model)) return {};
        return std::move(search.path_);
    }

private:
    // Bounds the work of one search, which runs to its end inside a single step call.
    static constexpr int Budget = 3000;

    // On success path_ holds the taps from the starting position to the empty board. On failure
    // every tap pushed at this level has been popped again.
    bool Search(const BoardModel& model) {
        if (model.BoardCubes().empty()) return true;
        // Counted before the lookup in lost_, so reaching a known losing position again also uses
        // up budget.
        if (++visited_ > Budget) return false;
        // The tray follows from which tiles are gone, so the board alone names a position.
        const auto& tiles = model.BoardCubes();
        // The raw bytes of the board list serve as the key. MoveToTray only erases from that list
        // and keeps its order, so the same remaining tiles give the same bytes whatever the order
        // of taps.
        std::string key(reinterpret_cast<const char*>(tiles.data()), tiles.size() * sizeof(TileId));
        if (lost_.contains(key)) return false;
        std::vector<std::pair<int, TileId>> taps;
        for (TileId t : tiles)
            if (model.IsShownFree(t)) taps.emplace_back(BoardPlayer::Score(model, t), t);
        // Highest score first; the stable sort leaves equal scores in board order, which keeps the
        // search repeatable.
        std::stable_sort(taps.begin(), taps.end(), [](auto& a, auto& b) { return a.first > b.first; });
        for (auto [score, tile] : taps) {
            // LossScore is the lowest value Score returns, so after the sort every tap from here
            // on loses as well.
            if (score == BoardPlayer::LossScore) break;
            // The copy shares its CubeInfo objects with the original. That is fine for MoveToTray,
            // which reads faces but does not change them.
            BoardModel next = model;
            next.MoveToTray(tile);
            path_.push_back(tile);
            if (Search(next)) return true;
            path_.pop_back();
            // Leaves without recording the position: it was cut short, not proven lost.
            if (visited_ > Budget) return false;
        }
        // Reached only when every tap that does not lose at once has been tried to the end, so the
        // position really has no win.
        lost_.insert(std::move(key));
        return false;
    }

    int visited_ = 0;
    std::vector<TileId> path_;
    std::unordered_set<std::string> lost_;
};

GameState::PlayPlan& Plan() { return GameState::Current().plan; }

// Indexed by TileId and covering all dealt tiles, including those in the tray or already matched.
std::vector<int> Faces(const BoardModel& model) {
    std::vector<int> faces;
    for (TileId t = 0; t < model.TileCount(); ++t) faces.push_back(model.Face(t));
    return faces;
}

// Stores the taps together with the board they were searched on: its address, both list sizes and
// all faces. PlanHolds compares these later to notice a change.
void MakePlan(const UIMain& board) {
    Plan() = {&board, WinSearch::Find(board.model), 0, board.model.BoardCubes().size(), board.model.TrayCubes().size(),
            Faces(board.model)};
}

// An empty or used-up plan never holds. Otherwise the next tile must still be on the board, and
// the sizes and faces must match, so an undo shows up in the sizes and a shuffle that changes
// faces shows up in the faces.
bool PlanHolds(const UIMain& board) {
    const GameState::PlayPlan& plan = Plan();
    return plan.board == &board && plan.next < plan.taps.size() && board.model.OnBoard(plan.taps[plan.next]) &&
           board.model.BoardCubes().size() == plan.boardSize && board.model.TrayCubes().size() == plan.traySize &&
           Faces(board.model) == plan.faces;
}

// Null without a manager, without a UIMain screen, or while that screen is being destroyed.
// Callers ask again on each call instead of keeping the pointer.
UIMain* Board() {
    auto* manager = UIManager::Instance();
    if (!manager) return nullptr;
    auto* board = dynamic_cast<UIMain*>(manager->FindUI(UIName::UIMain));
    return board && !board->GetNode().IsDestroying() ? board : nullptr;
}

// Stricter than the model's shown-free flag: the tile also needs a view whose button accepts input
// and which is not moving. A true result therefore means that ViewOf gives a view.
bool Tappable(UIMain& board, TileId tile) {
    ItemCube* view = board.ViewOf(tile);
    return view && view->BtnInteractable() && !view->IsMoving();
}

// Done means the pointer input was accepted, not that the tile has reached the tray. With
// pointOnly the pointer is only placed over the button.
StepResult TapView(const ScriptLine& line, ScriptRunner& r, ItemCube* view, bool pointOnly = false) {
    if (!view) return r.Fail(line, "no such free tile on the board");
    engine::Presentation* p = r.GetEngine().GetPresentation();
    engine::Node& button = view->BtnPositive->GetNode();
    // Stays in force when the run has no presentation, so the step fails with this reason.
    engine::AutomationResult tap = engine::AutomationResult::Refused("no pointer input in this run");
    if (p) tap = pointOnly ? p->PointAt(button) : p->Tap(button);
    if (!tap) return r.Fail(line, "cannot reach the tile \"" + button.Path() + "\": " + tap.refusal);
    return StepResult::Done;
}

// "board-hover top": the mouse over the top-most free tile; "board-hover covered" over
// the top-most covered one.
StepResult BoardHover(const ScriptLine& line, ScriptRunner& r) {
    UIMain* board = Board();
    if (!board) return r.Fail(line, "no board");
    const std::string what = line.args.empty() ? "top" : line.args[0];
    if (what != "top" && what != "covered") return r.Fail(line, "board-hover takes top or covered");
    const auto& tiles = board->model.BoardCubes();
    // From the end of the drawing order, so the first hit is the top-most tile.
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        ItemCube* view = board->ViewOf(*it);
        if (view && (what == "top" ? Tappable(*board, *it) : view->BackActive())) return TapView(line, r, view, true);
    }
    return r.Fail(line, "no tile for \"" + line.rest + "\" among " + std::to_string(tiles.size()));
}

// The number in `line.args[index]`, or `fallback` when the line stops before it; nothing
// for a word that is not wholly a finite number ("tray x" must not read as "tray 0").
std::optional<double> Number(const ScriptLine& line, size_t index, double fallback) {
    if (index >= line.args.size()) return fallback;
    const std::string& text = line.args[index];
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "7x" leaves `end` before the x and
    // is refused. It also accepts "inf" and "nan", which the isfinite test rejects.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Points straight into the player data, so one table of names serves both board-set and
// expect-player. Names are case-sensitive, and null means unknown.
int* Counter(const std::string& name) {
    auto& p = DataManager::Instance().playerData;
    if (name == "level") return &p.level;
    if (name == "prompt") return &p.promptNum;
    if (name == "refresh") return &p.refreshNum;
    if (name == "return") return &p.returnNum;
    if (name == "realLv") return &p.realLv;
    if (name == "gameDays") return &p.gameDays;
    if (name == "AdViewsCoin") return &p.AdViewsCoin;
    if (name == "AdViewsPaypal") return &p.AdViewsPaypal;
    if (name == "refreshAdViews") return &p.refreshAdViews;
    if (name == "turntableAdViews") return &p.turntableAdViews;
    if (name == "promptAdViews") return &p.promptAdViews;
    if (name == "skin") return &p.skinID;
    if (name == "onlineTime") return &p.curOnlineRewardTimer;
    return nullptr;
}

StepResult WaitDealt(const ScriptLine& line, ScriptRunner& r) {
    // Five seconds when the line gives no number; "board-wait-dealt 8" waits up to eight.
    const auto limit = Number(line, 0, 5);
    if (!limit || line.args.size() > 1) return r.Fail(line, "board-wait-dealt needs seconds");
    UIMain* board = Board();
    // Tested before the time limit, so a board that is ready on a late call still passes.
    if (board && board->GetNode().ActiveInHierarchy() && !board->IsDealing() && !board->IsBusy())
        return StepResult::Done;
    if (r.StepElapsed() > *limit) return r.Fail(line, "the board was not dealt in time");
    return StepResult::Wait;
}

// For a tile still on the board, the result tells what tapping it does: 0 brings a new face, 1
// makes a pair, 2 completes a match.
int HeldOfFace(const UIMain& board, int face) {
    int held = 0;
    for (TileId t : board.model.TrayCubes()) held += board.model.Face(t) == face;
    return held;
}

// Picks one tile by the first word: "guided", "matching", "top", "new-face" or "face" with a
// number. Without a word it is "top"; an unknown word matches no tile and ends in the failure at
// the bottom.
StepResult BoardTap(const ScriptLine& line, ScriptRunner& r) {
    UIMain* board = Board();
    if (!board) return r.Fail(line, "no board");
    const std::string what = line.args.empty() ? "top" : line.args[0];
    const auto& tiles = board->model.BoardCubes();
    auto tray = [&](int face) {
        for (TileId t : board->model.TrayCubes())
            if (board->model.Face(t) == face) return true;
        return false;
    };
    // Takes the last board tile without asking Tappable, so only a missing view or a refused tap
    // makes it fail.
    if (what == "guided") return TapView(line, r, tiles.empty() ? nullptr : board->ViewOf(tiles.back()));
    if (what == "matching") {
        // The bot scores only tiles whose views can be tapped now, instead of the model's
        // shown-free ones.
        auto choice = BoardPlayer::ChooseTap(board->model, [&](TileId t) { return Tappable(*board, t); });
        return TapView(line, r, choice.tile < 0 ? nullptr : board->ViewOf(choice.tile));
    }
    const auto faceNumber = Number(line, 1, 0);
    if (!faceNumber) return r.Fail(line, "board-tap face needs a number");
    const int face = what == "face" ? static_cast<int>(*faceNumber) : 0;
    // Goes from the top-most tile down and taps the first one that fits, so one script line makes
    // one tap.
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        if (!Tappable(*board, *it)) continue;
        const int f = board->model.Face(*it);
        if (what == "top" || (what == "new-face" && !tray(f)) || (what == "face" && f == face))
            return TapView(line, r, board->ViewOf(*it));
    }
    return r.Fail(line, "no free tile for \"" + line.rest + "\"");
}

// Adds tiles to the tray over many calls until it holds the wanted count, seven by default,
// choosing only tiles that do not complete a match.
StepResult FillNewFaces(const ScriptLine& line, ScriptRunner& r) {
    UIMain* board = Board();
    if (!board) return r.Fail(line, "no board");
    const auto wanted = Number(line, 0, 7);
    if (!wanted || line.args.size() > 1) return r.Fail(line, "board-fill-new-faces needs a count");
    const int count = static_cast<int>(*wanted);
    if (static_cast<int>(board->model.TrayCubes().size()) >= count) return StepResult::Done;
    if (r.StepElapsed() > 30) return r.Fail(line, "the tray did not fill");
    // One tap at frames 0, 20, 40 and so on, which leaves the board time to react in between.
    if (r.StepFrames() % 20 != 0) return StepResult::Wait;
    // A face the tray lacks; when the deal leaves none free, one it holds once (a pair,
    // still no match), so that every deal can fill the tray.
    ItemCube* pick = nullptr;
    // Starts at 2 so that a tile whose face is held twice is never picked, as it would complete a
    // match. With tray faces 5, 5, 2 and free tiles 5, 2, 9 in loop order, the 5 is passed over,
    // the 2 is taken with one held, then the 9 replaces it with none held and ends the loop.
    int pickHeld = 2;
    const auto& tiles = board->model.BoardCubes();
    for (auto it = tiles.rbegin(); it != tiles.rend() && pickHeld > 0; ++it) {
        if (!Tappable(*board, *it)) continue;
        const int held = HeldOfFace(*board, board->model.Face(*it));
        if (held < pickHeld) {
            pick = board->ViewOf(*it);
            pickHeld = held;
        }
    }
    if (!pick) return r.Fail(line, "no free tile that leaves the tray without a match");
    // A successful tap is not the end of this step, so its Done becomes Wait; the count at the top
    // decides on a later call.
    if (TapView(line, r, pick) == StepResult::Failed) return StepResult::Failed;
    return StepResult::Wait;
}

// Plays until the board is empty and nothing is still in progress, with 60 seconds as the default
// limit. It follows a searched winning plan while that holds and otherwise uses the bot's choice.
StepResult Play(const ScriptLine& line, ScriptRunner& r) {
    const auto limit = Number(line, 0, 60);
    if (!limit || line.args.size() > 1) return r.Fail(line, "board-play needs seconds");
    UIMain* board = Board();
    if (!board) return r.Fail(line, "no board");
    if (board->model.BoardCubes().empty() && !board->IsBusy()) return StepResult::Done;
    if (r.StepElapsed() > *limit) return r.Fail(line, "the level did not end in time");
    // Acts on every tenth frame only. A full tray also waits here, so without new room in it the
    // step ends by the time limit above.
    if (board->IsDealing() || r.StepFrames() % 10 != 0 || !board->model.TrayHasRoom()) return StepResult::Wait;
    engine::Presentation* p = r.GetEngine().GetPresentation();
    if (!p) return r.Fail(line, "no pointer input");
    // The guide lets only its target through: the top tile on level 1, a prop button after.
    if (board->BeginnersGuide && board->BeginnersGuide->GetNode().ActiveInHierarchy()) {
        const int level = DataManager::Instance().playerData.level;
        const auto& tiles = board->model.BoardCubes();
        if (level == 1) {
            // Taps nothing while the top tile is not ready; the step waits and tries again ten
            // frames later.
            if (!tiles.empty() && Tappable(*board, tiles.back())) p->Tap(board->ViewOf(tiles.back())->BtnPositive->GetNode());
        } else if (engine::Button* prop = board->PropButton(PropId::UnlockedAt(level))) {
            p->Tap(prop->GetNode());
        }
        return StepResult::Wait;
    }
    // Frame 0 forces a new search even if a plan left by an earlier step still matches. Later a
    // search runs only when the stored plan no longer fits the board.
    if (r.StepFrames() == 0 || !PlanHolds(*board)) MakePlan(*board);
    if (PlanHolds(*board)) {
        GameState::PlayPlan& plan = Plan();
        const TileId tile = plan.taps[plan.next];
        // A tile that is not ready or a refused tap leaves plan.next unchanged, so the same tile
        // is tried again.
        if (!Tappable(*board, tile) || !p->Tap(board->ViewOf(tile)->BtnPositive->GetNode())) return StepResult::Wait;
        // Works out on a copy what the tap should leave, for PlanHolds to compare next time. From
        // 30 board tiles and a tray of 2, a tap that completes a match gives 29 and 0, any other
        // gives 29 and 3. If the real board differs by then, a new plan is made.
        BoardModel after = board->model;
        after.MoveToTray(tile);
        ++plan.next;
        plan.boardSize = after.BoardCubes().size();
        plan.traySize = after.TrayCubes().size();
        return StepResult::Wait;
    }
    // No win found within the search's budget: the bot's best tap.
    auto choice = BoardPlayer::ChooseTap(board->model, [&](TileId t) { return Tappable(*board, t); });
    // No tile is chosen when none can be tapped yet, or when the board is empty but still busy.
    if (choice.tile >= 0) p->Tap(board->ViewOf(choice.tile)->BtnPositive->GetNode());
    return StepResult::Wait;
}

StepResult Remember(const ScriptLine&, ScriptRunner&) {
    GameState::Remembered& remembered = Remembered();
    // Cleared first, so without a board nothing from an earlier board-remember is left behind. The
    // step reports Done in that case too.
    remembered = {};
    if (UIMain* board = Board()) {
        remembered.board = board->model.BoardCubes();
        remembered.tray = board->model.TrayCubes();
        // Faces come from levelCubes in list order, the same way expect-board gathers them, so the
        // two lists can be compared directly.
        for (auto& info : board->levelCubes) remembered.faces.push_back(info->size);
        remembered.screen = board;
    }
    return StepResult::Done;
}

// Whether the background and every tile on the board show the pictures of skin folder `skin`.
bool DrawsSkin(const UIMain& board, int skin) {
    const std::string folder = "Image/Skins/" + std::to_string(skin) + "/";
    if (!board.BG || board.BG->GetSprite() != engine::Sprite::Load(folder + "bg")) return false;
    for (ItemCube* cube : board.BoardCubes()) {
        auto* face = cube->BtnPositive ? cube->BtnPositive->GetNode().GetComponent<engine::Image>() : nullptr;
        if (!face || face->GetSprite() != engine::Sprite::Load(folder + "cube_" + std::to_string(cube->cubeInfo->size)))
            return false;
    }
    return true;
}

StepResult ExpectBoard(const ScriptLine& line, ScriptRunner& r) {
    if (line.args.empty()) return r.Fail(line, "expect-board needs what to check");
    const std::string& what = line.args[0];
    UIMain* board = Board();
    // Has to come before the null check, because here a missing board is the wanted result.
    if (what == "destroyed") return board ? r.Fail(line, "the board still exists") : StepResult::Done;
    if (!board) return r.Fail(line, "no board");
    // Only these checks read a number; the second word of "guide on" must not be parsed as one. A
    // missing number counts as 0, so "expect-board tray" alone expects an empty tray.
    const bool counted = what == "tray" || what == "hover" || what == "tiles" || what == "layout" || what == "skin";
    const auto number = counted ? Number(line, 1, 0) : 0.0;
    // args[1] exists here, because Number returns nothing only for a word it found and could not
    // read.
    if (!number) return r.Fail(line, "expect-board " + what + " needs a number, not \"" + line.args[1] + "\"");
    const int value = static_cast<int>(*number);
    auto expect = [&](bool ok, const std::string& got) { return ok ? StepResult::Done : r.Fail(line, "it is " + got); };
    if (what == "same" || what == "changed") {
        std::vector<int> faces;
        for (auto& info : board->levelCubes) faces.push_back(info->size);
        const GameState::Remembered& remembered = Remembered();
        // The screen is compared too, so a rebuilt board at another address counts as changed even
        // if its tiles and faces are equal.
        const bool same = board == remembered.screen && board->model.BoardCubes() == remembered.board &&
                          board->model.TrayCubes() == remembered.tray && faces == remembered.faces;
        return expect(same == (what == "same"), same ? "the same" : "changed");
    }
    if (what == "tray") return expect(static_cast<int>(board->model.TrayCubes().size()) == value,
                                      std::to_string(board->model.TrayCubes().size()));
    if (what == "tiles") return expect(static_cast<int>(board->model.BoardCubes().size()) == value,
                                       std::to_string(board->model.BoardCubes().size()));
    if (what == "layout") return expect(board->LayoutPlayed() == value, std::to_string(board->LayoutPlayed()));
    if (what == "skin") return expect(DrawsSkin(*board, value), "drawn from another skin");
    if (what == "tried-skin") {
        // The skin of the trial, whichever one the try-out drew.
        const auto& player = DataManager::Instance().playerData;
        if (!player.isTryOutSkin) return r.Fail(line, "no trial is on");
        return expect(DrawsSkin(*board, player.tryOutSkinId), "drawn from another skin than the tried one");
    }
    if (what == "hover") {
        int shown = 0;
        for (ItemCube* view : board->BoardCubes()) shown += view->HoverShown() ? 1 : 0;
        return expect(shown == value, std::to_string(shown) + " lit");
    }
    if (what == "guide") {
        const bool on = board->BeginnersGuide && board->BeginnersGuide->GetNode().ActiveInHierarchy();
        // Any word other than "on", or none, expects the guide to be hidden.
        return expect(on == (line.args.size() > 1 && line.args[1] == "on"), on ? "on" : "off");
    }
    return r.Fail(line, "unknown board check \"" + what + "\"");
}

// The player's flags a script may set or check, by short name.
float* Balance(std::string_view name) {
    // Kept apart from Counter because these fields are floats; null sends the caller on to the
    // other name tables.
    auto& player = DataManager::Instance().playerData;
    if (name == "coin") return &player.coin;
    if (name == "paypal") return &player.paypal;
    return nullptr;
}

bool* Flag(std::string_view name) {
    auto& player = DataManager::Instance().playerData;
    if (name == "organic") return &player.isOrganic;
    if (name == "rated") return &player.isRated;
    if (name == "vip") return &player.isVip;
    if (name == "offers") return &player.isFinishOffers;
    if (name == "tryout") return &player.isTryOutSkin;
    return nullptr;
}

StepResult SetCounter(const ScriptLine& line, ScriptRunner& r) {
    if (line.args.size() != 2) return r.Fail(line, "board-set needs a counter and a number");
    const auto number = Number(line, 1, 0);
    // Flags may take words such as "true", so they are let through without a number. Past this
    // line `number` is set for every balance and counter, which the dereferences below need.
    if (!number && !Flag(line.args[0])) return r.Fail(line, "board-set " + line.args[0] + " needs a number");
    if (float* balance = Balance(line.args[0])) {
        *balance = static_cast<float>(*number);
        // The balances on screen follow, as they do when the game itself changes them.
        EventManager::DispatchEvent(EventName::OnPlayerDataChange);
    } else if (bool* flag = Flag(line.args[0])) {
        *flag = line.args[1] == "1" || line.args[1] == "true";
    } else if (int* counter = Counter(line.args[0])) {
        *counter = static_cast<int>(*number);
    } else {
        return r.Fail(line, "unknown counter \"" + line.args[0] + "\"");
    }
    // Has the open board, if there is one, refresh its counters after the player data was changed
    // directly.
    if (UIMain* board = Board()) board->RefreshCounters();
    return StepResult::Done;
}

// Looks the name up among the balances, the number of withdrawal records, the counters and the
// flags, in that order. Flags read as 1 or 0, so "expect-player vip 1" works, while "true" is
// refused as not a number.
StepResult ExpectPlayer(const ScriptLine& line, ScriptRunner& r) {
    if (line.args.size() != 2) return r.Fail(line, "expect-player needs a counter and a number");
    double got = 0;
    const float* balance = Balance(line.args[0]);
    if (balance) got = *balance;
    else if (line.args[0] == "records") got = static_cast<double>(DataManager::Instance().allWithdrawalRecordInfo.size());
    else if (int* counter = Counter(line.args[0])) got = *counter;
    else if (const bool* flag = Flag(line.args[0])) got = *flag;
    else return r.Fail(line, "unknown counter \"" + line.args[0] + "\"");
    const auto wanted = Number(line, 1, 0);
    if (!wanted) return r.Fail(line, "expect-player " + line.args[0] + " needs a number");
    // A balance is a float: 149.99 is compared as the float the player record holds.
    if (balance ? *balance == static_cast<float>(*wanted) : got == *wanted) return StepResult::Done;
    return r.Fail(line, line.args[0] + " is " + std::to_string(got));
}

}  // namespace

// These names are what script lines use, so renaming one breaks the scripts that call it. The
// steps become known to ScriptRunner only once this has been called.
void RegisterBoardScriptSteps() {
    ScriptRunner::RegisterStep("board-wait-dealt", WaitDealt);
    ScriptRunner::RegisterStep("board-tap", BoardTap);
    ScriptRunner::RegisterStep("board-hover", BoardHover);
    ScriptRunner::RegisterStep("board-fill-new-faces", FillNewFaces);
    ScriptRunner::RegisterStep("board-play", Play);
    ScriptRunner::RegisterStep("board-remember", Remember);
    ScriptRunner::RegisterStep("expect-board", ExpectBoard);
    ScriptRunner::RegisterStep("board-set", SetCounter);
    ScriptRunner::RegisterStep("expect-player", ExpectPlayer);
}
