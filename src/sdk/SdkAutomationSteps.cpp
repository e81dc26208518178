/*
 * Lets an automation script stand in for the player through steps that the script runner calls by
 * name. Apart from wait-server, each step checks its words, casts the installed gate to
 * SdkAutomation or DesktopSdk and passes the answer on or reads the open panel; a script mistake
 * or a gate of the wrong class ends in runner.Fail. Only wait-server spans frames: it returns
 * Wait, is called again, and keeps its starting time in SdkState between calls.
 */
#include "sdk/SdkAutomationSteps.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "engine/ScriptRunner.h"
#include "sdk/Http.h"
#include "sdk/SdkAutomation.h"
#include "sdk/SdkState.h"
#include "sdk/VoreloApp.h"
#include "sdk/desktop/DesktopSdk.h"

namespace VoreloSDK {
namespace {

using engine::ScriptLine;
using engine::ScriptRunner;
using engine::StepResult;

// Looked up afresh for each step, so a gate swapped by UseGate between steps is the one answered.
// Null when that gate does not implement SdkAutomation; callers must check.
SdkAutomation* Automation() { return dynamic_cast<SdkAutomation*>(&VoreloApp::Gate()); }
// Needed for Panel, ClosePanel and CompleteOffer, which SdkAutomation does not offer.
DesktopSdk* Desktop() { return dynamic_cast<DesktopSdk*>(&VoreloApp::Gate()); }

// `yes` answers true and `no` false; any other word is a mistake in the script.
StepResult Answer(const ScriptLine& line, ScriptRunner& runner, const char* yes, const char* no,
                  bool (SdkAutomation::*answer)(bool), const char* what) {
    // The count is tested first, so args[0] is read only when it exists.
    if (line.args.size() != 1 || (line.args[0] != yes && line.args[0] != no))
        return runner.Fail(line, std::string(line.verb) + " needs " + yes + " or " + no);
    auto* automation = Automation();
    if (!automation) return runner.Fail(line, "the installed SDK cannot be answered by a script");
    // A word that is not `yes` must be `no` by now, so one comparison gives the bool: "purchase
    // buy" calls AnswerPurchase(true), "purchase cancel" AnswerPurchase(false).
    if (!(automation->*answer)(line.args[0] == yes)) return runner.Fail(line, std::string("no ") + what + " is pending");
    return StepResult::Done;
}

StepResult Advert(const ScriptLine& line, ScriptRunner& runner) {
    if (line.args.size() != 1 || (line.args[0] != "reward" && line.args[0] != "close"))
        return runner.Fail(line, "advert needs reward or close");
    auto* automation = Automation();
    if (!automation) return runner.Fail(line, "the installed SDK cannot be answered by a script");
    auto answer = line.args[0] == "reward" ? AdvertAnswer::Reward : AdvertAnswer::Close;
    if (!automation->AnswerAdvert(answer)) return runner.Fail(line, "no advert is showing");
    return StepResult::Done;
}

// Whether an interstitial comes depends on the SDK's fill and the game's draws: the step
// closes one if it is there and passes either way, so a script reads the same for both.
StepResult CloseInterstitial(const ScriptLine& line, ScriptRunner& runner) {
    if (!line.args.empty()) return runner.Fail(line, "close-interstitial takes nothing after it");
    auto* automation = Automation();
    if (!automation) return runner.Fail(line, "the installed SDK cannot be answered by a script");
    if (automation->CloseInterstitial()) engine::Log::Info("Script: line {}: closed the interstitial", line.number);
    return StepResult::Done;
}

StepResult Offerwall(const ScriptLine& line, ScriptRunner& runner) {
    auto* desktop = Desktop();
    if (!desktop) return runner.Fail(line, "offerwall needs the desktop SDK");
    // Checked before the words, so with no offerwall open even a misspelt line reports the missing
    // panel.
    if (desktop->Panel().kind != PanelKind::Offerwall) return runner.Fail(line, "no offerwall is open");
    if (line.args.size() == 1 && line.args[0] == "close") {
        desktop->ClosePanel();
        return StepResult::Done;
    }
    if (line.args.size() == 2 && line.args[0] == "complete") {
        // atoi gives 0 for a word that does not start with a number, and the range check refuses
        // it: with three offers, 1 to 3 pass while "x", 0 and 4 fail.
        int number = std::atoi(line.args[1].c_str());
        if (number < 1 || number > static_cast<int>(desktop->Panel().offers.size()))
            return runner.Fail(line, "no offer " + line.args[1]);
        // Scripts count offers from 1, the list from 0: "complete 2" takes index 1.
        desktop->CompleteOffer(static_cast<size_t>(number - 1));
        return StepResult::Done;
    }
    return runner.Fail(line, "offerwall needs complete N or close");
}

// Scripts spell these words in expect-sdk-panel, so renaming one breaks them. A new PanelKind
// reads as "none" until it gets a case here.
const char* KindName(PanelKind kind) {
    switch (kind) {
        case PanelKind::None: return "none";
        case PanelKind::RewardedVideo: return "rewarded";
        case PanelKind::Interstitial: return "interstitial";
        case PanelKind::OpenAd: return "openad";
        case PanelKind::Purchase: return "purchase";
        case PanelKind::CashOut: return "cashout";
        case PanelKind::Offerwall: return "offerwall";
        case PanelKind::Rating: return "rating";
        case PanelKind::MediationDebugger: return "debugger";
    }
    return "none";
}

StepResult ExpectPanel(const ScriptLine& line, ScriptRunner& runner) {
    auto* desktop = Desktop();
    if (!desktop) return runner.Fail(line, "expect-sdk-panel needs the desktop SDK");
    if (line.args.size() != 1) return runner.Fail(line, "expect-sdk-panel needs a kind");
    const char* shown = KindName(desktop->Panel().kind);
    if (line.args[0] != shown) return runner.Fail(line, "the SDK shows " + std::string(shown) + ", not " + line.args[0]);
    return StepResult::Done;
}

// `wait-server [S]`: until no request to a server is in flight, failing after S seconds
// (10) of wall-clock time, since the server answers in real time however fast frames go.
StepResult WaitServer(const ScriptLine& line, ScriptRunner& runner) {
    // The step returns to the runner between frames, so its start cannot be a local variable; a
    // fresh SdkState begins with none.
    auto& began = SdkState::Current().waitServerBegan;
    double limit = 10;
    if (!line.args.empty()) {
        try {
            // stod throws when there is no number or it is out of range; both exceptions derive
            // from std::exception.
            limit = std::stod(line.args[0]);
        } catch (const std::exception&) {
            return runner.Fail(line, "wait-server needs seconds");
        }
    }
    auto now = std::chrono::steady_clock::now();
    if (!began) began = now;
    // A frame has begun the request a tap asked for only after the tap's own frame.
    if (runner.StepFrames() < 2 || Http::InFlightAll() > 0) {
        if (std::chrono::duration<double>(now - *began).count() < limit) {
            // Keeps frames that run without a pause from spinning the processor while the reply is
            // on its way.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return StepResult::Wait;
        }
        // Cleared on failure as on success; otherwise the next wait-server would count from this
        // one's start and could time out at once.
        began.reset();
        return runner.Fail(line, "the SDK server did not answer in time");
    }
    began.reset();
    return StepResult::Done;
}

}  // namespace

void RegisterAutomationSteps() {
    ScriptRunner::RegisterStep("advert", Advert);
    // The lambda supplies the two words, the member to call and the noun for the failure line, so
    // purchase and cashout share Answer.
    ScriptRunner::RegisterStep("purchase", [](const ScriptLine& line, ScriptRunner& runner) {
        return Answer(line, runner, "buy", "cancel", &SdkAutomation::AnswerPurchase, "purchase");
    });
    ScriptRunner::RegisterStep("cashout", [](const ScriptLine& line, ScriptRunner& runner) {
        return Answer(line, runner, "accept", "refuse", &SdkAutomation::AnswerCashOut, "cash-out");
    });
    ScriptRunner::RegisterStep("close-interstitial", CloseInterstitial);
    ScriptRunner::RegisterStep("offerwall", Offerwall);
    ScriptRunner::RegisterStep("expect-sdk-panel", ExpectPanel);
    ScriptRunner::RegisterStep("wait-server", WaitServer);
}

}  // namespace VoreloSDK
