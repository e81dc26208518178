#pragma once
// A headless engine with the SDL presentation drawing offscreen at 720x1280, the
// widget components registered and the silent sound device recording.

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "../../LogCapture.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/SdlPresentation.h"
#include "engine/widgets/WidgetComponents.h"

namespace engine::test {

class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetAssetsPath(MORVANTA_SOURCE_DIR "/assets");
        RegisterWidgetComponents();
        engine_ = std::make_unique<Engine>();
        presentation_ = SdlPresentation::Create(*engine_, {});
        ASSERT_TRUE(presentation_);
        engine_->SetPresentation(presentation_.get());
    }
    void TearDown() override {
        // Nodes first (their widgets reach the presentation), then the presentation,
        // which unhooks itself from the engine, then the engine.
        engine_->Shutdown();
        presentation_.reset();
        engine_.reset();
    }

    Scene& GetScene() { return engine_->GetScene(); }
    EventSystem& Events() { return presentation_->Events(); }
    WidgetSystem& Widgets() { return presentation_->Widgets(); }
    void Step(int frames = 1) { engine_->StepFrames(frames); }

    // A top-level canvas (720x1280, centred) and a child placed by its centre in canvas
    // coordinates (origin at the canvas centre, y up).
    Node* MakeCanvas(const char* name = "Canvas") {
        Node* n = GetScene().CreateNode(name);
        n->AddComponent<Canvas>();
        return n;
    }
    static Node* Child(Node* parent, const char* name, Vec2 centre, Vec2 size) {
        Node* n = parent->AddChild(name);
        n->rect.sizeDelta = size;
        n->rect.anchoredPosition = centre;
        return n;
    }
    // Canvas coordinates to screen pixels at scale 1 (720x1280 offscreen).
    static Vec2 Screen(Vec2 canvas) { return {canvas.x + 360, canvas.y + 640}; }

    testsupport::ConsoleLevel console_{std::getenv("MORVANTA_TEST_LOG") ? LogLevel::Info : LogLevel::Error};
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SdlPresentation> presentation_;
};

}  // namespace engine::test
