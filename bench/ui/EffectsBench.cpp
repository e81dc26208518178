// The effects' costs at 720x1280 with the software renderer: a rich text of 1,000 glyphs
// with 20 coloured spans and 5 links laid out again (links and boxes included; allocations
// after the first layout should be zero), and a frame of 300 sliced images and 50 texts,
// plain or outlined (the frame budget is 8 ms).

#include <benchmark/benchmark.h>

#include "../common/CountingAllocator.h"

#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/gfx/ProceduralSprite.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/SdlPresentation.h"
#include "engine/widgets/Text.h"
#include "ui/OutlineScript.h"
#include "ui/VorRichText.h"

namespace {

using namespace engine;

struct Stage {
    Stage() {
        Log::SetStderrLevel(LogLevel::Error);
        Application::SetAssetsPath(MORVANTA_SOURCE_DIR "/assets");
        presentation = SdlPresentation::Create(engine, {});
        engine.SetPresentation(presentation.get());
        canvas = engine.GetScene().CreateNode("Canvas");
        canvas->AddComponent<Canvas>();
    }
    Engine engine;
    std::unique_ptr<SdlPresentation> presentation;
    Node* canvas = nullptr;
};

// About 1,000 drawn characters: 20 spans of colour, 5 of them links.
std::string RichText() {
    std::string text;
    for (int span = 0; span < 20; ++span) {
        std::string words = "Match three tiles of a kind ";
        std::string coloured = "<color=#" + std::string(span % 2 ? "1F6FD1" : "23954A") + ">coins " +
                               std::to_string(span) + "</color>";
        if (span % 4 == 0) coloured = "<a href=https://kelvra.example/help/" + std::to_string(span) + ">" + coloured + "</a>";
        text += words + coloured + " and keep the tray clear. ";
    }
    return text;
}

void BM_RichTextLayout1000Glyphs20Spans5Links(benchmark::State& state) {
    Stage stage;
    Node* node = stage.canvas->AddChild("Rich");
    node->rect.sizeDelta = {660, 1200};
    auto* rich = node->AddComponent<VorRichText>();
    rich->showTestBound = false;
    rich->MutableSettings().fontSize = 22;
    rich->SetText(RichText());
    rich->LayoutNow();  // the first layout sizes every buffer and fills the glyph atlas
    long long runs = 0, before = CountedAllocations();
    for (auto _ : state) {
        rich->SetVerticesDirty();
        rich->LayoutNow();
        benchmark::DoNotOptimize(rich->Links().data());
        ++runs;
    }
    state.counters["glyphs"] = double(rich->Layout().quads.size());
    state.counters["links"] = double(rich->Links().size());
    state.counters["allocs/layout"] = double(CountedAllocations() - before) / double(runs);
}
BENCHMARK(BM_RichTextLayout1000Glyphs20Spans5Links)->Unit(benchmark::kMicrosecond);

// The presentation benchmark's screen (300 sliced images, 50 texts), with the 50 texts
// outlined (argument 1) or plain (0), drawn once per iteration.
void BM_DrawFrame300SlicedImages50Texts(benchmark::State& state) {
    Stage stage;
    std::shared_ptr<Sprite> sprite = Sprite::Load("Image/UI/btn_green");
    if (!sprite) sprite = ProceduralSprite::RoundedRect(20);
    for (int i = 0; i < 300; ++i) {
        Node* n = stage.canvas->AddChild("image");
        n->rect.sizeDelta = {120, 70};
        n->rect.anchoredPosition = {float(i % 12) * 56 - 308, float(i / 12) * 48 - 576};
        auto* image = n->AddComponent<Image>();
        image->SetSprite(sprite);
        image->SetType(ImageType::Sliced);
    }
    for (int i = 0; i < 50; ++i) {
        Node* n = stage.canvas->AddChild("text");
        n->rect.sizeDelta = {300, 40};
        n->rect.anchoredPosition = {float(i % 2) * 340 - 170, float(i / 2) * 50 - 600};
        auto* text = n->AddComponent<Text>();
        text->SetText("Daily task " + std::to_string(i + 1) + "  +" + std::to_string(50 * i));
        text->MutableSettings().fontSize = 26;
        if (state.range(0)) n->AddComponent<OutlineScript>()->SetOutline({0.24f, 0.12f, 0.43f, 1}, 3);
    }
    stage.engine.StepFrames(3);
    Scene& scene = stage.engine.GetScene();
    Renderer& renderer = stage.presentation->GetRenderer();
    WidgetSystem& widgets = stage.presentation->Widgets();
    for (auto _ : state) widgets.Draw(scene, renderer, true);
    state.counters["batches"] = renderer.BatchesLastFrame();
    state.counters["outlined"] = double(state.range(0) ? 50 : 0);
}
BENCHMARK(BM_DrawFrame300SlicedImages50Texts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
