#pragma once
// Sprite-sequence animation of an image: the frames of the list one after another,
// spread evenly over the play time, optionally looping, with callbacks on chosen frames
// and after the last. The scene's FrameController steps it on each fixed-rate step.
//
// Template settings: "frameSprites" (sprite paths), "播放时长" (play time, seconds),
// "循环播放" (loop), "自动播放" (auto play), "img" (the image's node; default this one).

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Sprite;
}

class FrameAnimator : public engine::Component {
public:
    using Callback = std::function<void()>;

    std::vector<std::shared_ptr<engine::Sprite>> frameSprites;
    float playTime = 1;  // 播放时长
    bool loop = false;   // 循环播放
    bool autoPlay = false;  // 自动播放
    engine::Ref<engine::Image> img;
    float frameIntervals = 1;
    int frameIndex = 0;
    float curFrameTime = 0;
    bool isStop = true;

    void Play();
    void Pause() { isStop = true; }
    void Stop();
    void OnComplete(Callback callback) { onComplete_ = std::move(callback); }
    void SetFrameEvent(int index, Callback callback) { callbacks_[index] = std::move(callback); }
    // One step of `seconds` (the controller's fixed step).
    void DoFrameAni(float seconds);
    // The frame shown last (-1 before the first), for tests and scripts.
    int ShownFrame() const { return shownFrame_; }

    void Configure(const nlohmann::json& settings, const engine::TemplateContext& context) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Interval() const {
        return frameSprites.empty() ? std::numeric_limits<float>::infinity() : playTime / float(frameSprites.size());
    }

    Callback onComplete_;
    std::map<int, Callback> callbacks_;
    int shownFrame_ = -1;
};
