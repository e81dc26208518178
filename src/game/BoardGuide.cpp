/*
 * Chooses the guide from the level, the tray and the two public fields, of which it changes only
 * guideStep.
 */
#include "game/BoardGuide.h"

#include "sdk/CustomEventName.h"

using VoreloSDK::CustomEventName;

std::optional<BoardGuide::Show> BoardGuide::UpdateGuide(int level, bool trayEmpty) {
    if (level == 1) {
        // Steps 1 to 3 show FirstTips and 4 to 6 AgainTips; the seventh call shows nothing.
        if (guideStep > 5) return std::nullopt;
        ++guideStep;
        return Show{Target::Tile, guideStep < 4 ? FirstTips : AgainTips, CustomEventName::StartGuide,
                    std::to_string(guideStep)};
    }
    if (!propGuidePending) return std::nullopt;
    switch (PropId::UnlockedAt(level)) {
        case PropId::Return:
            // Nothing to recall yet; the guide stays pending for a later landing.
            if (trayEmpty) return std::nullopt;
            return Show{Target::BtnReturn, ReturnTips, CustomEventName::GuideSecond, "1"};
        case PropId::Prompt: return Show{Target::BtnPrompt, PromptTips, CustomEventName::GuideThird, "1"};
        case PropId::Refresh: return Show{Target::BtnRefresh, RefreshTips, CustomEventName::GuideFourth, "1"};
        default: break;
    }
    return std::nullopt;
}
