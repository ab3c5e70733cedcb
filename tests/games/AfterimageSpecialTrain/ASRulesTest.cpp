// The afterimage special drill's rules.
#include "games/AfterimageSpecialTrain/ASRules.h"

#include <gtest/gtest.h>

namespace {

TEST(ASRules, PhasesClipsAndPictures) {
    const struct {
        int difficulty;
        float seconds;
    } phases[] = {{0, 5}, {1, 4}, {2, 3}, {3, 5}, {-2, 5}};
    for (const auto& p : phases) EXPECT_EQ(ASRules::PhaseSeconds(p.difficulty), p.seconds) << p.difficulty;
    EXPECT_EQ(ASRules::NumberClip(0), "1");
    EXPECT_EQ(ASRules::NumberClip(15), "16");
    EXPECT_EQ(ASRules::CategoryClip(0), "动物");
    EXPECT_EQ(ASRules::CategoryClip(1), "水果");
    EXPECT_EQ(ASRules::CategoryClip(2), "方向");
    EXPECT_EQ(ASRules::CategoryClip(3), "");
    EXPECT_EQ(ASRules::FlipClip(4), "Flip4");
    // A 16-cell grid over 7 pictures repeats them in order; an empty set gives none.
    EXPECT_EQ(ASRules::PictureFor(6, 7), 6);
    EXPECT_EQ(ASRules::PictureFor(7, 7), 0);
    EXPECT_EQ(ASRules::PictureFor(15, 7), 1);
    EXPECT_EQ(ASRules::PictureFor(3, 0), -1);
}

} // namespace
