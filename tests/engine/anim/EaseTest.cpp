/*
 * Checks the easing functions against reference formulas, then checks their end points, input
 * clamping and name lookup. One table ties each listed ease to its name and formula and feeds both
 * the formula test and the name test. The end point test walks the enum itself, so it also reaches
 * eases that have no table entry.
 */
#include "engine/anim/Ease.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

using namespace lt;

namespace {

constexpr double kPi = std::numbers::pi;

// Reference forms written independently of the implementation, in their classic textbook shapes.
struct EaseCase {
    Ease ease;
    const char* name;
    std::function<double(double)> f;
};

// Four parabolas that meet at height 1, since 7.5625 is 2.75 squared. For t = 0.5 the second arc
// applies: u = -0.04545 gives 0.015625, plus 0.75 makes 0.765625.
double outBounceRef(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    auto arc = [](double u, double height) { return 7.5625 * u * u + height; };
    if (t < 2 / 2.75) return arc(t - 1.5 / 2.75, 0.75);
    if (t < 2.5 / 2.75) return arc(t - 2.25 / 2.75, 0.9375);
    return arc(t - 2.625 / 2.75, 0.984375);
}

// Formulas work in double, so the 1e-5 tolerance is left to the float implementation. InOutBounce
// has no entry and is looked up by name separately.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", [](double t) { return t; }},
    {Ease::InQuad, "InQuad", [](double t) { return t * t; }},
    {Ease::OutQuad, "OutQuad", [](double t) { return t * (2 - t); }},
    {Ease::InOutQuad, "InOutQuad", [](double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }},
    {Ease::InSine, "InSine", [](double t) { return -std::cos(t * kPi / 2) + 1; }},
    {Ease::OutSine, "OutSine", [](double t) { return std::sin(t * kPi / 2); }},
    {Ease::InOutSine, "InOutSine", [](double t) { return -0.5 * (std::cos(kPi * t) - 1); }},
    {Ease::InCubic, "InCubic", [](double t) { return t * t * t; }},
    {Ease::OutCubic, "OutCubic", [](double t) { return (t - 1) * (t - 1) * (t - 1) + 1; }},
    {Ease::InOutCubic, "InOutCubic",
     [](double t) { return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }},
    {Ease::InBack, "InBack", [](double t) { return t * t * ((1.70158 + 1) * t - 1.70158); }},
    {Ease::OutBack, "OutBack",
     [](double t) {
         // u runs from -1 to 0, which turns the InBack shape around so that the overshoot comes
         // near the end.
         const double u = t - 1;
         return u * u * ((1.70158 + 1) * u + 1.70158) + 1;
     }},
    {Ease::InOutBack, "InOutBack",
     [](double t) {
         // The doubled t splits the curve into two halves; at t = 0.5 the second one starts with t
         // = -1 and gives 0.5.
         const double s = 1.70158 * 1.525;
         t *= 2;
         if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
         t -= 2;
         return 0.5 * (t * t * ((s + 1) * t + s) + 2);
     }},
    {Ease::InElastic, "InElastic",
     [](double t) {
         // The quarter-period shift s makes the sine -1 at the end, so the result there is exactly
         // 1. At the start the formula leaves about -0.0005.
         const double p = 0.3, s = p / 4;
         t -= 1;
         return -(std::pow(2, 10 * t) * std::sin((t - s) * 2 * kPi / p));
     }},
    {Ease::OutElastic, "OutElastic",
     [](double t) {
         const double p = 0.3, s = p / 4;
         return std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
     }},
    {Ease::InOutElastic, "InOutElastic",
     [](double t) {
         // Both halves reach 0.5 in the middle, where the sine is -1.
         const double p = 0.45, s = p / 4;
         t = t * 2 - 1;
         if (t < 0) return -0.5 * std::pow(2, 10 * t) * std::sin((t - s) * 2 * kPi / p);
         return 0.5 * std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
     }},
    {Ease::OutBounce, "OutBounce", outBounceRef},
    {Ease::InOutExpo, "InOutExpo",
     [](double t) { return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2; }},
};

TEST(EaseTest, MatchesReferenceFormulasInsideTheRange) {
    for (const auto& c : kCases) {
        // The ends are left out because some formulas miss them slightly: InOutExpo gives 0.00049
        // at 0, while the next test demands 0 within 1e-6.
        for (double t : {0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9}) {
            EXPECT_NEAR(evaluateEase(c.ease, float(t)), c.f(t), 1e-5) << c.name << " at " << t;
        }
    }
}

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsItsInput) {
    // Relies on the enum values being contiguous from Linear to InOutBounce; an ease placed
    // outside that span would not be visited.
    for (int i = int(Ease::Linear); i <= int(Ease::InOutBounce); ++i) {
        const Ease e = Ease(i);
        EXPECT_NEAR(evaluateEase(e, 0), 0, 1e-6) << i;
        EXPECT_NEAR(evaluateEase(e, 1), 1, 1e-6) << i;
        EXPECT_FLOAT_EQ(evaluateEase(e, -2), evaluateEase(e, 0)) << i;
        EXPECT_FLOAT_EQ(evaluateEase(e, 3), evaluateEase(e, 1)) << i;
    }
    // Back overshoots on the far side of its target.
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.7f), 1.f);
    // InBack at 0.2 is 0.04 * (0.5403 - 1.7016), about -0.046.
    EXPECT_LT(evaluateEase(Ease::InBack, 0.2f), 0.f);
}

TEST(EaseTest, NamesRoundTrip) {
    for (const auto& c : kCases)
        EXPECT_EQ(easeFromName(c.name), c.ease) << c.name;
    EXPECT_EQ(easeFromName("InOutBounce"), Ease::InOutBounce);
    // Lookup is case-sensitive, and an unknown name gives no value instead of a default ease.
    EXPECT_FALSE(easeFromName("outquad").has_value());
    EXPECT_FALSE(easeFromName("").has_value());
}

} // namespace
