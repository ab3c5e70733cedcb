// Every game course, loaded from its built package, holds exactly one grating player, which starts the
// course's grating when the scene starts, draws it before the game's cameras (which therefore clear depth
// only, leaving it as the ground) and keeps it sliding for as long as the scene runs.
#include "engine/scene/SceneCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <functional>
#include "tests/games/grating/GameGratingScenes.h"

namespace grating_test {
namespace {

const GameScene kScenes[] = {
    {"FuseCompound", "Assets/HotUpdateAsset/FusedVision/Fuse_0/FuseCompound/FuseCompound.scene"},
    {"MatchingMaster", "Assets/HotUpdateAsset/FusedVision/Fuse_0/MatchingMaster/MatchingMaster.scene"},
    {"VeruzidIzerorado", "Assets/HotUpdateAsset/Disinhibition/Disi_0/VeruzidIzerorado/VeruzidIzerorado.scene"},
    {"RiviradOvidaVura", "Assets/HotUpdateAsset/Disinhibition/Disi_0/RiviradOvidaVura/RiviradOvidaVura.scene"},
    {"VarararaDivari", "Assets/HotUpdateAsset/Disinhibition/Disi_0/VarararaDivari/VarararaDivari.scene"},
    {"DurizUved", "Assets/HotUpdateAsset/Disinhibition/Disi_0/DurizUved/DurizUved.scene"},
    {"AllCutFruitFruit", "Assets/HotUpdateAsset/Simultaneously/Simu_0/AllCutFruitFruit/AllCutFruitFruit.scene"},
    {"Vodezuzu", "Assets/HotUpdateAsset/Simultaneously/Simu_0/Vodezuzu/Vodezuzu.scene"},
    {"CompareSizes", "Assets/HotUpdateAsset/Enlightenment/Enli_0/CompareSizes/CompareSizes.scene"},
    {"ZereriAlphabet", "Assets/HotUpdateAsset/Enlightenment/Enli_0/ZereriAlphabet/ZereriAlphabet.scene"},
    {"WhackMole", "Assets/HotUpdateAsset/FineVision/Fine_0/WhackMole/WhackMole.scene"},
    {"RedeZuZid", "Assets/HotUpdateAsset/FineVision/Fine_0/RedeZuZid/RedeZuZidHome.scene"},
    {"RedeZuZid", "Assets/HotUpdateAsset/FineVision/Fine_0/RedeZuZid/RedeZuZidLevel.scene"},
    {"AfterimageSpecialTrain", "Assets/HotUpdateAsset/Afterimage/Afte_0/AfterimageSpecialTrain/AfterimageSpecialTrain.scene"},
    {"AfterimageEnhancement", "Assets/HotUpdateAsset/Afterimage/Afte_0/AfterimageEnhancement/AfterimageEnhancement.scene"},
    {"AfterimageEnhancement", "Assets/HotUpdateAsset/Afterimage/Afte_0/AfterimageEnhancement/AfterimageEnhancementVR.scene"},
    {"BallRescue", "Assets/HotUpdateAsset/Stereoscopic/Ster_0/BallRescue/BallRescue.scene"},
    {"CutFruit", "Assets/HotUpdateAsset/Stereoscopic/Ster_0/CutFruit/CutFruit.scene"},
};

class EveryGameCourse : public GameSceneWithGrating, public ::testing::WithParamInterface<GameScene> {
protected:
    EveryGameCourse() : GameSceneWithGrating(GetParam()) {}
};

TEST_P(EveryGameCourse, PlaysOneGratingBehindTheGame) {
    open();
    ASSERT_TRUE(bundle->loadText(GetParam().path)) << "the package has no such scene";
    const auto players = h.engine().findObjectsOfType<RasterManager>(true);
    ASSERT_EQ(players.size(), 1u);
    RasterManager* player = players.front();
    EXPECT_FALSE(player->IsSuperimposed);

    // Started by itself: the sliding layer shows the course grating's picture.
    lt::RectTransform* slide = slideLayer();
    ASSERT_TRUE(slide);
    EXPECT_TRUE(slide->object().activeInHierarchy());
    const lt::UiImage* picture = slide->object().getComponent<lt::UiImage>();
    ASSERT_TRUE(picture && picture->sprite);
    EXPECT_EQ(picture->sprite->name, lt::test::kTestGratingPicture);

    // Drawn first, at full opacity, by a camera below every camera of the game; none of those clears the
    // colour over it (cameras drawing into textures clear their own pictures).
    const lt::Canvas* canvas = player->object().getComponent<lt::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->sortingOrder, RasterManager::kBackSortingOrder);
    EXPECT_EQ(picture->color.a, 1.f);
    const lt::SceneCamera* gratingCamera = canvas->renderCamera();
    ASSERT_TRUE(gratingCamera) << "the grating must draw before the game's cameras, not over them";
    for (const lt::SceneCamera* cam : h.engine().findObjectsOfType<lt::SceneCamera>()) {
        if (cam == gratingCamera || cam->targetTexture) continue;
        EXPECT_GT(cam->depth, gratingCamera->depth) << cam->object().name();
        EXPECT_NE(cam->clearFlags, lt::CameraClearFlags::SolidColor) << cam->object().name() << " hides the grating";
    }
    EXPECT_EQ(lt::SceneCamera::main(h.engine()) == gratingCamera, false) << "the game's camera stays the main one";

    // Sliding left at 600 units a second, in the menu and in play alike.
    const float before = slide->offsetMin().x;
    h.advance(0.5);
    EXPECT_NEAR(slide->offsetMin().x - before, -300.f, 20.f);
}

// In play every text of the game's canvas stands on an opaque card drawn before it: none is read straight
// off the moving grating.
TEST_P(EveryGameCourse, PlayTextsStandOnACard) {
    GameStatic::IsGameMain = false; // straight into play, as "play again" starts
    open();
    h.advance(1.0);
    lt::SceneObject* canvas = find("GameCanvas");
    ASSERT_TRUE(canvas);
    struct Box {
        float x0, y0, x1, y1;
    };
    const auto boxOf = [](const lt::RectTransform& rt) {
        const auto c = rt.worldCorners();
        return Box{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
    };
    if (!active("GameCanvas/PanelGame") && active("GameCanvas/PanelMain/BtnPlay")) { // a game that opens on its menu
        const Box play = boxOf(lt::rectTransformOf(*find("GameCanvas/PanelMain/BtnPlay")));
        h.tap({(play.x0 + play.x1) / 2, (play.y0 + play.y1) / 2});
        h.advance(3.0);
    }
    if (!active("GameCanvas/PanelGame")) GTEST_SKIP() << "no play view here";
    const Box screen = boxOf(lt::rectTransformOf(*canvas));
    std::vector<Box> cards; // opaque pictures in drawing order, the screen-filling backgrounds left out
    std::function<void(lt::SceneObject&)> walk = [&](lt::SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        if (const auto* rt = o.getComponent<lt::RectTransform>()) {
            const Box b = boxOf(*rt);
            const auto* image = o.getComponent<lt::UiImage>();
            if (image && image->isActiveAndEnabled() && image->sprite && image->color.a > 0.9f &&
                (b.x1 - b.x0) * (b.y1 - b.y0) < 0.9f * (screen.x1 - screen.x0) * (screen.y1 - screen.y0))
                cards.push_back(b);
            const auto* text = o.getComponent<lt::Text>();
            if (text && text->isActiveAndEnabled() && !text->text.empty()) {
                const float x = (b.x0 + b.x1) / 2, y = (b.y0 + b.y1) / 2;
                EXPECT_TRUE(std::any_of(cards.begin(), cards.end(),
                                        [&](const Box& c) { return x > c.x0 && x < c.x1 && y > c.y0 && y < c.y1; }))
                    << "\"" << text->text << "\" (" << o.name() << ") lies on the grating";
            }
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i));
    };
    walk(*canvas);
}

INSTANTIATE_TEST_SUITE_P(, EveryGameCourse, ::testing::ValuesIn(kScenes), [](const auto& info) {
    std::string path = info.param.path;
    path = path.substr(path.rfind('/') + 1);
    return path.substr(0, path.find('.'));
});

} // namespace
} // namespace grating_test
