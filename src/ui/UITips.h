#pragma once
// The tip toast: a short text on a dark plate that floats up and fades out, then hides
// itself. A new tip cuts the running one and starts over.

#include <string_view>

#include "engine/Component.h"
#include "engine/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UITips : public engine::Component {
public:
    // `baseY`: where the plate starts, in the tips' own space (0: the middle), so that a
    // tip over a pop-up clears its panel.
    void SetTips(std::string_view text, float baseY = 0);
    static constexpr float PlateHalfHeight = 44;

    static constexpr float RiseHeight = 50, RiseTime = 2, FadeDelay = 1, FadeTime = 1;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void Reset();

    engine::Image* tipBg = nullptr;
    engine::Text* txtTips = nullptr;
    engine::Tween rise, bgFade, textFade;
    float baseY_ = 0;
};

