// The GIF player on the engine's virtual clock: which frame shows on each displayed frame for the speed
// rules (forwards, faster, backwards, paused, zero delays, one frame), a Gif replaced while playing,
// resuming on enable and the renderer it prefers.
#include "app/gif/GifPlayer.h"
#include "engine/testing/Harness.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

namespace {

GifPtr MakeGif(const std::string& name, std::vector<int> delays) {
    auto g = std::make_shared<Gif>();
    g->name = name;
    for (std::size_t i = 0; i < delays.size(); ++i) {
        auto s = lt::Sprite::fromTexture(std::make_shared<lt::Texture>(lt::Image(1, 1)), 100.f, {0, 0});
        s->name = name + "_" + std::to_string(i);
        g->Frames.push_back({delays[i], s});
    }
    return g;
}

constexpr lt::Nanos kStep = 30'000'000; // 30 ms per displayed frame: never on a delay boundary below

struct GifPlayerTest : ::testing::Test {
    lt::Harness h;
    lt::UiImage* image = nullptr;
    GifPlayer* player = nullptr;

    void SetUp() override {
        lt::SceneObject* o = h.engine().createObject("Gif");
        image = o->addComponent<lt::UiImage>();
        player = o->addComponent<GifPlayer>();
    }
    /// The frame index shown after each of `frames` displayed frames ("-" while nothing is shown).
    std::string Play(int frames) {
        std::string shown;
        for (int i = 0; i < frames; ++i) {
            h.engine().runFrame(kStep);
            const std::string& name = image->sprite ? image->sprite->name : std::string("-");
            shown += name.substr(name.rfind('_') + 1);
        }
        return shown;
    }
};

} // namespace

TEST_F(GifPlayerTest, SpeedRulesDecideWhichFrameShows) {
    struct Case {
        const char* name;
        std::vector<int> delays;
        float speed;
        std::string expected; // one digit per displayed frame
    } cases[] = {
        {"forwards: 100 ms frames change after the 4th 30 ms frame", {100, 100, 100}, 1.f, "0000111122220000"},
        {"double speed halves the delay", {100, 100, 100}, 2.f, "0011220011220011"},
        {"backwards wraps from the first to the last", {100, 100, 100}, -1.f, "0000222211110000"},
        {"backwards at double speed", {100, 100, 100}, -2.f, "0022110022110022"},
        {"each frame keeps its own delay", {40, 100}, 1.f, "0011110011110011"},
        {"zero delays advance one frame per displayed frame", {0, 0, 0}, 1.f, "0120120120120120"},
        {"a single frame never changes", {0}, 1.f, "0000000000000000"},
        {"below 0.001 nothing plays", {100, 100, 100}, 0.0009f, "----------------"},
        {"nor backwards", {100, 100, 100}, -0.0009f, "----------------"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp(); // a fresh object per case
        player->SpeedMultiplier = c.speed;
        player->Gif = MakeGif("g", c.delays);
        EXPECT_EQ(Play(16), c.expected);
    }
}

TEST_F(GifPlayerTest, ReplacedGifShowsItsFrameAtTheCurrentIndexWrapped) {
    player->Gif = MakeGif("a", {100, 100, 100});
    ASSERT_EQ(Play(10), "0000111122");
    ASSERT_EQ(player->CurrentIndex(), 2);
    player->Gif = MakeGif("b", {100, 100});
    h.engine().runFrame(kStep);
    EXPECT_EQ(image->sprite->name, "b_0") << "index 2 wraps to 0 of two frames, shown on the next frame";
    EXPECT_EQ(Play(8), "00011110") << "and the new Gif goes on from there with its own delays";
}

TEST_F(GifPlayerTest, EnableResumesWhereTheAnimationStood) {
    player->Gif = MakeGif("a", {100, 100, 100});
    ASSERT_EQ(Play(9), "000011112");
    player->object().setActive(false);
    h.engine().runFrame(kStep * 5);
    image->sprite.reset();
    player->object().setActive(true);
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->name, "a_2") << "shown at once on enable";
    EXPECT_EQ(Play(3), "222") << "with its delay counted from the enable";

    // Enabled again with a shorter Gif: the index wraps to its frame count.
    player->object().setActive(false);
    player->Gif = MakeGif("b", {100, 100});
    player->object().setActive(true);
    EXPECT_EQ(image->sprite->name, "b_0");
}

TEST_F(GifPlayerTest, PrefersTheSpriteRendererAndNeedsOneOfTheTwo) {
    lt::SceneObject* both = h.engine().createObject("Both");
    auto* renderer = both->addComponent<lt::SpriteRenderer>();
    auto* ui = both->addComponent<lt::UiImage>();
    auto* p = both->addComponent<GifPlayer>();
    p->Gif = MakeGif("r", {0, 0});
    h.engine().runFrame(kStep);
    ASSERT_TRUE(renderer->sprite);
    EXPECT_EQ(renderer->sprite->name, "r_0");
    EXPECT_FALSE(ui->sprite);

    lt::SceneObject* bare = h.engine().createObject("Bare");
    auto* q = bare->addComponent<GifPlayer>();
    q->Gif = MakeGif("n", {0, 0});
    h.engine().stepFrames(3); // nothing to show on: nothing happens, nothing breaks
    EXPECT_EQ(q->CurrentIndex(), 0);
}
