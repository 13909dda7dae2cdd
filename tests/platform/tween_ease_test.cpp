/*
 * Checks the easing curves as plain functions of time, with no engine. One test holds the ends and
 * middles, one compares the in and out halves of a family, and one pins single values, so a wrong
 * formula that keeps its ends and symmetry is still caught.
 */
#include <cmath>
#include <utility>

#include <gtest/gtest.h>

#include "platform/tween/ease.h"

namespace {

using engine::Ease;
using engine::EaseValue;

// Written out by hand: a new curve is checked at its ends only once it is added here.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,   Ease::InOutCubic,
    Ease::InQuart,   Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,    Ease::OutQuint,
    Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,      Ease::InOutExpo,  Ease::InCirc,
    Ease::OutCirc,   Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,    Ease::InOutBack,
    Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndIsHalfWayAtTheMiddleOfInOut) {
    for (Ease ease : kAll) {
        SCOPED_TRACE(int(ease));
        // Exact on purpose. The bare power 2^(10t - 10) gives about 0.001 at 0, so the exponential
        // curves need their ends handled apart.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);  // clamped outside the tween
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    }
    for (Ease ease : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart,
                      Ease::InOutQuint, Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack,
                      Ease::InOutElastic, Ease::InOutBounce}) {
        EXPECT_NEAR(EaseValue(ease, 0.5f), 0.5f, 1e-5f) << int(ease);
    }
}

TEST(EaseTest, OutIsTheMirrorOfIn) {
    const std::pair<Ease, Ease> families[] = {
        {Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
        {Ease::InCubic, Ease::OutCubic},     {Ease::InQuart, Ease::OutQuart},
        {Ease::InQuint, Ease::OutQuint},     {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},       {Ease::InBack, Ease::OutBack},
        {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce},
    };
    for (const auto& [in, out] : families) {
        // Ten samples, 0.05 to 0.95. For quad at 0.25 both sides give 1 - 0.75² = 0.4375.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            EXPECT_NEAR(EaseValue(out, t), 1.0f - EaseValue(in, 1.0f - t), 1e-5f) << int(in) << " t=" << t;
        }
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        const char* name;
        Ease ease;
        float t;
        float expected;
    };
    // Worked at 0.5: in expo is 2^-5 = 0.03125, and in back is 2.70158 / 8 - 1.70158 / 4 =
    // -0.0876975, with out back its mirror. In out cubic at 0.25 is 4 · 0.25³ = 0.0625.
    const Case cases[] = {
        {"linear", Ease::Linear, 0.3f, 0.3f},
        {"in quad", Ease::InQuad, 0.5f, 0.25f},
        {"out quad", Ease::OutQuad, 0.5f, 0.75f},
        {"in cubic", Ease::InCubic, 0.5f, 0.125f},
        {"in sine", Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
        {"in expo", Ease::InExpo, 0.5f, 0.03125f},
        {"in back undershoots", Ease::InBack, 0.5f, -0.0876975f},
        {"out back overshoots", Ease::OutBack, 0.5f, 1.0876975f},
        {"out bounce", Ease::OutBounce, 0.5f, 0.765625f},
        {"in out cubic", Ease::InOutCubic, 0.25f, 0.0625f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << c.name;
}

}  // namespace
