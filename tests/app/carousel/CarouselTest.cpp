// The image carousel on the headless harness: automatic advance and looping in virtual time, skipped
// inactive items, both horizontal directions, indicator clicks and snapping after drags.
#include "app/account/ImageSwiper.h"
#include "app/account/TipNode.h"
#include "app/account/AccountTypes.h"
#include "engine/anim/TweenManager.h"
#include "engine/render/NullRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {

using lt::SceneObject;
using lt::Vec2;

// Items 400 x 200 with 20 between them in a view 440 wide (an item plus a gap on each side), centred on
// a 1080 x 2340 canvas at scale 1, so screen pixels are canvas units. The item at active index i is in
// view when the content's x is 440 - padding - 420 (i + 1).
constexpr float kItemW = 400, kItemH = 200, kSpace = 20, kViewW = 440;

class CarouselTest : public ::testing::Test {
protected:
    CarouselTest() {
        lt::Engine& e = h.engine();
        lt::registerUiTypes(e);
        lt::installUi(e);
        lt::installSceneRenderer(e, renderer);
        lt::installTweens(e);
        RegisterAccountTypes(e);
        canvas = e.createObject("Canvas");
        canvas->addComponent<lt::Canvas>();
        canvas->addComponent<lt::CanvasScaler>();
    }

    /// A carousel of `items` items (those in `inactive` switched off) with an indicator template.
    ImageSwiper* make(int items, SwipeDir dir = SwipeDir::RightToLeft, float padLeft = 0,
                      std::vector<int> inactive = {}) {
        lt::Engine& e = h.engine();
        SceneObject* root = e.createObject("Banner", canvas);
        lt::RectTransform& rt = lt::rectTransformOf(*root);
        rt.sizeDelta = {kViewW, kItemH};
        root->addComponent<lt::UiImage>()->color = lt::Color::white();
        scroll = root->addComponent<lt::ScrollRect>();
        scroll->vertical = false;
        scroll->inertia = false;
        scroll->movementType = lt::MovementType::Unrestricted;

        content = e.createObject("Content", root);
        lt::RectTransform& c = lt::rectTransformOf(*content);
        c.anchorMin = c.anchorMax = c.pivot = {0, 1};
        c.sizeDelta = {padLeft + float(items) * (kItemW + kSpace) - kSpace, kItemH};
        auto* row = content->addComponent<lt::HorizontalLayoutGroup>();
        row->spacing = kSpace;
        row->padding.left = padLeft;
        scroll->content = lt::Handle<lt::RectTransform>(&c);
        for (int i = 0; i < items; ++i) {
            SceneObject* item = e.createObject("Item" + std::to_string(i), content);
            lt::rectTransformOf(*item).sizeDelta = {kItemW, kItemH};
            item->addComponent<lt::UiImage>();
            if (std::find(inactive.begin(), inactive.end(), i) != inactive.end()) item->setActive(false);
            this->items.push_back(item);
        }

        SceneObject* tips = e.createObject("Tips", canvas);
        lt::rectTransformOf(*tips).anchoredPosition = {0, -200};
        SceneObject* tip = e.createObject("Tip", tips);
        auto* node = tip->addComponent<TipNode>();
        SceneObject* sel = e.createObject("Sel", tip);
        SceneObject* unsel = e.createObject("Unsel", tip);
        node->selImg = lt::Handle<lt::Graphic>(sel->addComponent<lt::UiImage>());
        node->unselImg = lt::Handle<lt::Graphic>(unsel->addComponent<lt::UiImage>());

        auto* s = root->addComponent<ImageSwiper>();
        s->swipeDir = dir;
        s->swipeDura = 2;
        s->swipeTime = 0.5f;
        s->tipMod = lt::Handle<TipNode>(node);
        swiper = s;
        h.step();
        return s;
    }

    float contentX() const { return lt::rectTransformOf(*content).anchoredPosition.x; }
    static float targetX(int activeIndex, float padLeft = 0) {
        return kViewW - padLeft - (kSpace + kItemW) * float(activeIndex + 1);
    }
    /// The item whose laid-out rectangle covers the middle of the view, or nullptr.
    SceneObject* shown() {
        const lt::Vec3 mid = swiper->transform().position();
        for (SceneObject* it : items) {
            if (!it->activeSelf()) continue;
            const auto corners = lt::rectTransformOf(*it).worldCorners();
            if (mid.x >= corners[0].x && mid.x <= corners[2].x) return it;
        }
        return nullptr;
    }
    std::vector<SceneObject*> order() const {
        std::vector<SceneObject*> out;
        for (std::size_t i = 0; i < content->childCount(); ++i) out.push_back(content->child(i));
        return out;
    }
    TipNode* tip(int i) const { return swiper->tipList.at(std::size_t(i)).get(); }
    static bool selected(const TipNode* t) {
        return t->selImg->object().activeSelf() && !t->unselImg->object().activeSelf() &&
               t->selImg->transform().localScale() == lt::Vec3(1);
    }
    /// The screen point at a canvas position measured from the canvas centre.
    static Vec2 at(Vec2 fromCentre) { return Vec2(540, 1170) + fromCentre; }

    lt::NullRenderer renderer{{1080, 2340}}; // the harness's screen; outlives the engine that draws with it
    lt::Harness h;
    SceneObject* canvas = nullptr;
    SceneObject* content = nullptr;
    lt::ScrollRect* scroll = nullptr;
    ImageSwiper* swiper = nullptr;
    std::vector<SceneObject*> items;
};

TEST_F(CarouselTest, AdvancesEverySwipeDuraSlidesOverSwipeTimeAndLoops) {
    make(3);
    h.advance(0.6);
    EXPECT_FLOAT_EQ(contentX(), targetX(0));
    EXPECT_EQ(shown(), items[0]);
    EXPECT_FALSE(scroll->enabled()); // no free scrolling while the pointer is away
    ASSERT_EQ(swiper->tipList.size(), 3u);
    EXPECT_TRUE(selected(tip(0)));
    EXPECT_FALSE(selected(tip(1)));
    EXPECT_FALSE(tip(1)->selImg->object().activeSelf());

    h.advance(1.3); // 1.9 s after start: still waiting
    EXPECT_FLOAT_EQ(contentX(), targetX(0));
    h.advance(0.35); // mid-slide
    EXPECT_LT(contentX(), targetX(0));
    EXPECT_GT(contentX(), targetX(1));
    const float midScale = tip(1)->selImg->transform().localScale().x;
    EXPECT_GT(midScale, 0.f);
    EXPECT_LT(midScale, 1.f);
    h.advance(0.35);
    EXPECT_FLOAT_EQ(contentX(), targetX(1));
    EXPECT_EQ(shown(), items[1]);
    EXPECT_TRUE(selected(tip(1)));
    EXPECT_FALSE(selected(tip(0)));
    EXPECT_FALSE(tip(0)->selImg->object().activeSelf()); // hidden once shrunk away

    h.advance(2); // to the last item
    EXPECT_EQ(shown(), items[2]);
    // Past the end: the first item moves behind the last and the content shifts back by one item in the
    // same frame, so the current item stays where it was; then the slide goes on to the moved item.
    const auto before = order();
    for (int i = 0; i < 120 && order() == before; ++i) h.step();
    EXPECT_EQ(order(), (std::vector<SceneObject*>{items[1], items[2], items[0]}));
    EXPECT_EQ(shown(), items[2]);
    h.advance(0.6);
    EXPECT_EQ(shown(), items[0]);
    EXPECT_FLOAT_EQ(contentX(), targetX(2));
    EXPECT_TRUE(selected(tip(0)));
}

TEST_F(CarouselTest, OneItemNeverMoves) {
    make(1);
    h.advance(0.6);
    const float x = contentX();
    h.advance(12);
    EXPECT_FLOAT_EQ(contentX(), x);
    EXPECT_EQ(swiper->nowCenterNode.get(), items[0]);
    EXPECT_FALSE(h.engine().service<lt::TweenManager>()->isTweening(&lt::rectTransformOf(*content)));
}

TEST_F(CarouselTest, InactiveChildrenAreSkippedEverywhere) {
    make(4, SwipeDir::RightToLeft, 0, {1});
    h.advance(0.6);
    ASSERT_EQ(swiper->tipList.size(), 4u);
    EXPECT_FALSE(tip(1)->object().activeSelf());
    EXPECT_TRUE(tip(2)->object().activeSelf());
    EXPECT_EQ(swiper->getNodeActiveIndex(items[2]), 1);
    EXPECT_EQ(swiper->getNodeActiveIndex(items[1]), -1);
    EXPECT_EQ(swiper->getActiveChild(content, 2), items[3]);

    h.advance(2); // the advance goes past the inactive item
    EXPECT_EQ(swiper->nowCenterNode.get(), items[2]);
    EXPECT_FLOAT_EQ(contentX(), targetX(1));
    EXPECT_EQ(shown(), items[2]);

    // Snapping counts active items only: active index 2 is the fourth child.
    lt::rectTransformOf(*content).anchoredPosition.x = targetX(2) + 30;
    lt::PointerEventData e;
    swiper->OnEndDrag(e);
    EXPECT_EQ(swiper->nowCenterNode.get(), items[3]);
}

TEST_F(CarouselTest, LeftToRightStartsAtTheLastItemAndGoesBackwards) {
    make(3, SwipeDir::LeftToRight);
    h.advance(0.6);
    EXPECT_EQ(swiper->nowCenterNode.get(), items[2]);
    EXPECT_FLOAT_EQ(contentX(), targetX(2));
    std::vector<SceneObject*> seen;
    for (int i = 0; i < 5; ++i) {
        h.advance(2);
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<SceneObject*>{items[1], items[0], items[2], items[1], items[0]}));
}

TEST_F(CarouselTest, IndicatorClickRestoresTheItemOrderBeforeMoving) {
    make(3);
    h.advance(0.6 + 3 * 2); // three advances: the third looped
    ASSERT_NE(order(), (std::vector<SceneObject*>{items[0], items[1], items[2]}));
    tip(1)->Click();
    EXPECT_EQ(order(), (std::vector<SceneObject*>{items[0], items[1], items[2]}));
    h.advance(0.6);
    EXPECT_FLOAT_EQ(contentX(), targetX(1));
    EXPECT_EQ(shown(), items[1]);
    EXPECT_TRUE(selected(tip(1)));
    EXPECT_FALSE(selected(tip(0)));
}

TEST_F(CarouselTest, PointerOverHoldsTheAdvanceUntilItLeaves) {
    make(3);
    h.advance(0.6);
    h.pointerMove(at({0, 0})); // the mouse enters: the scroll view may take drags, the advance waits
    h.advance(5);
    EXPECT_TRUE(scroll->enabled());
    EXPECT_EQ(shown(), items[0]);
    h.pointerMove(at({0, 600}));
    h.advance(1.9);
    EXPECT_FALSE(scroll->enabled());
    EXPECT_EQ(shown(), items[0]);
    h.advance(0.7);
    EXPECT_EQ(shown(), items[1]);
}

TEST_F(CarouselTest, DragSnapsToTheNearerItemAndResumesTheAdvance) {
    make(3);
    h.advance(0.6);
    // 300 to the left is past the middle between items 0 and 1 (210 away): item 1 is nearer.
    h.pointerMove(at({150, 0}));
    h.step();
    h.drag(at({150, 0}), at({-150, 0}), 0.3);
    h.step();
    EXPECT_EQ(swiper->nowCenterNode.get(), items[1]);
    h.advance(0.6);
    EXPECT_FLOAT_EQ(contentX(), targetX(1));
    EXPECT_TRUE(selected(tip(1)));
    // A short drag (less than half an item) goes back to where it was.
    h.drag(at({0, 0}), at({-150, 0}), 0.3);
    h.advance(0.6);
    EXPECT_FLOAT_EQ(contentX(), targetX(1));
    // The next advance comes swipeDura after the drag ended, though the mouse is still over it.
    h.advance(0.8);
    EXPECT_EQ(shown(), items[1]);
    h.advance(1.2);
    EXPECT_EQ(shown(), items[2]);
}

TEST_F(CarouselTest, SnapRoundsExactHalvesToEven) {
    // With left padding, so a wrong sign on the padding lands on the wrong item.
    constexpr float pad = 30;
    make(4, SwipeDir::RightToLeft, pad);
    struct Case {
        float x;
        int item; // -1: nothing found
    };
    // a = (view - x - padding) / (item + space); the item is active index round(|a|) - 1.
    const Case cases[] = {
        {kViewW - pad - 420 * 1.5f, 1}, // a = 1.5 -> 2
        {kViewW - pad - 420 * 2.5f, 1}, // a = 2.5 -> 2
        {kViewW - pad - 420 * 3.5f, 3}, // a = 3.5 -> 4
        {kViewW - pad - 420 * 2.6f, 2},
        {kViewW - pad - 420 * 1.0f, 0}, // exactly item 0
        {kViewW - pad - 420 * 0.4f, -1}, // before the first item
        {kViewW - pad - 420 * 9.0f, -1}, // beyond the last
    };
    h.advance(0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        lt::logger().clearHistory();
        lt::rectTransformOf(*content).anchoredPosition.x = c.x;
        SceneObject* found = swiper->getNowCenterTran();
        EXPECT_EQ(found, c.item < 0 ? nullptr : items[std::size_t(c.item)]);
        EXPECT_EQ(h.logContains(ImageSwiper::kCenterFailed), c.item < 0);
    }
}

TEST_F(CarouselTest, DisablingStopsTheScheduleAndEnablingRestartsIt) {
    make(3);
    h.advance(1);
    swiper->setEnabled(false);
    h.advance(6);
    EXPECT_EQ(shown(), items[0]);
    swiper->setEnabled(true);
    h.advance(1.9);
    EXPECT_EQ(shown(), items[0]);
    h.advance(0.7);
    EXPECT_EQ(shown(), items[1]);
}

} // namespace

TEST_F(CarouselTest, DragPastEitherEndSnapsBackToTheEndItem) {
    make(3);
    h.advance(0.6);
    struct Case {
        float x;  // where the drag leaves the content
        int item; // the item it snaps back to
    };
    const Case cases[] = {
        {targetX(2) - 420 * 4.f, 2}, // far past the last item
        {targetX(0) + 420 * 0.6f, 0}, // before the first (where no item is found)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        lt::rectTransformOf(*content).anchoredPosition.x = c.x;
        lt::PointerEventData e;
        swiper->OnEndDrag(e);
        EXPECT_EQ(swiper->nowCenterNode.get(), items[std::size_t(c.item)]);
        h.advance(0.6); // the snap's slide, well before the next advance
        EXPECT_FLOAT_EQ(contentX(), targetX(c.item));
        EXPECT_EQ(shown(), items[std::size_t(c.item)]);
    }
}
