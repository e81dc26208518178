/*
 * Draws integers and floats from a 64-bit Mersenne Twister; the shared generator, its seed and the
 * count of fresh ones live together in the current engine's state.
 */
#include "engine/Random.h"

#include <cmath>

#include "engine/EngineState.h"

namespace engine {
namespace {

RandomState& State() { return EngineState::Current().random; }

}  // namespace

int Random::Range(int a, int b) {
    if (a == b) return a;
    if (a < b) return std::uniform_int_distribution<int>(a, b - 1)(engine_);
    // The open end is still b: Range(5, 2) gives 3, 4 or 5.
    return std::uniform_int_distribution<int>(b + 1, a)(engine_);
}

float Random::Range(float a, float b) {
    if (a > b) std::swap(a, b);
    // uniform_real_distribution excludes its upper end; nextafter brings it in.
    return std::uniform_real_distribution<float>(a, std::nextafter(b, b + 1.0f))(engine_);
}

Random& Random::Shared() { return State().shared; }

void Random::SeedShared(std::uint64_t seed) {
    auto& state = State();
    state.shared = Random(seed);
    state.seed = seed;
    state.freshCount = 0;
}

Random Random::Fresh() {
    auto& state = State();
    // SeedShared sets the count back to 0, so equal seeds give the same series of fresh
    // generators, in call order.
    if (state.seed) return Random(*state.seed * 6364136223846793005ULL + ++state.freshCount);
    return Random(std::random_device{}());
}

}  // namespace engine
