// The line-drawing game's pure rules: outline, mass and centre of mass, blocking, level index and
// unlocking, the selector's pages and the text outline's mesh rewrite.
#include "games/RedeZuZid/SMPRules.h"
#include "games/RedeZuZid/SMPLevelData.h"

#include <gtest/gtest.h>

namespace RedeZuZid::test {
namespace {

using lt::Vec2;
namespace R = SMPRules;

TEST(RedeZuZidRules, OutlineRunsBackAlongOneSideAndForwardAlongTheOther) {
    // A straight stroke along +x with the end point repeated, as while drawing.
    float angle = 0;
    const auto o = R::Outline({{0, 0}, {1, 0}, {2, 0}, {2, 0}}, 0.2f, 0.2f, angle);
    // Outline vertices at v0..v2 only: three per side.
    ASSERT_EQ(o.size(), 6u);
    // atan2(0 - 0, 0 - 1) + pi/2 = 3pi/2: the offset points down, so "+" is the lower side.
    const std::vector<Vec2> want{{2, 0.1f}, {1, 0.1f}, {0, 0.1f}, {0, -0.1f}, {1, -0.1f}, {2, -0.1f}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(o[i].x, want[i].x, 1e-5f) << i;
        EXPECT_NEAR(o[i].y, want[i].y, 1e-5f) << i;
    }
    EXPECT_FALSE(R::SelfIntersects(o));
    // The widths blend from start to end along the stroke.
    const auto taper = R::Outline({{0, 0}, {1, 0}, {2, 0}, {2, 0}}, 0.2f, 0.6f, angle);
    EXPECT_NEAR(taper[3].y, -0.1f, 1e-5f);
    EXPECT_NEAR(taper[5].y, -0.3f, 1e-5f);
    EXPECT_NEAR(taper[4].y, -0.2f, 1e-5f);
}

TEST(RedeZuZidRules, ASelfCrossingStrokeIsSeenAndSplitIntoSegmentPieces) {
    // A figure-eight: its outline crosses itself.
    const std::vector<Vec2> eight{{0, 0}, {1, 1}, {2, 0}, {1, -1}, {0, 0.2f}, {-0.2f, 1}};
    float angle = 0;
    EXPECT_TRUE(R::SelfIntersects(R::Outline(eight, 0.25f, 0.25f, angle)));
    EXPECT_TRUE(R::SelfIntersects({{0, 0}, {1, 1}, {1, 0}, {0, 1}}));
    EXPECT_FALSE(R::SelfIntersects({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    const auto quads = R::SegmentQuads({{0, 0}, {1, 0}, {1, 0}, {1, 1}}, 0.2f);
    ASSERT_EQ(quads.size(), 2u); // the zero-length piece gives none
    for (const auto& q : quads) EXPECT_EQ(q.size(), 4u);
}

TEST(RedeZuZidRules, MassGrowsWithThePointsAndTheCentreWeighsSegmentsByLength) {
    struct Case {
        std::vector<Vec2> v;
        float templateMass, scale, mass;
        Vec2 centre;
        int count;
    };
    const std::vector<Case> cases{
        // Segments 0-1 (length 1: 101 times at 0.5) and 1-2 (length 0.5: 51 times at 1.25); the last, to
        // the closing point, is not counted. Mass (1 + 4 - 1) x 2.
        {{{0, 0}, {1, 0}, {1.5f, 0}, {1.5f, 0.05f}}, 1, 2, 8, {(101 * 0.5f + 51 * 1.25f) / 152, 0}, 152},
        // Three points: one counted segment; (1 + 2) x 1.
        {{{0, 0}, {0, 2}, {0, 2.1f}}, 1, 1, 3, {0, 1}, 201},
        // Two points: no segment counted and no mass added.
        {{{0, 0}, {1, 0}}, 1.5f, 2, 3, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        const R::MassResult r = R::MassAndCenter(c.v, c.templateMass, c.scale);
        EXPECT_FLOAT_EQ(r.mass, c.mass);
        EXPECT_EQ(r.count, c.count);
        EXPECT_NEAR(r.centerOfMass.x, c.centre.x, 1e-4f);
        EXPECT_NEAR(r.centerOfMass.y, c.centre.y, 1e-4f);
    }
}

TEST(RedeZuZidRules, OnlySolidObstaclesBlockAStroke) {
    struct Case {
        const char* name;
        bool pointer, passable, trigger, blocks;
    };
    for (const Case& c : std::vector<Case>{{"Brick", false, false, false, true},
                                           {"Drawing0", false, false, false, false},
                                           {"MousePointer", true, false, false, false},
                                           {"Dog", false, true, false, false},
                                           {"Sensor", false, false, true, false}})
        EXPECT_EQ(R::Blocks(c.name, c.pointer, c.passable, c.trigger), c.blocks) << c.name;
}

TEST(RedeZuZidRules, LevelIndexUnlockLabelAndClock) {
    struct Case {
        int stored, maxLevel, listSize, want;
    };
    for (const Case& c : std::vector<Case>{{0, 90, 90, 0}, {89, 90, 90, 89}, {90, 90, 90, 0}, {95, 90, 90, 5},
                                           // maxLevel larger than the list: still inside the list
                                           {40, 90, 30, 10}, {5, 0, 3, 2}, {-3, 90, 90, 0}, {3, 90, 0, -1}})
        EXPECT_EQ(R::LevelToPlay(c.stored, c.maxLevel, c.listSize), c.want) << c.stored << " " << c.maxLevel << " " << c.listSize;
    EXPECT_EQ(R::UnlockAfterWin(4, 4), 5);
    EXPECT_EQ(R::UnlockAfterWin(7, 4), 7); // replaying an earlier level unlocks nothing
    EXPECT_EQ(R::LevelLabel(0), "第1关");
    EXPECT_EQ(R::LevelLabel(89), "第90关");
    EXPECT_EQ(R::ClockSeconds(9.01f), 10);
    EXPECT_EQ(R::ClockSeconds(9.f), 9);
    EXPECT_EQ(R::ClockSeconds(-0.2f), 0);
}

TEST(RedeZuZidRules, SelectorPagesNumberHideAndLockByPage) {
    EXPECT_EQ(R::PageCount(90, 24), 4);
    EXPECT_EQ(R::PageCount(0, 24), 1);
    struct Case {
        int position, page, unlock;
        R::SelectorItem want;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 0, {0, 1, true, true}},
                                           {1, 0, 0, {1, 2, true, false}},
                                           {0, 1, 30, {24, 25, true, true}},
                                           {7, 1, 30, {31, 32, true, false}},
                                           {17, 3, 200, {89, 90, true, true}},
                                           {18, 3, 200, {90, 91, false, false}}}) {
        const R::SelectorItem s = R::ItemOnPage(c.position, c.page, 24, 90, c.unlock);
        EXPECT_EQ(s.levelIndex, c.want.levelIndex);
        EXPECT_EQ(s.number, c.want.number);
        EXPECT_EQ(s.visible, c.want.visible);
        EXPECT_EQ(s.unlocked, c.want.unlocked) << c.position << "@" << c.page;
    }
}

TEST(RedeZuZidRules, TextOutlineGrowsEachGlyphQuadAndCarriesItsTextureRectangle) {
    lt::MeshBuilder m;
    lt::Vertex bl, br, tr, tl;
    bl.position = {0, 0, 0}, bl.uv = {0.5f, 0.25f};
    br.position = {10, 0, 0}, br.uv = {0.75f, 0.25f};
    tr.position = {10, 20, 0}, tr.uv = {0.75f, 0.75f};
    tl.position = {0, 20, 0}, tl.uv = {0.5f, 0.75f};
    m.quad(bl, br, tr, tl);
    R::OutlineMesh(m, 2);
    ASSERT_EQ(m.vertices.size(), 6u);
    // Triangle bl, br, tr: corners move outwards by 2 on both axes.
    EXPECT_EQ(lt::Vec2(m.vertices[0].position), Vec2(-2, -2));
    EXPECT_EQ(lt::Vec2(m.vertices[1].position), Vec2(12, -2));
    EXPECT_EQ(lt::Vec2(m.vertices[2].position), Vec2(12, 22));
    // The texture follows at the glyph's scale: 0.25 per 10 units along x, 0.5 per 20 along y.
    EXPECT_NEAR(m.vertices[0].uv.x, 0.5f - 0.05f, 1e-6f);
    EXPECT_NEAR(m.vertices[0].uv.y, 0.25f - 0.05f, 1e-6f);
    EXPECT_NEAR(m.vertices[2].uv.x, 0.75f + 0.05f, 1e-6f);
    EXPECT_NEAR(m.vertices[2].uv.y, 0.75f + 0.05f, 1e-6f);
    for (const lt::Vertex& v : m.vertices) EXPECT_EQ(v.uv1, lt::Vec4(0.5f, 0.25f, 0.75f, 0.75f));
}

TEST(RedeZuZidRules, LevelListParsesAndRejectsBrokenText) {
    const auto levels = ParseLevels(R"({"levels":[{"time":12,"dogs":[[1,2]],"hives":[{"at":[0,5],"bees":4,"delay":0.8}],
        "bricks":[{"at":[0,-7],"size":[10,1]}],"water":[{"at":[2,-7],"size":[1,1],"angle":30}],"solution":[[0,0],[1,1]]}]})");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_FLOAT_EQ(levels[0].time, 12);
    EXPECT_EQ(levels[0].dogs.front(), Vec2(1, 2));
    EXPECT_EQ(levels[0].hives.front().bees, 4);
    EXPECT_FLOAT_EQ(levels[0].water.front().angle, 30);
    EXPECT_EQ(levels[0].solution.size(), 2u);
    std::string error;
    EXPECT_TRUE(ParseLevels("{\"levels\": [", &error).empty());
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace RedeZuZid::test
