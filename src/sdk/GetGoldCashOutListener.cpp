/*
 * Receives the cash-out answer as JSON text, turns it into records and passes them to the
 * delegates in rd on the main thread. Create puts the listener in the SdkState slot from which
 * onIosResult takes it, so Create has to run before an answer arrives that way.
 */
#include "sdk/GetGoldCashOutListener.h"

#include <nlohmann/json.hpp>

#include "sdk/ListenerSupport.h"
#include "sdk/SdkState.h"

namespace VoreloSDK {

AtomicSharedPtr<GetGoldCashOutListener>& GetGoldCashOutListener::instance() { return SdkState::Current().listeners.goldCashOut; }

std::shared_ptr<GetGoldCashOutListener> GetGoldCashOutListener::Create(ResultDelegate rd) {
    std::shared_ptr<GetGoldCashOutListener> listener(new GetGoldCashOutListener(std::move(rd)));
    instance().store(listener);
    return listener;
}

// Empty text is malformed too, since it leaves "list" without a value; "[]" gives an empty list,
// which is handed over.
std::optional<std::vector<CashOutData>> GetGoldCashOutListener::ParseList(const std::string& json,
                                                                          std::string* error) {
    try {
        auto wrapped = nlohmann::json::parse("{ \"list\": " + json + "}");
        return wrapped.at("list").get<std::vector<CashOutData>>();
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

void GetGoldCashOutListener::onResult(const std::string& json) {
    detail::Guarded("GetGoldCashOutListener_onResult", [&] {
        std::string error;
        auto list = ParseList(json, &error);
        if (!list) {
            engine::Log::Error("GetGoldCashOutListener_onResult: malformed cash-out list: {}", error);
            return;
        }
        detail::HandToMainThread(rd, std::move(*list));
    });
}

void GetGoldCashOutListener::onIosResult(const std::string& json) {
    // The loaded shared_ptr keeps the listener alive during the call, even if Create replaces it
    // meanwhile.
    if (auto listener = instance().load()) listener->onResult(json);
}

}  // namespace VoreloSDK
