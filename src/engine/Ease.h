#pragma once
// Eases: pure functions from t in [0, 1] to the eased fraction, all in one table.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Unset,  // the project default (Tween::DefaultEase)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

float Evaluate(Ease ease, float t);
std::string_view ToString(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);  // "OutBack"; names as in the enum

}  // namespace engine
