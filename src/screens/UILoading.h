#pragma once
// The loading screen, present from the start: its bar fills over 5 s, then it opens the
// home screen and the balances overlay (and, on the very first start, the notice) and
// destroys itself.

#include "engine/Component.h"

namespace engine {
class Slider;
}

class UILoading : public engine::Component {
public:
    static constexpr float LoadingTime = 5;

    void FinishLoading();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Slider* Progress = nullptr;
};

