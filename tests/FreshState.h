#pragma once
// A fresh state of every layer a suite links, made and installed before each test and
// dropped after it, so no test sees what another left and none resets a global by hand.
// Each suite names its layers once, lowest first, in a source of its own:
//
//   MORVANTA_FRESH_STATE_PER_TEST(DataState, VoreloSDK::SdkState);
//
// Installed before the test's fixture is made and dropped after it is gone, so a fixture
// may use the state in its constructor, SetUp and TearDown alike. A test that starts the
// game again, as a new process would, renews the layers it names:
//
//   testsupport::RenewState<DataState, UiState>();

#include <gtest/gtest.h>

#include <optional>

namespace testsupport {

// One layer's state for the test under way.
template <class State>
class FreshState {
public:
    FreshState() {
        Make();
        current_ = this;
    }
    ~FreshState() {
        current_ = nullptr;
        Drop();
    }
    FreshState(const FreshState&) = delete;
    FreshState& operator=(const FreshState&) = delete;

    // Drops the test's state of this layer and installs a new one (nothing outside a test).
    static void Renew() {
        if (!current_) return;
        current_->Drop();
        current_->Make();
    }

private:
    void Make() {
        state_.emplace();
        installed_.emplace(*state_);
    }
    void Drop() {
        installed_.reset();
        state_.reset();
    }

    std::optional<State> state_;
    std::optional<typename State::Scope> installed_;
    static inline FreshState* current_ = nullptr;
};

template <class... States>
struct FreshStates {};

// Built lowest layer first, dropped in the reverse order.
template <class First, class... Rest>
struct FreshStates<First, Rest...> {
    FreshState<First> first;
    FreshStates<Rest...> rest;
};

// Renews the named layers, the last named first.
template <class First, class... Rest>
void RenewState() {
    if constexpr (sizeof...(Rest) > 0) RenewState<Rest...>();
    FreshState<First>::Renew();
}

template <class... States>
class FreshStatePerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { states_.emplace(); }
    void OnTestEnd(const ::testing::TestInfo&) override { states_.reset(); }

    std::optional<FreshStates<States...>> states_;
};

template <class... States>
bool InstallFreshStatePerTest() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStatePerTest<States...>);
    return true;
}

}  // namespace testsupport

#define MORVANTA_FRESH_STATE_PER_TEST(...) \
    [[maybe_unused]] static const bool morvantaFreshStatePerTest = testsupport::InstallFreshStatePerTest<__VA_ARGS__>()
