/*
 * Each frame tries a fixed order of steps: tap cooldown, watchdog, SDK advert, topmost pop-up, end
 * of run, home screen, board. The first step that applies ends the frame, so the board gets no tap
 * while a pop-up is up. An attempt opens in PlayBoard once the deal has landed and closes in
 * Finish, on sight of the win screen or on leaving the lose screen. PassPopUp and Plan share the
 * timers that pace retries on one screen.
 */
#include "game/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cctype>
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
#include "game/BoardPopup.h"
#include "game/BoardPlayer.h"
#include "game/ItemCube.h"
#include "game/UIMain.h"
#include "game/UIPropTips.h"
#include "sdk/CustomEventName.h"
#include "sdk/SdkAutomation.h"
#include "sdk/VoreloApp.h"
#include "sdk/desktop/DesktopSdk.h"
#include "ui/HollowOutMask.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

using VoreloSDK::CustomEventName;
using VoreloSDK::VoreloApp;

namespace {

PlayerData& Player() { return DataManager::Instance().playerData; }

// A screen of the manager's cache that is showing.
engine::Node* Showing(std::string_view name) {
    auto* manager = UIManager::Instance();
    if (!manager || !manager->GetUIActive(name)) return nullptr;
    engine::Component* screen = manager->FindUI(name);
    return screen ? &screen->GetNode() : nullptr;
}

// "BtnCollect", "btnTryAgain" -> "collect", "tryagain".
std::string ButtonWord(std::string_view name) {
    std::string word;
    // The cast matters: tolower is undefined for a negative char.
    for (char c : name) word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word.starts_with("btn")) word.erase(0, 3);
    return word;
}

// Null unless the node exists, is active together with its parents and has a button that takes
// taps, so plans list only what can be pressed now.
engine::Node* Usable(engine::Node* screen, const char* path) {
    engine::Node* node = screen ? screen->Find(path) : nullptr;
    if (!node || !node->ActiveInHierarchy()) return nullptr;
    auto* button = node->GetComponent<engine::Button>();
    return button && button->Interactable() ? node : nullptr;
}

// May be null, so callers test the pointer before reading the count.
int* PropCount(int id) { return PropId::Count(Player(), id); }

}  // namespace

// For example "level 3 layout 12 tiles 36 moves 36 props 1 won".
std::string AutoPlayer::ResultLine(int level, int layout, int tiles, int moves, int props, const char* result) {
    return fmt::format("level {} layout {} tiles {} moves {} props {} {}", level, layout, tiles, moves, props, result);
}

std::vector<engine::Node*> AutoPlayer::PassButtons(engine::Node& popUp) {
    // Claim what is offered, then acknowledge, then leave.
    constexpr std::array<std::string_view, 8> words = {"collect",  "claim", "receive", "ok",
                                                       "continue", "tryagain", "close", "return"};
    std::vector<engine::Button*> buttons;
    popUp.GetComponentsInChildren(buttons);
    std::vector<std::pair<size_t, engine::Node*>> ranked;
    for (engine::Button* button : buttons) {
        engine::Node& node = button->GetNode();
        if (!button->Interactable() || !node.ActiveInHierarchy()) continue;
        const std::string word = ButtonWord(node.Name());
        // The first word that begins the name sets the rank, and a button matching none is left
        // out. With btnClose (6) and BtnClaim (1), the claim comes first.
        for (size_t rank = 0; rank < words.size(); ++rank)
            if (word.starts_with(words[rank])) {
                ranked.emplace_back(rank, &node);
                break;
            }
    }
    // Stable, so buttons of equal rank keep the order they were found in and a retry steps through
    // the same list.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<engine::Node*> nodes;
    for (const auto& [rank, node] : ranked) nodes.push_back(node);
    return nodes;
}

// On failure the cooldown stays untouched, so the caller can try something else at once. Code that
// needs a longer pause sets cooldown_ after this call.
bool AutoPlayer::TapNode(engine::Node* node) {
    auto* engine = engine::Engine::Current();
    if (!node || !engine || !engine->GetPresentation()) return false;
    if (!engine->GetPresentation()->Tap(*node)) return false;
    cooldown_ = framesBetweenTaps;
    return true;
}

void AutoPlayer::Progress() { progressAt_ = engine::Time::GameTime(); }

// The levelOpen_ guard counts an attempt once, however often its end is reported. A lost attempt
// counts towards levelsToPlay just as a won one does.
void AutoPlayer::Finish(const char* result) {
    if (!levelOpen_) return;
    levelOpen_ = false;
    ++levelsPlayed;
    Progress();
    const std::string line = ResultLine(level_, layout_, tiles_, moves_, props_, result);
    if (onLevel) {
        onLevel(line);
    } else {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    engine::Log::Info("AutoPlay: {} (revives {})", line, revives_);
}

void AutoPlayer::Update() {
    // With framesBetweenTaps at 3, the three frames after a tap only count down and the fourth
    // acts again.
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    auto* engine = engine::Engine::Current();
    if (done_) return;
    // Tapping a pop-up is not progress in itself, so screens that keep reopening each other still
    // end here. Only an attempt's start or end, a move, a prop or a revive resets the clock.
    if (engine::Time::GameTime() - progressAt_ > WatchdogSeconds) {
        engine::Log::Error("AutoPlay: no move for two minutes of game time; giving up");
        done_ = true;
        if (engine) engine->Quit();
        return;
    }
    if (AnswerSdk()) return;
    std::string name;
    if (engine::Node* popUp = TopPopUp(name)) {
        PassPopUp(name, *popUp);
        return;
    }
    if (LevelsPlayed()) {
        // The last level's end has been passed: what it changed is in the record.
        done_ = true;
        engine::Log::Info("AutoPlay: played {} levels; {}", levelsPlayed, quitWhenDone ? "quitting" : "done");
        if (quitWhenDone && engine && !engine->QuitRequested()) engine->Quit();
        return;
    }
    if (engine::Node* home = Showing(UIName::UILogin)) {
        PassPopUp(UIName::UILogin, *home);
        return;
    }
    if (engine::Node* boardNode = Showing(UIName::UIMain)) {
        // Makes the board the current screen, so a cached pop-up that opens again on the same node
        // counts as new. Without this its old timers would carry on and a second win in a row
        // could miss Finish.
        popUp_ = boardNode;
        if (auto* board = boardNode->GetComponent<UIMain>()) PlayBoard(*board);
    }
}

// ---------------------------------------------------------------- adverts and pop-ups

bool AutoPlayer::AnswerSdk() {
    // An advert over the game: the player watches it to the end (a rewarded one pays).
    VoreloSDK::VoreloGate& gate = VoreloApp::Gate();
    if (auto* desktop = dynamic_cast<VoreloSDK::DesktopSdk*>(&gate)) {
        if (desktop->Panel().kind == VoreloSDK::PanelKind::None) return false;
        // Anything else the desktop SDK shows (a purchase, a rating) is closed.
        if (!desktop->AnswerAdvert(VoreloSDK::AdvertAnswer::Reward)) desktop->ClosePanel();
        cooldown_ = framesBetweenTaps;
        return true;
    }
    // With a gate of neither kind the bot leaves adverts alone and the frame goes on.
    auto* automation = dynamic_cast<VoreloSDK::SdkAutomation*>(&gate);
    if (!automation || !automation->AnswerAdvert(VoreloSDK::AdvertAnswer::Reward)) return false;
    cooldown_ = framesBetweenTaps;
    return true;
}

engine::Node* AutoPlayer::TopPopUp(std::string& name) const {
    auto* manager = UIManager::Instance();
    if (!manager) return nullptr;
    const auto& layer = manager->GetNode().Children();
    // Goes from the last child back, so the pop-up latest in the layer's order is taken.
    for (auto it = layer.rbegin(); it != layer.rend(); ++it) {
        engine::Node& node = **it;
        if (!node.ActiveInHierarchy()) continue;
        // A node does not tell its screen name, so it is looked up by address in the manager's
        // cache. Active screens that are not pop-ups are passed over.
        for (const auto& [screenName, screen] : manager->uis) {
            if (screen.Get() != nullptr && &screen.Get()->GetNode() == &node && BoardPopup::IsPopUp(screenName)) {
                name = screenName;
                return &node;
            }
        }
    }
    return nullptr;
}

void AutoPlayer::PassPopUp(std::string_view name, engine::Node& popUp) {
    const double now = engine::Time::GameTime();
    if (&popUp != popUp_) {
        popUp_ = &popUp;
        popUpSince_ = now;
        tappedAt_ = 0;
        tries_ = 0;
        // A win is final as soon as its screen shows. A loss is not, since a revive may continue
        // the attempt, so OnTapped reports that one.
        if (name == UIName::UILevelUpTip) Finish("won");
    }
    // A player waits for a pop-up to open, and for a tapped one to go.
    if (now - popUpSince_ < PopUpSettleSeconds) return;
    int attempt = tries_;
    if (tappedAt_ > 0) {
        if (now - tappedAt_ < RetrySeconds) return;
        attempt = tries_ + 1;  // still there: the next way out
    }
    if (name == UIName::UIRate) {
        // Submit is pressed only once the star tap has landed. The time is noted either way, so
        // the pair is tried again after RetrySeconds.
        if (TapNode(popUp.Find("BG/trsGridStars/star4"))) TapNode(popUp.Find("BG/btnSubmit"));
        tappedAt_ = now;
        return;
    }
    const std::vector<engine::Node*> plan = Plan(name, popUp);
    if (plan.empty()) return;  // nothing to tap yet (an advert filling): look again
    // Tapped at 10.0 s with plan[0] and still open at 12.0 s, the pop-up gets plan[1]; past the
    // end, the last button is repeated. tries_ moves on only after a tap that landed, so a failed
    // one repeats the same attempt.
    engine::Node* button = plan[std::min<size_t>(static_cast<size_t>(attempt), plan.size() - 1)];
    if (!TapNode(button)) return;
    tries_ = attempt;
    tappedAt_ = now;
    OnTapped(name, *button);
}

// Lists the ways out, best first, rebuilt on each call from the buttons usable at that moment. An
// empty list means wait.
std::vector<engine::Node*> AutoPlayer::Plan(std::string_view name, engine::Node& popUp) {
    std::vector<engine::Node*> plan;
    auto add = [&](const char* path) {
        if (engine::Node* node = Usable(&popUp, path)) plan.push_back(node);
    };
    // An advert button first when one is ready; while it fills, the bot waits a little
    // (false: wait) before it takes the way without it.
    const bool mayWait = engine::Time::GameTime() - popUpSince_ < advertWaitSeconds;
    // True means carry on with the plan, either with the advert's button added or, once the wait
    // is over, without it.
    auto advert = [&](std::string_view placement, const char* path) {
        if (VoreloApp::RewardAdIsReady(std::string(placement))) {
            add(path);
            return true;
        }
        return !mayWait;
    };
    if (name == UIName::UILogin) {
        add("Bottom/BtnPlay");
    } else if (name == UIName::UILevelUpTip) {
        if (!advert(CustomEventName::ClickLevelUp, "Content/BG/BtnGet")) return {};
        // Stays in the list behind the advert, as the next attempt if BtnGet does not close the
        // screen.
        add("Content/BG/BtnCollect");
    } else if (name == UIName::UILevelFailde) {
        // The revive count is tested first, so a bot with none left goes straight to the return
        // button without waiting for an advert.
        if (revives_ < revivesPerAttempt && !advert(CustomEventName::ClickLevelFaild, "BG/btnRevive")) return {};
        add("BG/btnReturn");
    } else if (name == UIName::UIPropTips) {
        auto* tips = popUp.GetComponent<UIPropTips>();
        if (tips && Player().coin >= static_cast<float>(tips->propInfo.spendCoin)) add("BG/btnSpendByCoin");
        else if (!advert(CustomEventName::ClickPropTips, "BG/btnPlay")) return {};
        add("BG/btnClose");
    } else {
        plan = PassButtons(popUp);
    }
    return plan;
}

void AutoPlayer::OnTapped(std::string_view name, engine::Node& button) {
    const std::string& tapped = button.Name();
    if (name == UIName::UILevelFailde) {
        if (tapped == "btnRevive") {
            ++revives_;
            // Runs on over the whole session, while revives_ starts again with each attempt.
            ++revivesTotal_;
            Progress();
        } else {
            Finish("lost");
        }
    } else if (name == UIName::UIPropTips && (tapped == "btnSpendByCoin" || tapped == "btnPlay")) {
        // Props bought here are counted at this tap, because the tap in UsePropWhenStuck only
        // opened the pop-up.
        ++props_;
        Progress();
    }
}

// ---------------------------------------------------------------- the board

bool AutoPlayer::PlayBoard(UIMain& board) {
    if (board.IsDealing()) return false;
    // Copies the figures at the deal, so the result line does not depend on what the record or
    // board holds when Finish prints it. A revive leaves the attempt open and its tallies running.
    if (!levelOpen_) {
        levelOpen_ = true;
        level_ = Player().level;
        layout_ = board.LayoutPlayed();
        tiles_ = static_cast<int>(board.levelCubes.size());
        moves_ = props_ = revives_ = 0;
        hidden_.clear();
        Progress();
    }
    const BoardModel& model = board.model;
    if (model.BoardCubes().empty()) return false;  // the win screen is on its way

    // The guide lets only its target through; a prop it asks for and the player lacks is
    // bought in the prop pop-up that the tap opens.
    if (board.BeginnersGuide && board.BeginnersGuide->GetNode().ActiveInHierarchy()) {
        if (level_ == 1) {
            ItemCube* top = board.ViewOf(model.BoardCubes().back());
            if (top && top->BtnInteractable() && TapNode(&top->BtnPositive->GetNode())) {
                ++moves_;
                Progress();
            }
            return true;
        }
        const int id = PropId::UnlockedAt(level_);
        engine::Button* prop = board.PropButton(id);
        const int* count = PropCount(id);
        if (prop && TapNode(&prop->GetNode()) && count && *count > 0) {
            ++props_;
            // Must follow TapNode, which has just set the shorter cooldown.
            cooldown_ = 40;  // let the prop's tiles settle
            Progress();
        }
        return true;
    }
    // With a full tray neither a tile nor a prop is tried.
    if (!model.TrayHasRoom()) return false;

    const auto choice = BoardPlayer::ChooseTap(model, [&](TileId tile) {
        ItemCube* view = board.ViewOf(tile);
        return view && view->BtnInteractable() && !view->IsMoving() &&
               std::find(hidden_.begin(), hidden_.end(), tile) == hidden_.end();
    });
    // A prop is sought when no tile qualifies or the best tap would lose. If no prop can be had, a
    // losing tile is still tapped, so the attempt moves on.
    if (choice.score <= BoardPlayer::LossScore || choice.tile < 0) {
        if (board.IsBusy()) return false;  // let the tray settle before a prop
        if (UsePropWhenStuck(board)) return true;
    }
    if (choice.tile < 0) return false;
    if (TapNode(&board.ViewOf(choice.tile)->BtnPositive->GetNode())) {
        ++moves_;
        // A move changes which tiles lie over others, so those set aside get another chance.
        hidden_.clear();
        Progress();
    } else {
        // Another free tile lies over it where a finger would land: a player picks another.
        hidden_.push_back(choice.tile);
    }
    return true;
}

bool AutoPlayer::UsePropWhenStuck(UIMain& board) {
    // Bounded per attempt: with endless props an undo and the same tap again would loop.
    if (props_ >= propsPerAttempt) return false;
    const bool trayNotEmpty = !board.model.TrayCubes().empty();
    // In order of preference. Return is usable only with a tile in the tray to take back.
    struct Choice {
        int id;
        engine::Button* button;
        bool usable;
    } choices[] = {{PropId::Prompt, board.btnPrompt, true},
                   {PropId::Refresh, board.btnRefresh, true},
                   {PropId::Return, board.btnReturn, trayNotEmpty}};
    auto tappable = [](const Choice& c) { return c.button && c.usable && c.button->Interactable(); };
    for (const Choice& c : choices) {
        const int* count = PropCount(c.id);
        if (!tappable(c) || !count || *count <= 0) continue;
        if (TapNode(&c.button->GetNode())) {
            ++props_;
            cooldown_ = 40;  // let the prop's tiles settle
            Progress();
            return true;
        }
    }
    // None left: one from the prop pop-up, for coins or an advert, when either is at hand.
    const auto& data = DataManager::Instance();
    // Reached when no owned prop could be tapped. The tap opens the prop pop-up, where Plan
    // applies the same test of coins first, then an advert.
    for (const Choice& c : choices) {
        if (!tappable(c) || c.id == 3) continue;  // an undo is not worth buying
        const bool affordable = Player().coin >= static_cast<float>(data.GetPropById(c.id).spendCoin);
        if (!affordable && !VoreloApp::RewardAdIsReady(CustomEventName::ClickPropTips)) continue;
        if (TapNode(&c.button->GetNode())) return true;  // the pop-up counts the prop
    }
    return false;
}
