/*
 * Declares a login listener with separate delegate lists for success and failure, both taking a
 * code and a text. Results arrive on the object itself or through the static onIosResult(), which
 * uses the instance stored last by Create().
 */
#pragma once
// Answer of Login and GuestLogin.

#include <functional>
#include <memory>
#include <string>

#include "sdk/AtomicSharedPtr.h"
#include "sdk/MulticastDelegate.h"
#include "sdk/VoreloGate.h"

namespace VoreloSDK {

class OnLoginListener final : public VoreloGate::OnLoginCallback {
public:
    using onSuccessDel = std::function<void(int code, const std::string& data)>;
    using onFailDel = std::function<void(int code, const std::string& message)>;
    using delVoreloLogin = onSuccessDel;

    static std::shared_ptr<OnLoginListener> Create(onSuccessDel callbackOnSucess, onFailDel callbackOnFail);

    void onSuccess(int code, const std::string& data) override;
    void onFail(int code, const std::string& message) override;
    // Code 1 is a success; every other code a failure.
    static void onIosResult(int code, const std::string& text);

    // Callbacks get the text by reference to a copy held by the queued call, so one that needs it
    // later must copy it.
    MulticastDelegate<int, const std::string&> callbackOnSucess;
    MulticastDelegate<int, const std::string&> callbackOnFail;
    static AtomicSharedPtr<OnLoginListener>& instance();  // the installed SdkState's

private:
    // Either function may be empty; that outcome then queues nothing.
    OnLoginListener(onSuccessDel success, onFailDel fail)
        : callbackOnSucess(std::move(success)), callbackOnFail(std::move(fail)) {}
};

}  // namespace VoreloSDK
