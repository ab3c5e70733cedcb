#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>
#include <limits>

using namespace lt;

namespace {

// Cubic Hermite through (t0, v0) and (t1, v1) with slopes m0 and m1, written from the basis functions.
double hermite(double t0, double v0, double m0, double t1, double v1, double m1, double t) {
    const double h = t1 - t0, s = (t - t0) / h;
    return (2 * s * s * s - 3 * s * s + 1) * v0 + (s * s * s - 2 * s * s + s) * h * m0 +
           (-2 * s * s * s + 3 * s * s) * v1 + (s * s * s - s * s) * h * m1;
}

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsWithTheirTangents) {
    // Three keys, unsorted on purpose; the middle one has different in and out slopes.
    AnimationCurve c({{2, 1, -1, 0}, {0, 0, 0, 3}, {1, 2, 0.5f, -2}});
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c.keys()[1].time, 1);
    struct {
        float t;
        double expected;
    } cases[] = {
        {0, 0}, {0.25f, hermite(0, 0, 3, 1, 2, 0.5, 0.25)}, {0.5f, hermite(0, 0, 3, 1, 2, 0.5, 0.5)},
        {1, 2}, {1.3f, hermite(1, 2, -2, 2, 1, -1, 1.3)},   {1.9f, hermite(1, 2, -2, 2, 1, -1, 1.9)},
        {2, 1},
    };
    for (auto& k : cases)
        EXPECT_NEAR(c.evaluate(k.t), k.expected, 1e-5) << "t=" << k.t;

    // Flat tangents give the smooth step; linear tangents give a straight line.
    auto smooth = AnimationCurve::easeInOut(0, 0, 1, 1);
    EXPECT_NEAR(smooth.evaluate(0.25f), 3 * 0.0625 - 2 * 0.015625, 1e-6);
    auto line = AnimationCurve::linear(1, 10, 3, 20);
    EXPECT_NEAR(line.evaluate(1.5f), 12.5, 1e-5);
}

TEST(AnimationCurveTest, WrapModesOutsideTheKeys) {
    struct {
        CurveWrap wrap;
        float t;
        float expected;
    } cases[] = {
        {CurveWrap::Clamp, -1, 0},         {CurveWrap::Clamp, 5, 2},
        {CurveWrap::Loop, 2.5f, 0.5f},     {CurveWrap::Loop, -0.5f, 1.5f},
        {CurveWrap::Loop, 4, 2},           {CurveWrap::PingPong, 2.5f, 1.5f},
        {CurveWrap::PingPong, 4.5f, 0.5f}, {CurveWrap::PingPong, -0.5f, 0.5f},
    };
    for (auto& k : cases) {
        auto c = AnimationCurve::linear(0, 0, 2, 2);
        c.preWrap = c.postWrap = k.wrap;
        EXPECT_NEAR(c.evaluate(k.t), k.expected, 1e-5) << int(k.wrap) << " t=" << k.t;
    }
}

TEST(AnimationCurveTest, SteppedSegmentsAndDegenerateCurves) {
    AnimationCurve stepped({{0, 1}, {1, 5}, {2, 9}});
    stepped.setSteppedTangents();
    EXPECT_EQ(stepped.evaluate(0.99f), 1);
    EXPECT_EQ(stepped.evaluate(1.f), 5);
    EXPECT_EQ(stepped.evaluate(1.5f), 5);

    // Only one side of a segment stepped still holds the left value.
    AnimationCurve half({{0, 1, 0, std::numeric_limits<float>::infinity()}, {1, 3, 0, 0}});
    EXPECT_EQ(half.evaluate(0.5f), 1);

    EXPECT_EQ(AnimationCurve().evaluate(3), 0);
    EXPECT_EQ(AnimationCurve::constant(4).evaluate(-10), 4);
    AnimationCurve replaced;
    replaced.addKey(1, 1);
    replaced.addKey(1, 7); // same time: replaces
    EXPECT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced.evaluate(0), 7);
}

} // namespace
