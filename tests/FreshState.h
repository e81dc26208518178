#pragma once
// A fresh state of every layer a suite links, made and installed before each test and
// dropped after it, so no test sees what another left and none resets a global by hand.
// Each suite names its layers once, lowest first, in a source of its own:
//
//   MORVANTA_FRESH_STATE_PER_TEST(DataState, VoreloSDK::SdkState);
//
// Installed before the test's fixture is made and dropped after it is gone, so a fixture
// may use the state in its constructor, SetUp and TearDown alike.

#include <gtest/gtest.h>

#include <optional>

namespace testsupport {

template <class... States>
struct FreshStates {};

// Built lowest layer first, dropped in the reverse order.
template <class First, class... Rest>
struct FreshStates<First, Rest...> {
    First state;
    typename First::Scope installed{state};
    FreshStates<Rest...> rest;
};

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
