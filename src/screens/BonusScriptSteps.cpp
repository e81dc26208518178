/*
 * Adds the "bonus" script step, which checks a cash pop-up without knowing its amount in advance.
 * Bonus picks the check by the first argument. ExpectOffer must succeed first: it stores the
 * balance and the offered cash in ScreensState, and ExpectBalance compares later balances with
 * them.
 */
#include "screens/BonusScriptSteps.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "engine/Node.h"
#include "engine/ScriptRunner.h"
#include "engine/widgets/Text.h"
#include "screens/ScreensState.h"
#include "screens/UICashBonus.h"
#include "screens/UISpaceShipPaypal.h"
#include "ui/MoneyFormat.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace {

using engine::ScriptLine;
using engine::ScriptRunner;
using engine::StepResult;

ScreensState::Offer& TheOffer() { return ScreensState::Current().offer; }

constexpr double Cent = 0.001;  // amounts are whole cents; floats are off by far less

double Balance() { return DataManager::Instance().playerData.paypal; }

// The whole text must be one finite number: from_chars stops at the first character it can't use,
// so "5x" fails on the end check, and "inf" on isfinite.
bool Number(const std::string& text, double& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

StepResult ExpectOffer(const ScriptLine& line, ScriptRunner& r, UIManager& manager) {
    // args[0] is the step's own word, so the amounts start at index 1.
    if (line.args.size() < 2) return r.Fail(line, "bonus expect-offer needs one or more amounts");
    double cash = 0;
    std::string shown, pattern;
    // Finding the screen is not enough, as it may exist while inactive; hence the second test.
    if (auto* bonus = dynamic_cast<UICashBonus*>(manager.FindUI(UIName::UICashBonus)); bonus && manager.GetUIActive(UIName::UICashBonus)) {
        cash = bonus->BonusCash();
        pattern = "${0:N2} USD";
        // If the text node is missing, `shown` stays empty and the comparison below fails the
        // step.
        if (auto* text = bonus->GetNode().Find("BG/txtCash")) shown = text->GetComponent<engine::Text>()->GetText();
    } else if (auto* ship = dynamic_cast<UISpaceShipPaypal*>(manager.FindUI(UIName::UISpaceShipPaypal));
               ship && manager.GetUIActive(UIName::UISpaceShipPaypal)) {
        cash = ship->BonusCash();
        pattern = "${0:N2}";
        if (auto* text = ship->GetNode().Find("BG/BgCash/txtCash")) shown = text->GetComponent<engine::Text>()->GetText();
    } else {
        return r.Fail(line, "no cash pop-up is open");
    }
    bool allowed = false;
    for (size_t i = 1; i < line.args.size(); ++i) {
        double amount = 0;
        if (!Number(line.args[i], amount)) return r.Fail(line, fmt::format("\"{}\" is not an amount", line.args[i]));
        // No early exit on a match, so a malformed amount later in the list still fails the step.
        allowed = allowed || std::abs(amount - cash) < Cent;
    }
    if (!allowed) return r.Fail(line, fmt::format("the pop-up offers {}", cash));
    if (shown != MoneyFormat::Format(pattern, cash)) return r.Fail(line, fmt::format("the pop-up shows \"{}\"", shown));
    // Taken while the offer is still open, so the balance is the one before any payment.
    TheOffer() = {Balance(), cash, true};
    return StepResult::Done;
}

StepResult ExpectBalance(const ScriptLine& line, ScriptRunner& r, bool credited) {
    if (line.args.size() != 1) return r.Fail(line, "bonus " + line.args[0] + " takes nothing more");
    const ScreensState::Offer& offer = TheOffer();
    if (!offer.taken) return r.Fail(line, "no offer was seen");
    // With 3.00 remembered and 0.25 offered, credited wants 3.25 and unpaid wants 3.00.
    const double wanted = offer.balance + (credited ? offer.cash : 0);
    if (std::abs(Balance() - wanted) < Cent) return StepResult::Done;
    // A payment may arrive some frames later, so only the credited check waits. The unpaid check
    // decides at once and can't notice a payment that comes afterwards.
    if (credited && r.StepElapsed() < 2) return StepResult::Wait;
    return r.Fail(line, fmt::format("the cash balance is {}, not {}", Balance(), wanted));
}

// Mistakes in the script, such as an unknown word, fail the step with a message instead of being
// ignored.
StepResult Bonus(const ScriptLine& line, ScriptRunner& r) {
    if (line.args.empty()) return r.Fail(line, "bonus needs what to do");
    UIManager* manager = UIManager::Instance();
    if (!manager) return r.Fail(line, "no screen manager");
    const std::string& what = line.args[0];
    if (what == "expect-offer") return ExpectOffer(line, r, *manager);
    if (what == "expect-credited") return ExpectBalance(line, r, true);
    if (what == "expect-unpaid") return ExpectBalance(line, r, false);
    return r.Fail(line, "unknown bonus step \"" + what + "\"");
}

}  // namespace

void RegisterBonusScriptSteps() { ScriptRunner::RegisterStep("bonus", Bonus); }
