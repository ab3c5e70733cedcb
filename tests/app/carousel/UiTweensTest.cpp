// The widget tween helpers: each reaches its value over its time, kill by widget stops it, and a widget
// destroyed mid-tween ends the tween without touching the freed widget.
#include "engine/anim/TweenManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// One row of the parameter table. The start function puts the property back to its from value
// before it launches the one-second tween, because the test calls it three times on the same
// widget and each run needs a change still to make. The read function reduces the widget to one
// float, so a single test body serves every helper.
struct HelperCase {
    const char* name;
    std::function<lt::Tween(lt::TweenManager&, lt::UiImage&)> start;
    std::function<float(const lt::UiImage&)> read; // the tweened quantity, as one number
    float from, to;
    bool onRect = false; // the tween's target is the rectangle rather than the image
};

class UiTweensTest : public ::testing::TestWithParam<HelperCase> {
protected:
    UiTweensTest() {
        lt::registerUiTypes(h.engine());
        lt::installUi(h.engine());
        tweens = &lt::installTweens(h.engine());
        obj = h.engine().createObject("Widget");
        img = obj->addComponent<lt::UiImage>();
        img->color = lt::Color(1, 1, 1, 1);
        img->fillAmount = 1;
    }
    // The harness owns the engine, and the three pointers below only refer to things living in it.
    // They are set in the constructor and must not outlast what they point to.
    lt::Harness h;
    lt::TweenManager* tweens = nullptr;
    lt::SceneObject* obj = nullptr;
    lt::UiImage* img = nullptr;
};

TEST_P(UiTweensTest, ReachesTheValueAndEndsWithTheWidget) {
    const HelperCase& c = GetParam();
    // Linear easing is what makes the midpoint check valid: after half of the one second the value
    // is the mean of both ends, 100 for AnchorPos and 0.6 for FillAmount.
    lt::Tween t = c.start(*tweens, *img).setEase(lt::Ease::Linear);
    h.advance(0.5);
    EXPECT_NEAR(c.read(*img), (c.from + c.to) / 2, 0.05f);
    // Together 1.05 s have passed, just over the duration, so the end value must be met exactly
    // and the handle must report the tween as over.
    h.advance(0.55);
    EXPECT_FLOAT_EQ(c.read(*img), c.to);
    EXPECT_FALSE(t.isActive());

    // Killed by the widget: stops where it is.
    lt::Tween back = c.start(*tweens, *img);
    h.step();
    // Killing goes by the identity of the target, so the lookup needs the very object the helper
    // registered: the rectangle for AnchorPos, the image for the others.
    const lt::Object* target = c.onRect ? static_cast<const lt::Object*>(img->rectTransform()) : img;
    EXPECT_TRUE(tweens->isTweening(target));
    // The result is the number of tweens killed. Exactly 1 also shows that the finished first
    // tween is no longer held under this target.
    EXPECT_EQ(tweens->kill(target), 1);
    EXPECT_FALSE(back.isActive());

    // Destroyed mid-tween: the tween ends quietly (ASan would catch a write to the freed widget).
    lt::Tween orphan = c.start(*tweens, *img);
    h.step();
    // From here on neither obj nor img may be used, so the remaining checks ask only the tween
    // handle and the manager.
    h.engine().destroy(obj);
    h.advance(1.5);
    EXPECT_FALSE(orphan.isActive());
    EXPECT_EQ(tweens->activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Helpers, UiTweensTest,
    ::testing::Values(
        HelperCase{"AnchorPos",
                   [](lt::TweenManager& m, lt::UiImage& i) {
                       i.rectTransform()->anchoredPosition = {0, 0};
                       return lt::tweenAnchorPos(m, *i.rectTransform(), {200, -100}, 1);
                   },
                   [](const lt::UiImage& i) { return i.rectTransform()->anchoredPosition.x; }, 0, 200, true},
        HelperCase{"Color",
                   [](lt::TweenManager& m, lt::UiImage& i) {
                       i.color = lt::Color(1, 1, 1, 1);
                       return lt::tweenColor(m, i, lt::Color(0, 0.5f, 1, 1), 1);
                   },
                   [](const lt::UiImage& i) { return i.color.r; }, 1, 0},
        HelperCase{"Alpha",
                   [](lt::TweenManager& m, lt::UiImage& i) {
                       // The colour channels all differ from the end alpha of 0, and red is
                       // compared exactly, so a helper that wrote the whole colour would make read
                       // return -1 and fail the midpoint check.
                       i.color = lt::Color(0.2f, 0.4f, 0.6f, 1);
                       return lt::tweenAlpha(m, i, 0, 1);
                   },
                   // -1 as soon as the colour itself moves: only the alpha may.
                   [](const lt::UiImage& i) { return i.color.r == 0.2f ? i.color.a : -1.f; }, 1, 0},
        HelperCase{"Scale",
                   [](lt::TweenManager& m, lt::UiImage& i) {
                       // The helper takes one number for a uniform scale; y is read to show that
                       // the number reaches more than the first axis.
                       i.transform().setLocalScale(lt::Vec3(1));
                       return lt::tweenScale(m, i, 3.f, 1);
                   },
                   [](const lt::UiImage& i) { return i.transform().localScale().y; }, 1, 3},
        HelperCase{"FillAmount",
                   [](lt::TweenManager& m, lt::UiImage& i) {
                       i.fillAmount = 1;
                       return lt::tweenFillAmount(m, i, 0.2f, 1);
                   },
                   [](const lt::UiImage& i) { return i.fillAmount; }, 1, 0.2f}),
    [](const ::testing::TestParamInfo<HelperCase>& info) { return std::string(info.param.name); });

// OutBack runs past its target before it settles, so a plain tween from 0.5 to 1 would push the
// fill above 1 on the way.
TEST(UiTweensFill, OvershootingEasesStayInsideZeroToOne) {
    lt::Harness h;
    lt::registerUiTypes(h.engine());
    lt::installUi(h.engine());
    lt::TweenManager& tweens = lt::installTweens(h.engine());
    auto* img = h.engine().createObject("Bar")->addComponent<lt::UiImage>();
    img->fillAmount = 0.5f;
    lt::tweenFillAmount(tweens, *img, 1, 1).setEase(lt::Ease::OutBack);
    float highest = 0;
    // The overshoot lasts only part of the tween and is gone at the end, so the highest value is
    // gathered after every single step.
    for (int i = 0; i < 70; ++i) {
        h.step();
        highest = std::max(highest, img->fillAmount);
    }
    // Equality checks both sides: the bar did reach 1, and it was never above it.
    EXPECT_FLOAT_EQ(highest, 1);
}

} // namespace
