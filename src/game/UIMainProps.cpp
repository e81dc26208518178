// UIMain: the props, the guide, the level's end, the level-up and the revive.

#include <cmath>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/LevelManager.h"
#include "data/PropId.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/text/TextLayout.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/BoardSound.h"
#include "game/ItemCube.h"
#include "game/UIMain.h"
#include "sdk/CustomEventName.h"
#include "sdk/VoreloApp.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/HollowOutMask.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

using VoreloSDK::CustomEventName;
using VoreloSDK::VoreloApp;

namespace {

PlayerData& Player() { return DataManager::Instance().playerData; }

}  // namespace

// ---------------------------------------------------------------- props

void UIMain::OnPropButton(int id) {
    BoardSound::PlayButton();
    int* count = PropId::Count(Player(), id);
    if (!count) return;
    if (*count <= 0) {
        if (auto* manager = UIManager::Instance()) manager->ShowPropTips(id);
        return;
    }
    UseProp(id);
}

void UIMain::UseProp(int id) {
    switch (id) {
        case PropId::Refresh: UseRefresh(); break;
        case PropId::Prompt: UsePrompt(); break;
        case PropId::Return: UseReturn(); break;
        default: break;
    }
}

void UIMain::StartPropUse(int id) {
    if (BeginnersGuide) BeginnersGuide->GetNode().SetActive(false);
    guide.OnPropUsed();
    if (int* count = PropId::Count(Player(), id)) *count -= 1;
    RefreshCounters();
    DataManager::Instance().TaskProgressChange(0);
    EventManager::DispatchEvent(EventName::OnTaskTipsChange);
}

void UIMain::UseRefresh() {
    if (model.BoardCubes().empty()) return;
    StartPropUse(PropId::Refresh);
    ReshuffleBoard();
}

void UIMain::UsePrompt() {
    StartPropUse(PropId::Prompt);
    for (TileId tile : model.PlanHint(engine::Random::Shared())) {
        if (ItemCube* view = ViewOf(tile)) view->SetBackActive(false);
        MoveToTray(tile);
    }
}

void UIMain::UseReturn() {
    if (model.TrayCubes().empty()) {
        // Nothing to take back: the button says no with a shake, and nothing is spent.
        if (btnReturn) Refuse(btnReturn->GetNode());
        return;
    }
    StartPropUse(PropId::Return);
    ReturnCubeToBoard(model.TrayCubes().back(), {});
}

void UIMain::Refuse(engine::Node& node) {
    if (shaking_.Get() == &node) return;  // already shaking: its rest place is known
    shaking_ = node.Ref();
    const float x = node.rect.anchoredPosition.x;
    engine::Tween::To(
        &node, [&node] { return node.rect.anchoredPosition.x; },
        [&node](float v) { node.rect.anchoredPosition.x = v; }, x + RefuseShake, RefuseSeconds / 4)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(4, engine::LoopType::Yoyo)
        .SetUpdate(engine::TimeMode::Unscaled)
        .OnComplete([self = SelfRef<UIMain>(), ref = node.Ref(), x] {
            if (engine::Node* n = ref.Get()) n->rect.anchoredPosition.x = x;
            UIMain* board = self.Get();
            if (board && board->shaking_.Get() == ref.Get()) board->shaking_ = {};
        });
}

// ---------------------------------------------------------------- the guide

// A text that needs two lines gets a box about half its width, so that the lines come
// out even instead of one word alone on the last.
void UIMain::BalanceGuideText() {
    if (!txtGuideTips) return;
    if (guideTextWidth_ <= 0) guideTextWidth_ = txtGuideTips->GetNode().rect.sizeDelta.x;
    const float full = engine::TextLayout::Measure(txtGuideTips->GetText(), txtGuideTips->Settings()).x;
    const int lines = std::max(1, static_cast<int>(std::ceil(full / guideTextWidth_)));
    const float width = lines > 1 ? std::min(guideTextWidth_, full / static_cast<float>(lines) * 1.12f) : guideTextWidth_;
    txtGuideTips->GetNode().rect.sizeDelta.x = width;
}

void UIMain::UpdateGuide() {
    if (noLayout_) return;
    const int level = Player().level;
    if (auto show = guide.UpdateGuide(level, model.TrayCubes().empty())) {
        VoreloApp::CustomEvent(show->eventName, show->eventValue);
        if (txtGuideTips) txtGuideTips->SetText(show->text);
        BalanceGuideText();
        engine::Node* target = nullptr;
        if (show->target == BoardGuide::Target::Tile) {
            const auto& board = model.BoardCubes();
            ItemCube* top = board.empty() ? nullptr : ViewOf(board.back());
            // The tile's place once it has landed, not where a fly-in has it now.
            if (top && trsItemTarget && top->GetNode().Parent())
                trsItemTarget->SetPosition(top->GetNode().Parent()->TransformPoint(top->cubeInfo->cd->vc));
            // The hole takes the tile's size on the scaled board.
            if (trsItemTarget) trsItemTarget->SetLocalScale({BoardScale(), BoardScale(), 1});
            target = imgItemTarget;
        } else {
            engine::Button* button = show->target == BoardGuide::Target::BtnReturn   ? btnReturn
                                     : show->target == BoardGuide::Target::BtnPrompt ? btnPrompt
                                                                                     : btnRefresh;
            if (button && trsPropTarget) trsPropTarget->SetPosition(button->GetNode().Position());
            target = imgPropTarget;
        }
        if (BeginnersGuide) {
            // A veil cut short by a tap comes back whole.
            engine::Tween::Kill(BeginnersGuide);
            BeginnersGuide->SetAlpha(guideVeilAlpha_);
            BeginnersGuide->GetNode().SetActive(true);
            BeginnersGuide->GetNode().SetAsLastSibling();
            BeginnersGuide->SetTarget(target);
        }
    }
    if (trsItemTarget) trsItemTarget->SetActive(level == 1);
    if (trsPropTarget) trsPropTarget->SetActive(level > 1);
}

// The guide is back at the landing, but a match is seen first: its veil fades in once the
// tiles have popped.
void UIMain::HoldGuideVeilForMatch() {
    if (!BeginnersGuide || !BeginnersGuide->GetNode().ActiveSelf()) return;
    engine::Tween::Kill(BeginnersGuide);
    BeginnersGuide->SetAlpha(0);
    engine::Tween::Fade(BeginnersGuide, guideVeilAlpha_, GuideVeilSeconds).SetDelay(EliminateSeconds);
}

// ---------------------------------------------------------------- the level's end

void UIMain::OnLevelLost() {
    // Tiles still in flight at the losing landing land on a full tray too: the loss is
    // reported and its screen opened once, until a revive gives the level another go.
    if (lossReported_) return;
    lossReported_ = true;
    const int level = Player().level;
    VoreloApp::CustomEvent(fmt::format("Level_Faild_{0}", level), std::to_string(level));
    if (auto* manager = UIManager::Instance()) manager->OpenUI(UIName::UILevelFailde, false);
}

void UIMain::OnLevelWon() {
    // Every landing tests the board, so the last few tiles in flight would each report
    // the same win; the level is won once.
    if (winReported_) return;
    winReported_ = true;
    const int level = Player().level;
    VoreloApp::CustomEvent(fmt::format("Level_Suc_{0}", level), std::to_string(level));
    if (auto* manager = UIManager::Instance()) manager->OpenUI(UIName::UILevelUpTip, false);
}

void UIMain::LevelUp() {
    auto& player = Player();
    player.passLv = player.level;
    if (player.level < PlayerData::kMaxLevel) player.level += 1;  // saturates: a wrap would lose all progress
    // The rating prompt opens here, once no advert covers the game.
    const AfterWinQueue::Win win{.wonLevel = player.passLv, .level = player.level};
    WhenUncovered([this, win] { afterWin.OnWin(win); });
    levelSelector.AdvanceAfterWin();
    RestartGame();
    VoreloApp::LevelEnter(std::to_string(player.level), true);
    VoreloApp::LevelEnter(fmt::format("L{0}", player.realLv), true);
    VoreloApp::CustomEvent(fmt::format("Level_{0}", player.level), std::to_string(player.level));
    VoreloApp::CustomEvent(CustomEventName::Format(CustomEventName::LevelEnter, player.level, player.realLv), "1");
    BoardSound::RandomPlayBgm();
    LevelManager::Instance().SaveLevelUseData();
}

void UIMain::LevelFaildRevive() {
    lossReported_ = false;
    // The three right-most tiles fly back; once the last of them has landed the board's
    // faces are dealt anew. Fewer tiles in the tray give back what there is.
    const int count = std::min<int>(3, static_cast<int>(model.TrayCubes().size()));
    if (count == 0) {
        ReshuffleBoard();
        return;
    }
    auto pending = std::make_shared<int>(count);
    auto self = SelfRef<UIMain>();
    for (int k = 0; k < count; ++k) {
        ReturnCubeToBoard(model.TrayCubes().back(), [self, pending] {
            if (--*pending > 0) return;
            if (auto* board = self.Get()) board->ReshuffleBoard();
        });
    }
}
