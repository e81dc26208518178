/*
 * Fetches the cash-out list from the SDK and runs the callbacks queued for it. Both public calls
 * go through Ask, which queues the callback before calling the SDK, so that even an immediate
 * answer finds it.
 */
#include "screens/CashOutList.h"

#include <memory>
#include <vector>

#include "data/DataManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "screens/ScreensState.h"
#include "sdk/VoreloApp.h"

namespace {

// Whoever waits for the list: the first answer to any request serves them all, since an
// SDK may answer only its latest request.
std::vector<std::function<void()>>& Waiting() { return ScreensState::Current().cashOutWaiting; }

void Ask(std::function<void()> answered) {
    if (answered) Waiting().push_back(std::move(answered));
    VoreloSDK::VoreloApp::GetGoldCashOut(
        VoreloSDK::GetGoldCashOutListener::Create([](const std::vector<CashOutData>& list) {
            if (list.empty()) engine::Log::Warning("CashOutList: the SDK answered an empty list; the kept one stays");
            else DataManager::Instance().listCashOutData = list;
            // The queue is emptied before the callbacks run, since one of them may ask again and
            // so add to it during the loop.
            auto waiting = std::move(Waiting());
            Waiting().clear();
            for (auto& answered : waiting) answered();
        }));
}

}  // namespace

void CashOutList::Request(std::function<void()> answered) { Ask(std::move(answered)); }

void CashOutList::RequestThen(engine::Node& owner, float waitSeconds, std::function<void()> then) {
    auto once = std::make_shared<std::function<void()>>(std::move(then));
    auto run = [once] {
        if (!*once) return;
        // Taken out before the call, so the later of answer and delay, or a call from within the
        // body, finds the shared function empty and does nothing.
        auto body = std::move(*once);
        *once = nullptr;
        body();
    };
    Ask(run);
    engine::Tween::Delay(&owner, waitSeconds).OnComplete(run);
}
