// The built-in widget gallery document loads by name with the interface pictures, and its carousel and
// indicators work through the document's own bindings.
#include "app/account/ImageSwiper.h"
#include "app/account/TipNode.h"
#include "app/account/AccountTypes.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/SceneDocument.h"
#include "engine/render/NullRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/FolderAssetResolver.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

class GalleryTest : public ::testing::Test {
protected:
    GalleryTest() {
        lt::Engine& e = h.engine();
        lt::registerUiTypes(e);
        lt::installUi(e);
        lt::installSceneRenderer(e, renderer);
        lt::installTweens(e);
        RegisterAccountTypes(e);
        e.addSceneSource(std::make_shared<lt::DocumentSceneSource>(
            lt::test::sourceDir() + "/content/resources/Scenes",
            std::make_shared<lt::FolderAssetResolver>(lt::test::binDir() + "/Resources/UI")));
    }
    template <class T> T* at(const std::string& path) {
        lt::SceneObject* o = h.engine().find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    /// The screen point at the middle of an object's laid-out rectangle (overlay canvas: world = pixels).
    static lt::Vec2 middle(lt::SceneObject& o) {
        const auto c = lt::rectTransformOf(o).worldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    lt::NullRenderer renderer{{1080, 2340}}; // the harness's screen
    lt::Harness h;
};

TEST_F(GalleryTest, LoadsByNameAndItsIndicatorsDriveTheCarousel) {
    ASSERT_TRUE(h.engine().loadSceneNow("Gallery"));
    h.step(2);
    // Pictures come from the resolver with their nine-slice borders.
    auto* primary = at<lt::UiImage>("Canvas/Primary");
    ASSERT_TRUE(primary && primary->sprite);
    EXPECT_GT(primary->sprite->border.x, 0.f);
    EXPECT_EQ(at<lt::InputField>("Canvas/Password")->displayText(), "********");

    auto* swiper = at<ImageSwiper>("Canvas/Banner");
    ASSERT_TRUE(swiper);
    ASSERT_EQ(swiper->tipList.size(), 3u);
    for (const auto& tip : swiper->tipList) EXPECT_TRUE(tip->object().activeInHierarchy());
    lt::SceneObject* item2 = h.engine().find("Canvas/Banner/Content/Item2");
    ASSERT_TRUE(item2);
    // The copied indicators' buttons call their own TipNode: a tap on the third goes to the third item.
    h.tap(middle(swiper->tipList[2]->object()));
    h.step();
    EXPECT_EQ(swiper->nowCenterNode.get(), item2);
    h.advance(0.6);
    const lt::Vec2 banner = middle(swiper->object());
    EXPECT_NEAR(middle(*item2).x, banner.x, 0.5f);
    EXPECT_TRUE(swiper->tipList[2]->selImg->object().activeSelf());
    EXPECT_FALSE(swiper->tipList[0]->selImg->object().activeSelf());
}

} // namespace
