#pragma once
// Easing curves for tweens: the usual Linear and In/Out/InOut families of
// Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic and Bounce.
// Tweens use OutQuad unless told otherwise; sequences run their own timeline
// linearly (the items keep their own eases).

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased value of `t` in [0, 1]: 0 at 0 and 1 at 1; Back and Elastic
/// overshoot in between.
float EaseValue(Ease ease, float t);

}  // namespace engine
