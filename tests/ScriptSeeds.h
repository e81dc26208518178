#pragma once
// The seeds every automation script must pass under: the deals, the draws and the SDK's
// fills differ with each. The first is a fresh seed, as `morvanta --script` without
// --seed has; the seed used is returned so that a failure names it and can be repeated.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Random.h"

namespace scripttest {

inline const std::vector<std::optional<std::uint64_t>> kSeeds = {std::nullopt, 1, 2, 7, 42};

inline std::string SeedName(std::optional<std::uint64_t> seed) {
    return seed ? "seed" + std::to_string(*seed) : "fresh_seed";
}

// The seed to run under: the one given, or a fresh value for none.
inline std::uint64_t PickSeed(std::optional<std::uint64_t> seed) {
    return seed ? *seed : std::random_device{}();
}

// Seeds the current engine's shared generator. A runner that makes its own engine seeds
// after making it: a seed set before any engine exists stays with the process default.
inline std::uint64_t UseSeed(std::optional<std::uint64_t> seed) {
    const std::uint64_t value = PickSeed(seed);
    engine::Random::SeedShared(value);
    return value;
}

}  // namespace scripttest
