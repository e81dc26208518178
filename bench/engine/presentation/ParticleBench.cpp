// Particle emitters in steady use: confetti pouring at a steady rate and sparks burst again
// whenever they die out. A whole frame step with the presentation drawing offscreen, and
// the simulation and mesh alone; neither should allocate once the pools are warm.

#include <benchmark/benchmark.h>

#include "../../common/CountingAllocator.h"

#include <memory>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/gfx/ProceduralSprite.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/SdlPresentation.h"

namespace {

using namespace engine;

struct Fireworks {
    explicit Fireworks(bool draw) {
        Log::SetStderrLevel(LogLevel::Error);
        Application::SetAssetsPath(MORVANTA_SOURCE_DIR "/assets");
        if (draw) {
            presentation = SdlPresentation::Create(engine, {});
            engine.SetPresentation(presentation.get());
        }
        Node* canvas = engine.GetScene().CreateNode("Canvas");
        canvas->AddComponent<Canvas>();
        auto* confetti = canvas->AddChild("Confetti")->AddComponent<ParticleEmitter>();
        confetti->SetCapacity(200);
        confetti->settings.rate = 150;
        confetti->settings.lifetime = {1.2f, 1.6f};
        confetti->settings.gravity = {0, -600};
        confetti->settings.spin = {90, 360};
        confetti->settings.flutter = {1, 3};
        confetti->settings.aspect = 0.5f;
        confetti->SetColors({{1, 0.3f, 0.3f, 1}, {0.3f, 0.8f, 1, 1}, {1, 0.85f, 0.2f, 1}});
        confetti->SetEmitting(true, {0, 400});
        emitters.push_back(confetti);
        auto disc = ProceduralSprite::Disc(8);
        for (int i = 0; i < 6; ++i) {
            Node* n = canvas->AddChild("Sparks");
            n->rect.anchoredPosition = {float(i % 3) * 200 - 200, float(i / 3) * 200 - 100};
            auto* sparks = n->AddComponent<ParticleEmitter>();
            sparks->SetCapacity(12);
            sparks->SetSprite(disc);
            sparks->settings.lifetime = {0.3f, 0.45f};
            sparks->settings.drag = 3;
            emitters.push_back(sparks);
        }
        Frame(120);  // the pools fill and every mesh reaches its largest size
    }
    void Frame(int frames = 1) {
        for (int f = 0; f < frames; ++f) {
            for (size_t i = 1; i < emitters.size(); ++i)
                if (emitters[i]->AliveCount() == 0) emitters[i]->Burst(12);
            engine.Step();
            if (!presentation)
                for (auto* e : emitters) e->Rebuild();
        }
    }
    Engine engine;
    std::unique_ptr<SdlPresentation> presentation;
    std::vector<ParticleEmitter*> emitters;
};

void Run(benchmark::State& state, bool draw) {
    Fireworks fireworks(draw);
    long long frames = 0, before = CountedAllocations();
    for (auto _ : state) {
        fireworks.Frame();
        ++frames;
    }
    int alive = 0;
    for (auto* e : fireworks.emitters) alive += e->AliveCount();
    state.counters["particles"] = alive;
    state.counters["allocs/frame"] = double(CountedAllocations() - before) / double(frames);
}

// The simulation and the mesh of about 250 particles, no drawing.
void BM_ParticleFrameNoDrawing(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_ParticleFrameNoDrawing)->Unit(benchmark::kMicrosecond);

// The same with the presentation's layout and offscreen drawing.
void BM_ParticleFrameDrawn(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_ParticleFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
