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
    void SetTips(std::string_view text);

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
};

