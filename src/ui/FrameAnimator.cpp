#include "ui/FrameAnimator.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Node.h"
#include "engine/SettingsReader.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Image.h"
#include "ui/FrameController.h"

void FrameAnimator::Configure(const nlohmann::json& settings, const engine::TemplateContext& context) {
    Component::Configure(settings, context);
    engine::SettingsReader read(settings, context, GetNode(), "FrameAnimator");
    read.Read("播放时长", playTime);
    read.Read("循环播放", loop);
    read.Read("自动播放", autoPlay);
    if (engine::Node* node = read.FindNode("img"))
        if (auto* image = node->GetComponent<engine::Image>()) img = image->SelfRef<engine::Image>();
    if (const nlohmann::json* list = read.Find("frameSprites")) {
        if (!list->is_array()) {
            read.Bad("frameSprites", "a list of sprite paths");
            return;
        }
        frameSprites.clear();
        for (const auto& path : *list) {
            // A missing picture keeps its place, so frame numbers stay those of the template.
            if (path.is_string()) frameSprites.push_back(engine::Sprite::Load(path.get<std::string>()));
            else read.Bad("frameSprites", "sprite paths");
        }
    }
}

void FrameAnimator::Awake() {
    if (!img)
        if (auto* image = GetNode().GetComponent<engine::Image>()) img = image->SelfRef<engine::Image>();
    // The frames change at the animator's own rate, which Update asks the loop for.
    if (img) img->GetNode().SetAmbient(true);
}

// The loop may rest between frames of the animation: it wakes for the next one. The
// controller steps it on fixed steps, of which a frame runs a bounded number; a rest of
// at most that many lets the next frame's steps reach the change.
void FrameAnimator::Update() {
    if (isStop || frameSprites.empty() || !FrameController::This()) return;
    const float step = engine::Time::FixedDeltaTime();
    const float left = std::max(frameIntervals - curFrameTime, 0.0f);
    engine::Engine::WakeWithin(std::min(left, step * (engine::Engine::kMostFixedSteps - 1)));
}

void FrameAnimator::Start() {
    isStop = !autoPlay;
    frameIntervals = Interval();
}

void FrameAnimator::OnEnable() {
    if (FrameController::This()) FrameController::This()->AddFrameAni(this);
}

void FrameAnimator::OnDisable() {
    if (FrameController::This()) FrameController::This()->RemoveFrameAni(this);
}

void FrameAnimator::Play() {
    if (!loop) {
        frameIndex = 0;
        curFrameTime = 0;
    }
    isStop = false;
}

void FrameAnimator::Stop() {
    isStop = true;
    frameIndex = 0;
    curFrameTime = 0;
}

void FrameAnimator::DoFrameAni(float seconds) {
    if (IsDestroyed() || isStop) return;
    curFrameTime += seconds;
    if (curFrameTime < frameIntervals) return;
    frameIntervals = Interval();
    if (frameIndex >= 0 && size_t(frameIndex) < frameSprites.size()) {
        if (img && frameSprites[size_t(frameIndex)]) img->SetSprite(frameSprites[size_t(frameIndex)]);
        shownFrame_ = frameIndex;
    }
    if (auto it = callbacks_.find(frameIndex); it != callbacks_.end() && it->second) it->second();
    ++frameIndex;
    if (size_t(frameIndex) >= frameSprites.size()) {
        if (onComplete_) onComplete_();
        if (!loop) {
            isStop = true;
            curFrameTime = 0;
        }
        frameIndex = 0;
    }
    curFrameTime = 0;
}
