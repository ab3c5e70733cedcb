#pragma once
// Easing functions: maps of the normalised time 0..1 of a tween onto its progress. Every ease returns 0
// at 0 and 1 at 1; the Back and Elastic families overshoot in between.
#include <optional>
#include <string_view>

namespace lt {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The ease a tween gets when none is set.
constexpr Ease kDefaultEase = Ease::OutQuad;

/// Progress of `ease` at normalised time `t` (clamped to 0..1).
float evaluateEase(Ease ease, float t);

/// The ease named `name` ("Linear", "OutBack", ...), or nullopt for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);

} // namespace lt
