#include "game/AutoPlayer.h"

#include <cstdio>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/PropId.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/widgets/Button.h"
#include "game/BoardModel.h"
#include "game/BoardPlayer.h"
#include "game/ItemCube.h"
#include "game/UIMain.h"
#include "sdk/VoreloApp.h"
#include "sdk/desktop/DesktopSdk.h"
#include "ui/HollowOutMask.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace {

PlayerData& Player() { return DataManager::Instance().playerData; }

// A screen of the manager's cache that is showing.
engine::Node* Showing(std::string_view name) {
    auto* manager = UIManager::Instance();
    if (!manager || !manager->GetUIActive(name)) return nullptr;
    engine::Component* screen = manager->FindUI(name);
    return screen ? &screen->GetNode() : nullptr;
}

}  // namespace

std::string AutoPlayer::ResultLine(int level, int layout, int tiles, int moves, int props, const char* result) {
    return fmt::format("level {} layout {} tiles {} moves {} props {} {}", level, layout, tiles, moves, props, result);
}

bool AutoPlayer::TapOn(engine::Node* screen, const char* path) {
    // A player waits for a pop-up to open before tapping it.
    const double now = engine::Time::GameTime();
    if (screen != lastScreen_) {
        lastScreen_ = screen;
        screenSince_ = now;
    }
    if (now - screenSince_ < PopUpSettleSeconds) return false;
    return TapNode(screen ? screen->Find(path) : nullptr);
}

bool AutoPlayer::TapNode(engine::Node* node) {
    auto* engine = engine::Engine::Current();
    if (!node || !engine || !engine->GetPresentation()) return false;
    if (!engine->GetPresentation()->Tap(*node)) return false;
    cooldown_ = framesBetweenTaps;
    return true;
}

void AutoPlayer::Finish(const char* result) {
    if (!levelOpen_) return;
    levelOpen_ = false;
    ++levelsPlayed;
    const std::string line = ResultLine(level_, layout_, tiles_, moves_, props_, result);
    idleSince_ = engine::Time::GameTime();
    if (onLevel) {
        onLevel(line);
    } else {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    engine::Log::Info("AutoPlay: {}", line);
}

void AutoPlayer::Update() {
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    auto* engine = engine::Engine::Current();
    if (levelsPlayed >= levelsToPlay) {
        if (quitWhenDone && engine && !engine->QuitRequested()) {
            engine::Log::Info("AutoPlay: played {} levels; quitting", levelsPlayed);
            engine->Quit();
        }
        return;
    }
    if (engine::Time::GameTime() - idleSince_ > 120) {
        engine::Log::Error("AutoPlay: no move for two minutes of game time; giving up");
        idleSince_ = engine::Time::GameTime();
        if (engine) engine->Quit();
        return;
    }
    // An advert of the desktop SDK over the game: the player closes it.
    if (auto* desktop = dynamic_cast<VoreloSDK::DesktopSdk*>(&VoreloSDK::VoreloApp::Gate());
        desktop && desktop->Panel().kind != VoreloSDK::PanelKind::None) {
        const bool rewarded = desktop->Panel().kind == VoreloSDK::PanelKind::RewardedVideo;
        desktop->AnswerAdvert(rewarded ? VoreloSDK::AdvertAnswer::Reward : VoreloSDK::AdvertAnswer::Close);
        cooldown_ = framesBetweenTaps;
        return;
    }
    if (engine::Node* rate = Showing(UIName::UIRate)) {
        if (TapOn(rate, "BG/trsGridStars/star4")) TapNode(rate->Find("BG/btnSubmit"));
        return;
    }
    if (engine::Node* offline = Showing(UIName::UINoNetwork)) {
        TapOn(offline, "BG/btnTryAgain");
        return;
    }
    if (engine::Node* win = Showing(UIName::UILevelUpTip)) {
        Finish("won");
        TapOn(win, "Content/BG/BtnCollect");
        return;
    }
    if (engine::Node* lose = Showing(UIName::UILevelFailde)) {
        Finish("lost");
        TapOn(lose, "BG/btnReturn");
        return;
    }
    if (engine::Node* notice = Showing(UIName::UINotice)) {
        TapOn(notice, "BG/btnOk");
        return;
    }
    if (engine::Node* tips = Showing(UIName::UIPropTips)) {
        TapOn(tips, "BG/btnClose");
        return;
    }
    if (engine::Node* pause = Showing(UIName::UIPause)) {
        TapOn(pause, "BG/btnContinue");
        return;
    }
    if (engine::Node* home = Showing(UIName::UILogin)) {
        TapOn(home, "Bottom/BtnPlay");
        return;
    }
    if (engine::Node* boardNode = Showing(UIName::UIMain)) {
        lastScreen_ = boardNode;
        if (auto* board = boardNode->GetComponent<UIMain>()) PlayBoard(*board);
    }
}

bool AutoPlayer::PlayBoard(UIMain& board) {
    if (board.IsDealing()) return false;
    if (!levelOpen_) {
        levelOpen_ = true;
        level_ = Player().level;
        layout_ = board.LayoutPlayed();
        tiles_ = static_cast<int>(board.levelCubes.size());
        moves_ = props_ = 0;
    }
    const BoardModel& model = board.model;
    if (model.BoardCubes().empty()) return false;  // the win screen is on its way

    // The guide lets only its target through.
    if (board.BeginnersGuide && board.BeginnersGuide->GetNode().ActiveInHierarchy()) {
        if (level_ == 1) {
            ItemCube* top = board.ViewOf(model.BoardCubes().back());
            if (top && top->BtnInteractable() && TapNode(&top->BtnPositive->GetNode())) {
                ++moves_;
                idleSince_ = engine::Time::GameTime();
            }
            return true;
        }
        engine::Button* prop = board.PropButton(PropId::UnlockedAt(level_));
        if (prop && TapNode(&prop->GetNode())) ++props_;
        return true;
    }
    if (!model.TrayHasRoom()) return false;

    const auto choice = BoardPlayer::ChooseTap(model, [&](TileId tile) {
        ItemCube* view = board.ViewOf(tile);
        return view && view->BtnInteractable() && !view->IsMoving();
    });
    const TileId best = choice.tile;
    const int bestScore = choice.score;
    if (bestScore <= BoardPlayer::LossScore || best < 0) {
        if (board.IsBusy()) return false;  // let the tray settle before a prop
        if (UsePropWhenStuck(board)) return true;
    }
    if (best < 0) return false;
    if (TapNode(&board.ViewOf(best)->BtnPositive->GetNode())) {
        ++moves_;
        idleSince_ = engine::Time::GameTime();
    }
    return true;
}

bool AutoPlayer::UsePropWhenStuck(UIMain& board) {
    auto& player = Player();
    const bool trayNotEmpty = !board.model.TrayCubes().empty();
    struct Choice {
        engine::Button* button;
        int count;
        bool usable;
    } choices[] = {{board.btnPrompt, player.promptNum, true},
                   {board.btnRefresh, player.refreshNum, true},
                   {board.btnReturn, player.returnNum, trayNotEmpty}};
    for (const Choice& c : choices) {
        if (!c.button || c.count <= 0 || !c.usable || !c.button->Interactable()) continue;
        if (TapNode(&c.button->GetNode())) {
            ++props_;
            cooldown_ = 40;  // let the prop's tiles settle
            return true;
        }
    }
    return false;
}
