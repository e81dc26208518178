#include "screens/CashOutList.h"

#include <memory>
#include <vector>

#include "data/DataManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "sdk/VoreloApp.h"

namespace {

void Ask(std::function<void()> answered) {
    VoreloSDK::VoreloApp::GetGoldCashOut(VoreloSDK::GetGoldCashOutListener::Create(
        [answered = std::move(answered)](const std::vector<CashOutData>& list) {
            if (list.empty()) engine::Log::Warning("CashOutList: the SDK answered an empty list; the kept one stays");
            else DataManager::Instance().listCashOutData = list;
            if (answered) answered();
        }));
}

}  // namespace

void CashOutList::Request() { Ask({}); }

void CashOutList::RequestThen(engine::Node& owner, float waitSeconds, std::function<void()> then) {
    auto once = std::make_shared<std::function<void()>>(std::move(then));
    auto run = [once] {
        if (!*once) return;
        auto body = std::move(*once);
        *once = nullptr;
        body();
    };
    Ask(run);
    engine::Tween::Delay(&owner, waitSeconds).OnComplete(run);
}
