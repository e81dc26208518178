/*
 * Lets a script play the wheel without knowing the prize in advance. Wheel picks the sub-step by
 * its first word. Collect notes the balance the prize should lead to in the shared ScreensState,
 * and a later expect-credited compares the real balance with that note, so the two must come in
 * this order. The other expectations read their value and decide at once.
 */
#include "screens/WheelScriptSteps.h"

#include <cstdlib>
#include <string>

#include <SDL_keycode.h>
#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/TurntableData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Presentation.h"
#include "engine/ScriptRunner.h"
#include "screens/ScreensState.h"
#include "screens/UIMainAllButton.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace {

using engine::ScriptLine;
using engine::ScriptRunner;
using engine::StepResult;

// The balance a prize of `type` goes to.
double Balance(const std::string& type) {
    const auto& player = DataManager::Instance().playerData;
    if (type == "Return") return player.returnNum;
    if (type == "Prompt") return player.promptNum;
    if (type == "Refresh") return player.refreshNum;
    // Every other type counts as coins, an unknown one included.
    return player.coin;
}

// A reference into the current ScreensState, so what Collect writes is still there when a later
// step reads it.
ScreensState::Collected& Collected() { return ScreensState::Current().collected; }

// "wheel collect get|close" taps that button of the prize pop-up; "enter|escape" presses that key.
StepResult Collect(const ScriptLine& line, ScriptRunner& r, UIManager& manager) {
    const std::string how = line.args.size() == 2 ? line.args[1] : "";
    // The key path never uses the button, so a pop-up without one can still be closed by key.
    const bool key = how == "enter" || how == "escape";
    if (how != "get" && how != "close" && !key) return r.Fail(line, "wheel collect needs get, close, enter or escape");
    std::string_view popup;
    // Should both pop-ups be active, the later in this list, UITurntableProp, is used.
    for (std::string_view name : {UIName::UITurntableGift, UIName::UITurntableProp})
        if (manager.GetUIActive(name)) popup = name;
    if (popup.empty()) return r.Fail(line, "no prize pop-up is open");
    engine::Node* button = manager.FindUI(popup)->GetNode().Find(how == "get" ? "BG/BtnGet" : "BG/BtnClose");
    engine::Presentation* p = r.GetEngine().GetPresentation();
    // Type and balance are read before the tap or key press, which may already pay the prize. With
    // 120 coins and a prize of 50 the expected balance is 170.
    const std::string type = TurntableData::Instance().GetPropType;
    const double before = Balance(type);
    if (key) {
        if (!p || !p->PressKeys({how == "enter" ? int(SDLK_RETURN) : int(SDLK_ESCAPE)}))
            return r.Fail(line, "cannot press keys in this run");
    } else if (!button || !p || !p->Tap(*button)) {
        return r.Fail(line, fmt::format("cannot tap the button of {}", popup));
    }
    // Noted only after the input went through, so a failed collect leaves nothing pending.
    Collected() = {type, before + TurntableData::Instance().GetPropCount, true};
    engine::Log::Info("Script: collecting {} x{} ({})", type, TurntableData::Instance().GetPropCount, popup);
    return StepResult::Done;
}

StepResult ExpectCredited(const ScriptLine& line, ScriptRunner& r) {
    ScreensState::Collected& collected = Collected();
    if (!collected.pending) return r.Fail(line, "nothing was collected");
    const double now = Balance(collected.type);
    // The match is exact, so any other change to the same balance in between makes the step fail.
    if (now == collected.expected) {
        collected.pending = false;
        return StepResult::Done;
    }
    // Wait has the step run again, which gives the payment up to 2 seconds. Success and failure
    // both clear the pending mark, so one collect answers one expectation.
    if (r.StepElapsed() < 2) return StepResult::Wait;
    collected.pending = false;
    return r.Fail(line, fmt::format("{} is {}, not {}", collected.type, now, collected.expected));
}

StepResult ExpectNumber(const ScriptLine& line, ScriptRunner& r, const char* what, double got) {
    // The sub-step's name counts as an argument: "wheel expect-free 3" has two.
    if (line.args.size() != 2) return r.Fail(line, fmt::format("wheel {} needs a number", line.args[0]));
    // atof reads text that is no number as 0, so such a line passes when the value is 0.
    if (got == std::atof(line.args[1].c_str())) return StepResult::Done;
    return r.Fail(line, fmt::format("{} is {}", what, got));
}

StepResult ExpectCooldown(const ScriptLine& line, ScriptRunner& r, UIManager& manager) {
    if (line.args.size() != 3) return r.Fail(line, "wheel expect-cooldown needs a least and a most");
    // The cast gives null for a missing screen and for one of another class, so one test covers
    // both.
    auto* overlay = dynamic_cast<UIMainAllButton*>(manager.FindUI(UIName::UIMainAllButton));
    if (!overlay) return r.Fail(line, "no overlay");
    const float left = overlay->turntableCdRemaining;
    // Both ends count: with 55 and 60, a remaining 55 or 57.5 passes and 60.5 fails. A range is
    // needed because time passes between steps.
    if (left >= std::atof(line.args[1].c_str()) && left <= std::atof(line.args[2].c_str())) return StepResult::Done;
    return r.Fail(line, fmt::format("the cool-down is {} s", left));
}

StepResult Wheel(const ScriptLine& line, ScriptRunner& r) {
    if (line.args.empty()) return r.Fail(line, "wheel needs what to do");
    UIManager* manager = UIManager::Instance();
    // Required for every sub-step, even those that only read player data.
    if (!manager) return r.Fail(line, "no screen manager");
    const std::string& what = line.args[0];
    const auto& player = DataManager::Instance().playerData;
    if (what == "collect") return Collect(line, r, *manager);
    if (what == "expect-credited") return ExpectCredited(line, r);
    if (what == "expect-free") return ExpectNumber(line, r, "truntableTimes", player.truntableTimes);
    if (what == "expect-ad-views") return ExpectNumber(line, r, "turntableAdViews", player.turntableAdViews);
    if (what == "expect-cooldown") return ExpectCooldown(line, r, *manager);
    return r.Fail(line, "unknown wheel step \"" + what + "\"");
}

}  // namespace

void RegisterWheelScriptSteps() { ScriptRunner::RegisterStep("wheel", Wheel); }
