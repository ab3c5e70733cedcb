// The letter game's rules: the tip's steps, judging catches, the end, and which announcement a letter has.
#include "games/ZereriAlphabet/ZereriRules.h"

#include <gtest/gtest.h>

namespace {

namespace R = ZereriRules;

TEST(ZereriRulesTest, StepsNeverOvershoot) {
    // A step of 4 covers part of a distance of 10. With only 1 left it lands on the target instead
    // of passing it, and equal points give the same point back, with no invalid direction from a
    // zero distance.
    EXPECT_EQ(R::MoveTowards({0, 0, 0}, {0, 10, 0}, 4), lt::Vec3(0, 4, 0));
    EXPECT_EQ(R::MoveTowards({0, 9, 0}, {0, 10, 0}, 4), lt::Vec3(0, 10, 0));
    EXPECT_EQ(R::MoveTowards({1, 1, 0}, {1, 1, 0}, 4), lt::Vec3(1, 1, 0));
}

TEST(ZereriRulesTest, TwentyCatchesFillTheBarAndThreeMistakesEnd) {
    R::State s;
    // Judge returns the new state, so its result must be assigned. Nineteen catches stop one short
    // of the end.
    for (int i = 0; i < 19; ++i) s = R::Judge(s, true);
    EXPECT_FALSE(R::Over(s));
    s = R::Judge(s, true);
    EXPECT_EQ(s.score, 100);
    EXPECT_FLOAT_EQ(s.fill, 1.f);
    EXPECT_TRUE(R::Over(s));
    s = R::Judge(s, true);
    EXPECT_FLOAT_EQ(s.fill, 1.f); // held at 1

    // Two mistakes leave 1 of the 3 lives.
    R::State w;
    w = R::Judge(R::Judge(w, false), false);
    EXPECT_EQ(w.lives, 1);
    EXPECT_FALSE(R::Over(w));
    w = R::Judge(w, false);
    EXPECT_EQ(w.lives, 0);
    EXPECT_EQ(w.score, 0);
    EXPECT_TRUE(R::Over(w));
}

TEST(ZereriRulesTest, CapitalAndSmallLettersShareTheirAnnouncement) {
    // Folders and extension are ignored, a bare letter is accepted, and a name with no letter
    // after the mark gives an empty string.
    const char* cases[][2] = {{"letter_A", "A"}, {"Pictures/letter_q.png", "Q"}, {"B", "B"}, {"letter_", ""}};
    for (auto [name, want] : cases) EXPECT_EQ(R::Announcement(name), want) << name;
}

} // namespace
