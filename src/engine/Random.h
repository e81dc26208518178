#pragma once
// Random numbers as the game uses them: one shared generator for the whole game (the
// current engine's), and fresh generators where the game asks for a newly seeded one.
// Seeding the shared generator (--seed) makes every fresh one repeatable too.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    int Range(int minInclusive, int maxExclusive);        // [a, b); a == b gives a; a > b gives (b, a]
    float Range(float minInclusive, float maxInclusive);  // both ends included
    float Value() { return Range(0.0f, 1.0f); }

    static Random& Shared();
    static void SeedShared(std::uint64_t seed);
    static Random Fresh();  // a newly seeded generator

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
