/*
 * Simulates a fixed pool of particles and draws each live one as a rotated, tinted quad. The live
 * ones fill the first alive_ slots of pool_; Burst adds at the end of that run, and Simulate
 * closes the gaps left by expired ones. Play either starts steady emission or fills the pool at
 * once, depending on the rate. Each Update then ages, moves and emits, and marks the mesh dirty so
 * that OnPopulateMesh rebuilds it.
 */
#include "engine/fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/SettingsReader.h"
#include "engine/Time.h"
#include "engine/gfx/Sprite.h"

namespace engine {
namespace {

constexpr int DefaultCapacity = 64;
// A rate is not allowed to pile up a backlog over a long frame (a hitch, a paused window).
constexpr float MaxCreditSeconds = 0.25f;

float Pick(Random& random, FloatRange range) { return random.Range(range.min, range.max); }

void ReadRange(const SettingsReader& read, const char* key, FloatRange& out) {
    Vec2 v{out.min, out.max};
    read.Read(key, v);
    // Accepts the ends in either order: 5, 2 is stored as 2 to 5.
    out = {std::min(v.x, v.y), std::max(v.x, v.y)};
}

Color32 Scaled(Color32 c, Color tint, float alpha) {
    // Clamped before the cast, so a bright tint cannot wrap round: 200 times 2 gives 255, and 200
    // times 0.5 gives 100.
    auto mul = [](uint8_t v, float f) { return static_cast<uint8_t>(std::clamp(v * f + 0.5f, 0.0f, 255.0f)); };
    return {mul(c.r, tint.r), mul(c.g, tint.g), mul(c.b, tint.b), mul(c.a, tint.a * alpha)};
}

}  // namespace

ParticleEmitter::ParticleEmitter() : random_(Random::Fresh()) {
    raycastTarget = false;
    pool_.resize(DefaultCapacity);
}

void ParticleEmitter::SetCapacity(int capacity) {
    capacity = std::max(capacity, 0);
    pool_.resize(static_cast<size_t>(capacity));
    // Shrinking cuts off the tail of the pool: with 50 live and a new capacity of 20, the first 20
    // live on.
    alive_ = std::min(alive_, capacity);
    SetVerticesDirty();
}

void ParticleEmitter::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    SetVerticesDirty();
}

void ParticleEmitter::SetColors(std::initializer_list<Color> colors) {
    int n = 0;
    for (Color c : colors) {
        if (n == ParticleSettings::MaxColors) break;
        settings.colors[n++] = c;
    }
    settings.colorCount = std::max(n, 1);
    // An empty list means plain white, so there is at least one colour to pick from.
    if (n == 0) settings.colors[0] = {1, 1, 1, 1};
}

void ParticleEmitter::Spawn(Particle& p, Vec2 at) {
    const ParticleSettings& s = settings;
    // The spread is the full width of the fan: direction 90 with spread 40 gives angles from 70 to
    // 110 degrees.
    float angle = DegToRad(s.direction + random_.Range(-0.5f, 0.5f) * s.spread);
    float speed = Pick(random_, s.speed);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.position = at;
    if (s.radius > 0) {
        // The square root spreads the points evenly over the disc. A draw of 0.25 lands at half
        // the radius, which encloses a quarter of the area; without the root they would crowd the
        // centre.
        float a = DegToRad(random_.Range(0.0f, 360.0f)), r = s.radius * std::sqrt(random_.Value());
        p.position = at + Vec2{std::cos(a) * r, std::sin(a) * r};
    }
    p.age = 0;
    // Kept above zero because OnPopulateMesh divides the age by it.
    p.lifetime = std::max(Pick(random_, s.lifetime), 0.01f);
    p.size = std::max(Pick(random_, s.size), 0.0f);
    p.rotation = s.spin.max > 0 ? random_.Range(0.0f, 360.0f) : 0;
    p.spin = Pick(random_, s.spin) * (random_.Value() < 0.5f ? -1.0f : 1.0f);
    p.flutter = Pick(random_, s.flutter);
    p.phase = random_.Value();
    // Keeps the pick inside the colour array whatever colorCount was set to.
    int count = std::clamp(s.colorCount, 1, ParticleSettings::MaxColors);
    p.color = Color32::From(s.colors[static_cast<size_t>(random_.Range(0, count))]);
}

int ParticleEmitter::Burst(int count, Vec2 at) {
    int room = Capacity() - alive_;
    // Limited to the free slots: with 64 slots and 60 live, a request for 10 spawns 4 and returns
    // 4. A negative count spawns none.
    int n = std::clamp(count, 0, room);
    for (int i = 0; i < n; ++i) Spawn(pool_[static_cast<size_t>(alive_++)], at);
    if (n > 0) SetVerticesDirty();
    return n;
}

void ParticleEmitter::SetEmitting(bool on, Vec2 at) {
    emitting_ = on;
    emitAt_ = at;
    if (!on) emitCredit_ = 0;
}

void ParticleEmitter::Clear() {
    alive_ = 0;
    emitCredit_ = 0;
    SetVerticesDirty();
}

void ParticleEmitter::Simulate(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0)) return;
    const ParticleSettings& s = settings;
    // Drag 2 over 0.1 s keeps 0.8 of the speed. Over a full second the factor would be -1 and
    // throw particles backwards, so it stops at 0.
    float keep = std::clamp(1 - s.drag * seconds, 0.0f, 1.0f);
    for (int i = 0; i < alive_;) {
        Particle& p = pool_[static_cast<size_t>(i)];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last live particle takes the dead one's slot: the live ones stay packed.
            p = pool_[static_cast<size_t>(--alive_)];
            // The index stays put, because the particle just moved into this slot has not been
            // stepped yet.
            continue;
        }
        p.velocity = (p.velocity + s.gravity * seconds) * keep;
        p.position = p.position + p.velocity * seconds;
        p.rotation += p.spin * seconds;
        p.phase += p.flutter * seconds;
        ++i;
    }
    if (emitting_ && s.rate > 0) {
        // Fractions of a particle carry over between frames: at rate 10, a 0.05 s step adds half a
        // particle. The cap at rate 100 is 26, however long the frame. The extra 1 matters at low
        // rates: at rate 2 a quarter second is only 0.5, a cap that would never let a whole
        // particle through.
        emitCredit_ = std::min(emitCredit_ + seconds * s.rate, s.rate * MaxCreditSeconds + 1);
        int whole = static_cast<int>(emitCredit_);
        emitCredit_ -= static_cast<float>(whole);
        // Runs after the ageing loop, so new particles start at age 0 in this frame. Those that
        // find no room are dropped, as their credit is already spent.
        Burst(whole, emitAt_);
    }
    // The drawnAlive_ test asks for one more rebuild after the last particle dies; otherwise its
    // quad would stay on screen.
    if (alive_ > 0 || drawnAlive_) SetVerticesDirty();
}

void ParticleEmitter::Update() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ParticleEmitter::OnDisable() {
    Clear();
    emitting_ = false;
}

void ParticleEmitter::OnPopulateMesh(Mesh& mesh, Rect) {
    drawnAlive_ = alive_ > 0;
    if (!drawnAlive_) return;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite_) u0 = sprite_->U0(), v0 = sprite_->V0(), u1 = sprite_->U1(), v1 = sprite_->V1();
    const ParticleSettings& s = settings;
    for (int i = 0; i < alive_; ++i) {
        const Particle& p = pool_[static_cast<size_t>(i)];
        float t = p.age / p.lifetime;
        float width = p.size * Lerp(1, s.endSize, t);
        // Flutter narrows only the width, like a turning flake: phase 0 is full width, 0.25
        // edge-on, 0.5 full width again.
        if (p.flutter > 0) width *= std::abs(std::cos(p.phase * 2 * std::numbers::pi_v<float>));
        float hw = width * 0.5f, hh = p.size * Lerp(1, s.endSize, t) * s.aspect * 0.5f;
        // The fade covers the last fadeOut share of life: at 0.25, alpha stays 1 until t is 0.75
        // and is 0.4 at t 0.9.
        float alpha = s.fadeOut > 0 ? std::clamp((1 - t) / s.fadeOut, 0.0f, 1.0f) : 1.0f;
        Color32 c = Scaled(p.color, color, alpha);
        float cs = std::cos(DegToRad(p.rotation)), sn = std::sin(DegToRad(p.rotation));
        auto corner = [&](float x, float y) { return p.position + Vec2{x * cs - y * sn, x * sn + y * cs}; };
        // The corners run round the quad from (-hw, -hh), so the two triangles share the diagonal
        // from a to a + 2.
        int a = mesh.AddVertex(corner(-hw, -hh), c, {u0, v1});
        mesh.AddVertex(corner(hw, -hh), c, {u1, v1});
        mesh.AddVertex(corner(hw, hh), c, {u1, v0});
        mesh.AddVertex(corner(-hw, hh), c, {u0, v0});
        mesh.AddTriangle(a, a + 1, a + 2);
        mesh.AddTriangle(a, a + 2, a + 3);
    }
}

void ParticleEmitter::Play(Vec2 at) {
    // A fixed seed restarts the generator on each Play, so the same random sequence is drawn
    // again.
    if (!autoRandomSeed) random_ = Random(randomSeed_);
    if (settings.rate > 0) SetEmitting(true, at);
    else Burst(Capacity(), at);
}

Texture* ParticleEmitter::MainTexture() const { return sprite_ ? sprite_->GetTexture() : nullptr; }

void ParticleEmitter::Configure(const nlohmann::json& json, const TemplateContext& context) {
    Graphic::Configure(json, context);
    SettingsReader read(json, context, GetNode(), "ParticleEmitter");
    int capacity = Capacity();
    read.Read("capacity", capacity);
    // Checked before the pool is resized; a value out of range is reported and the present pool
    // stays.
    if (capacity < 0 || capacity > 100000) read.Bad("capacity", "a count from 0 to 100000");
    else if (capacity != Capacity()) SetCapacity(capacity);
    std::string sprite;
    read.Read("sprite", sprite);
    if (!sprite.empty()) SetSprite(Sprite::Load(sprite));
    ParticleSettings& s = settings;
    ReadRange(read, "lifetime", s.lifetime);
    ReadRange(read, "speed", s.speed);
    ReadRange(read, "size", s.size);
    ReadRange(read, "spin", s.spin);
    ReadRange(read, "flutter", s.flutter);
    read.Read("direction", s.direction);
    read.Read("spread", s.spread);
    read.Read("gravity", s.gravity);
    read.Read("drag", s.drag);
    read.Read("endSize", s.endSize);
    read.Read("aspect", s.aspect);
    read.Read("radius", s.radius);
    read.Read("fadeOut", s.fadeOut);
    read.Read("rate", s.rate);
    read.Read("unscaledTime", useUnscaledTime);
    if (const nlohmann::json* colors = read.Find("colors")) {
        if (!colors->is_array() || colors->empty()) {
            read.Bad("colors", "a list of colours");
        } else {
            int n = 0;
            for (const nlohmann::json& entry : *colors) {
                if (n == ParticleSettings::MaxColors) break;
                nlohmann::json one = {{"color", entry}};
                Color c{-1, -1, -1, -1};  // left as it is by a malformed entry, which logs
                SettingsReader(one, context, GetNode(), "ParticleEmitter colors").Read("color", c);
                // Only entries that were read advance n, so the good colours close up: with the
                // second of three malformed, the first and third fill slots 0 and 1.
                if (c.r >= 0) s.colors[static_cast<size_t>(n++)] = c;
            }
            if (n > 0) s.colorCount = n;
        }
    }
    read.Read("autoRandomSeed", autoRandomSeed);
    int seed = -1;
    read.Read("randomSeed", seed);
    // The starting -1 stands for no seed given, so a negative value leaves the generator alone.
    if (seed >= 0) Seed(std::uint64_t(seed));
    bool emitting = false;
    read.Read("emitting", emitting);
    if (emitting) SetEmitting(true);
}

}  // namespace engine
