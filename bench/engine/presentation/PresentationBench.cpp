// Drawing and text layout at 720x1280 with the software renderer: one frame of 300
// sliced images and 50 texts (the budget is 8 ms), the frame's full step with the
// presentation attached (heap allocations per frame should be zero), and 1,000 glyphs
// laid out; one small image moving, drawn whole and as the rect of what changed.

#include <benchmark/benchmark.h>

#include "../../common/CountingAllocator.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/gfx/ProceduralSprite.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/TextLayout.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/SdlPresentation.h"
#include "engine/widgets/Text.h"


namespace {

using namespace engine;

struct Stage {
    Stage() {
        Log::SetStderrLevel(LogLevel::Error);
        Application::SetAssetsPath(MORVANTA_SOURCE_DIR "/assets");
        presentation = SdlPresentation::Create(engine, {});
        engine.SetPresentation(presentation.get());
        Node* canvas = engine.GetScene().CreateNode("Canvas");
        canvas->AddComponent<Canvas>();
        std::shared_ptr<Sprite> sprite = Sprite::Load("Image/UI/btn_green");
        if (!sprite) sprite = ProceduralSprite::RoundedRect(20);
        for (int i = 0; i < 300; ++i) {
            Node* n = canvas->AddChild("image");
            n->rect.sizeDelta = {120, 70};
            n->rect.anchoredPosition = {float(i % 12) * 56 - 308, float(i / 12) * 48 - 576};
            auto* image = n->AddComponent<Image>();
            image->SetSprite(sprite);
            image->SetType(ImageType::Sliced);
        }
        for (int i = 0; i < 50; ++i) {
            Node* n = canvas->AddChild("text");
            n->rect.sizeDelta = {300, 40};
            n->rect.anchoredPosition = {float(i % 2) * 340 - 170, float(i / 2) * 50 - 600};
            auto* text = n->AddComponent<Text>();
            text->SetText("Daily task " + std::to_string(i + 1) + "  +" + std::to_string(50 * i));
            text->MutableSettings().fontSize = 26;
        }
        engine.StepFrames(3);
    }
    Engine engine;
    std::unique_ptr<SdlPresentation> presentation;
};

void BM_DrawFrame300SlicedImages50Texts(benchmark::State& state) {
    Stage stage;
    Scene& scene = stage.engine.GetScene();
    Renderer& renderer = stage.presentation->GetRenderer();
    WidgetSystem& widgets = stage.presentation->Widgets();
    for (auto _ : state) widgets.Draw(scene, renderer, true);
    state.counters["batches"] = renderer.BatchesLastFrame();
    state.counters["graphics"] = static_cast<double>(widgets.Items().size());
}
BENCHMARK(BM_DrawFrame300SlicedImages50Texts)->Unit(benchmark::kMillisecond);

// One small image moving over the same stage each frame, as a drifting button does: drawn
// whole (/0) and as the rect of what changed (/1), which the raster keeps its picture for.
void BM_DrawFrameOneImageMoving(benchmark::State& state) {
    Stage stage;
    Scene& scene = stage.engine.GetScene();
    Renderer& renderer = stage.presentation->GetRenderer();
    WidgetSystem& widgets = stage.presentation->Widgets();
    const bool whole = state.range(0) == 0;
    Node* mover = scene.Find("Canvas/image");
    widgets.Draw(scene, renderer, true);
    long long frames = 0, before = CountedAllocations();
    for (auto _ : state) {
        mover->SetLocalPosition(mover->LocalPosition() + Vec3{frames % 2 ? -3.0f : 3.0f, 0, 0});
        widgets.Draw(scene, renderer, whole);
        ++frames;
    }
    std::optional<ClipRect> damage = widgets.LastDamage();
    state.counters["redrawn px"] = damage ? double(damage->w) * damage->h : double(renderer.OutputWidth()) * renderer.OutputHeight();
    state.counters["allocs/frame"] = double(CountedAllocations() - before) / double(frames);
}
BENCHMARK(BM_DrawFrameOneImageMoving)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole frame (input, updates, layout and meshes, drawing an unchanged picture is
// skipped) with the presentation attached: steady state allocates nothing.
void BM_FrameStepWithPresentation(benchmark::State& state) {
    Stage stage;
    long long frames = 0, before = CountedAllocations();
    for (auto _ : state) {
        stage.engine.Step();
        ++frames;
    }
    state.counters["allocs/frame"] = double(CountedAllocations() - before) / double(frames);
}
BENCHMARK(BM_FrameStepWithPresentation)->Unit(benchmark::kMicrosecond);

void BM_LayOut1000Glyphs(benchmark::State& state) {
    Stage stage;  // fonts and the glyph atlas need SDL
    std::string text;
    while (text.size() < 1000) text += "Choose and match three same blocks. ";
    text.resize(1000);
    TextSettings settings;
    settings.fontSize = 26;
    TextLayoutResult result;
    TextLayout::Layout(text, settings, {0, 0, 640, 2000}, result);  // warms the atlas
    long long runs = 0, before = CountedAllocations();
    for (auto _ : state) {
        TextLayout::Layout(text, settings, {0, 0, 640, 2000}, result);
        benchmark::DoNotOptimize(result.quads.data());
        ++runs;
    }
    state.counters["quads"] = static_cast<double>(result.quads.size());
    state.counters["allocs/layout"] = double(CountedAllocations() - before) / double(runs);
}
BENCHMARK(BM_LayOut1000Glyphs)->Unit(benchmark::kMicrosecond);

}  // namespace
