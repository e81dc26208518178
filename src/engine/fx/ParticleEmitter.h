#pragma once
// Short-lived sprites thrown from a point: sparks of a match, a burst of confetti.
// A graphic on any node of a canvas; particles live in the node's local space (moving
// the node moves them) and are drawn as one mesh through the widget system.
//
// The pool is sized once (SetCapacity, or "capacity" in a template): bursts and the
// steady rate take free slots and a frame allocates nothing. A burst larger than the
// free room emits what fits. Disabling the node drops the live particles.
//
// Template settings: "capacity", "sprite" (resource path; none draws flat quads), "lifetime",
// "speed", "size", "spin", "flutter" ([min, max] each), "direction", "spread" (degrees,
// 90 is up), "gravity" ([x, y] units per second squared), "drag" (per second), "endSize"
// (size at the end of life, a factor), "aspect" (height over width), "radius" (start
// positions around the point), "fadeOut" (fraction of life fading), "colors" (a list),
// "rate" (particles per second while emitting), "emitting", "unscaledTime", "autoRandomSeed",
// "randomSeed" (a whole number), plus
// Graphic's "color" (tints everything).

#include <array>
#include <memory>
#include <vector>

#include "engine/Random.h"
#include "engine/widgets/Graphic.h"

namespace engine {

class Sprite;

struct FloatRange {
    float min = 0, max = 0;
};

struct ParticleSettings {
    static constexpr int MaxColors = 8;

    FloatRange lifetime{0.6f, 1.0f};  // seconds
    FloatRange speed{100, 200};       // units per second
    float direction = 90;             // degrees, counter-clockwise from +x
    float spread = 360;               // the full width of the cone, degrees
    Vec2 gravity{0, 0};
    float drag = 0;                   // the speed lost per second, as a fraction
    FloatRange size{8, 12};           // width at birth, units
    float endSize = 1;                // width at death relative to birth
    float aspect = 1;                 // height over width
    FloatRange spin{0, 0};            // degrees per second (sign chosen at random)
    FloatRange flutter{0, 0};         // turns per second of the width's flip (confetti)
    float radius = 0;                 // birth positions within this distance of the point
    float fadeOut = 0.3f;             // the last part of life in which alpha goes to 0
    std::array<Color, MaxColors> colors{};
    int colorCount = 1;               // colors[0..colorCount) picked at random per particle
    float rate = 0;                   // per second while emitting
};

class ParticleEmitter : public Graphic {
public:
    ParticleEmitter();

    ParticleSettings settings;
    bool useUnscaledTime = false;  // keeps going while the game's time is paused

    // The pool's size; live particles beyond a smaller size are dropped.
    void SetCapacity(int capacity);
    int Capacity() const { return static_cast<int>(pool_.size()); }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetColors(std::initializer_list<Color> colors);
    // A fixed seed repeats the same particles on every Play; by default each play draws anew.
    void Seed(std::uint64_t seed) {
        randomSeed_ = seed;
        random_ = Random(seed);
    }
    std::uint64_t RandomSeed() const { return randomSeed_; }
    bool autoRandomSeed = true;  // false: Play restarts from RandomSeed()
    // Starts the emitter as configured: the steady rate when it has one, else a burst of its whole pool.
    void Play(Vec2 at = {0, 0});

    // Emits up to `count` particles at `at` (local space); returns how many fitted.
    int Burst(int count, Vec2 at = {0, 0});
    // The steady rate emits from `at` while on.
    void SetEmitting(bool on, Vec2 at = {0, 0});
    bool Emitting() const { return emitting_; }
    void Clear();
    int AliveCount() const { return alive_; }
    // Moves every particle on by `seconds` (Update calls it with the frame's time).
    void Simulate(float seconds);

    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;

    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1, size = 1, rotation = 0, spin = 0, phase = 0, flutter = 0;
        Color32 color;
    };
    // Live particles, [0, AliveCount()), in no particular order.
    const Particle& At(int index) const { return pool_[index]; }

protected:
    void Update() override;
    void OnDisable() override;
    void OnPopulateMesh(Mesh& mesh, Rect rect) override;
    Texture* MainTexture() const override;

private:
    void Spawn(Particle& p, Vec2 at);

    std::vector<Particle> pool_;
    int alive_ = 0;
    bool drawnAlive_ = false;  // the last mesh held particles: one more rebuild empties it
    bool emitting_ = false;
    Vec2 emitAt_{};
    float emitCredit_ = 0;
    std::shared_ptr<Sprite> sprite_;
    Random random_;
    std::uint64_t randomSeed_ = 0;
};

}  // namespace engine
