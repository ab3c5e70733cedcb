/*
 * Checks how a picture name and a sports type are split into layer, tile scale, remaining picture
 * name, overlays, clip and pulse speed. A table pairs each input with its expected result, and a
 * single loop parses the inputs with a small fixed overlay lookup and compares field by field.
 * Some expectations are not stored in the table but derived from other columns in that loop, so a
 * new row must fit those derivations too. Two short tests cover parsing without a lookup and the
 * lowering of letters.
 */
#include "app/training/raster/RasterNameGrammar.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The three entries stand for three outcomes. "whiteandredandblue" is not read as a three-colour
// word, so just its first overlay, glow_a, is used. "redandwhiteandblue" is one and takes both
// overlays. "redandblackandwhite" is one as well but has a single overlay where two are needed, so
// it counts as missing. All overlay names start with "glow_" because the main test recognises them
// by that prefix.
std::optional<OutergBallRaster> lookup(const std::string& name) {
    static const std::map<std::string, Names> entries = {
        {"outerglowball_whiteandredandblue", {"glow_a", "glow_b"}},
        {"outerglowball_redandwhiteandblue", {"glow_w", "glow_b"}},
        {"outerglowball_redandblackandwhite", {"glow_only"}},
    };
    auto it = entries.find(name);
    // An unknown name gives nullopt, which Parse reports as a missing overlay, as the "nowhere"
    // cases show.
    if (it == entries.end()) return std::nullopt;
    return OutergBallRaster{it->first, it->second};
}

// Rows in the table fill these members by position, so reordering them or inserting one in the
// middle silently shifts values or breaks the rows. Members a row leaves out take the defaults
// given here.
struct Expect {
    RasterLayer layer;
    // Empty for General and Different switches. The rows otherwise show 20, 40, 60, 80 and 100 for
    // minuteness, blockette, no grade, crude and coarse, while Easy switches and rotation switches
    // use 100.
    std::optional<float> tileScale;
    // What is left of the name after its prefixes. It is empty when the kind has no motion of its
    // own and the name is no picture switch.
    std::string picture;
    Names overlays = {};
    std::string clip = {};
    // Set for General (10) and Different (20) switches. The test also derives the expected
    // IsPictureswitch from it.
    float pulseSpeed = -1; // -1: no pulsing
    PictureSwitchGrade switchGrade = PictureSwitchGrade::None;
    RasterGrade grade = RasterGrade::None;
    // Stays empty for sliding and plain rotating names even if they contain such a word, and for
    // words outside the grammar's list.
    std::string threeColour = {};
    bool missingOverlay = false;
    // True only for rotating kinds. With a sliding kind the prefix is left in the picture name and
    // this stays false.
    bool rotationSwitch = false;
};

// The kind is a separate input because the same name can give different results: "coarse_stripe"
// slides for Down but shows nothing for ColorFlashing.
struct Case {
    std::string name;
    SportsType type;
    Expect expect;
};

const std::vector<Case>& cases() {
    using L = RasterLayer;
    using S = SportsType;
    using P = PictureSwitchGrade;
    using G = RasterGrade;
    // A worked row: "crude_rotationswitch_windmill_redandwhiteandgreen" with InverseTime first
    // loses "crude_", which sets grade Crude and scale 80. Then "rotationswitch_" goes and raises
    // the scale to 100 while the grade stays Crude. The rest contains a three-colour word, so
    // there are two overlays, "_switch1" and "_switch2", and the clip is the plural
    // PictureSwitchAnimations. With two colours there would be one "_switch" overlay and the
    // singular clip.
    static const std::vector<Case> table = {
        // The default grating: graded, then slides; colour and glow words matter only to picture switches.
        {"minuteness_outerglowball_whiteandredandblue",
         S::Left,
         {L::Sliding, 20, "outerglowball_whiteandredandblue", {}, "", -1, P::None, G::Minuteness}},
        {"coarse_stripe_blackandwhite",
         S::Down,
         {L::Sliding, 100, "stripe_blackandwhite", {}, "", -1, P::None, G::Coarse}},
        {"blockette_stripe", S::Up, {L::Sliding, 40, "stripe", {}, "", -1, P::None, G::Blockette}},
        {"crude_stripe", S::Right, {L::Sliding, 80, "stripe", {}, "", -1, P::None, G::Crude}},
        {"stripe_blackandwhite", S::Up, {L::Sliding, 60, "stripe_blackandwhite"}},
        // Each grade test sees the name the one before left; the last match sets the scale.
        {"minuteness_coarse_stripe", S::Left, {L::Sliding, 100, "stripe", {}, "", -1, P::None, G::Coarse}},
        // A sliding kind ignores the rotation switch and keeps the name's case.
        {"rotationswitch_Windmill", S::Left, {L::Sliding, 60, "rotationswitch_Windmill"}},

        {"windmill_blackandwhite",
         S::Clockwise,
         {L::Rotating, 60, "windmill_blackandwhite", {}, "RotationSwitch"}},
        {"minuteness_spiral",
         S::InverseTime,
         {L::Rotating, 20, "spiral", {}, "RotationSwitch", -1, P::None, G::Minuteness}},
        {"crude_rotationswitch_windmill_redandwhiteandgreen",
         S::InverseTime,
         {L::Rotating,
          100,
          "windmill_redandwhiteandgreen",
          {"windmill_redandwhiteandgreen_switch1", "windmill_redandwhiteandgreen_switch2"},
          "PictureSwitchAnimations",
          -1,
          P::None,
          G::Crude,
          "redandwhiteandgreen",
          false,
          true}},
        {"rotationswitch_outerglowball_whiteandredandblue",
         S::Clockwise,
         {L::Rotating,
          100,
          "outerglowball_whiteandredandblue",
          {"glow_a"},
          "PictureSwitchAnimation",
          -1,
          P::None,
          G::None,
          "",
          false,
          true}},

        // Picture switches win over every kind and are read in lower case.
        {"pictureswitch_general_CheckerBoard",
         S::ColorFlashing,
         {L::PictureSwitch,
          std::nullopt,
          "checkerboard",
          {"checkerboard_switch"},
          "PictureSwitchAnimation",
          10,
          P::General}},
        {"PictureSwitch_Easy_Ring",
         S::Left,
         {L::PictureSwitch, 100, "ring", {"ring_switch"}, "PictureSwitchAnimation", -1, P::Easy}},
        {"pictureswitch_different_stripe_redandwhiteandblack",
         S::FrameAnimation,
         {L::PictureSwitch,
          std::nullopt,
          "stripe_redandwhiteandblack",
          {"stripe_redandwhiteandblack_switch1", "stripe_redandwhiteandblack_switch2"},
          "PictureSwitchAnimations",
          20,
          P::Different,
          G::None,
          "redandwhiteandblack"}},
        // A switch name is never graded.
        {"pictureswitch_easy_minuteness_stripe",
         S::ImageSwitching,
         {L::PictureSwitch,
          100,
          "minuteness_stripe",
          {"minuteness_stripe_switch"},
          "PictureSwitchAnimation",
          -1,
          P::Easy}},
        {"pictureswitch_easy_outerglowball_whiteandredandblue",
         S::ImageSwitching,
         {L::PictureSwitch,
          100,
          "outerglowball_whiteandredandblue",
          {"glow_a"},
          "PictureSwitchAnimation",
          -1,
          P::Easy}},
        {"pictureswitch_general_outerglowball_redandwhiteandblue",
         S::ColorFlashing,
         {L::PictureSwitch,
          std::nullopt,
          "outerglowball_redandwhiteandblue",
          {"glow_w", "glow_b"},
          "PictureSwitchAnimations",
          10,
          P::General,
          G::None,
          "redandwhiteandblue"}},
        {"pictureswitch_easy_stripe_redandblueandwhite",
         S::ImageSwitching,
         {L::PictureSwitch,
          100,
          "stripe_redandblueandwhite",
          {"stripe_redandblueandwhite_switch1", "stripe_redandblueandwhite_switch2"},
          "PictureSwitchAnimations",
          -1,
          P::Easy,
          G::None,
          "redandblueandwhite"}},

        // Outer-glow switches without a usable overlay entry show nothing.
        {"pictureswitch_easy_outerglowball_nowhere",
         S::ImageSwitching,
         {L::None, 100, "outerglowball_nowhere", {}, "", -1, P::Easy, G::None, "", true}},
        {"pictureswitch_easy_outerglowball_redandblackandwhite",
         S::ImageSwitching,
         {L::None,
          100,
          "outerglowball_redandblackandwhite",
          {},
          "",
          -1,
          P::Easy,
          G::None,
          "redandblackandwhite",
          true}},
        {"rotationswitch_outerglowball_nowhere",
         S::Clockwise,
         {L::None, 100, "outerglowball_nowhere", {}, "", -1, P::None, G::None, "", true, true}},

        // Kinds without motion of their own show only as picture switches; unknown kinds likewise.
        {"coarse_stripe", S::ColorFlashing, {L::None, 100, "", {}, "", -1, P::None, G::Coarse}},
        {"stripe", S::ImageSwitching, {L::None, 60, ""}},
        {"stripe", S::FrameAnimation, {L::None, 60, ""}},
        {"stripe", static_cast<SportsType>(42), {L::None, 60, ""}},
    };
    return table;
}

TEST(RasterNameGrammar, ReadsEveryPartOfAName) {
    for (const Case& c : cases()) {
        // The kind belongs in the trace because "stripe" occurs with several kinds. It is printed
        // as a number since one row uses 42, which has no enumerator.
        SCOPED_TRACE(c.name + " kind " + std::to_string(static_cast<int>(c.type)));
        RasterPictureName parsed = RasterNameGrammar::Parse(c.name, c.type, lookup);
        const Expect& e = c.expect;
        EXPECT_EQ(parsed.Layer, e.layer);
        // Both sides are optional, so an empty scale matches only an empty one. Exact float
        // comparison works because the scales are small whole numbers.
        EXPECT_EQ(parsed.TileScale, e.tileScale);
        EXPECT_EQ(parsed.MissingOverlay, e.missingOverlay);
        EXPECT_EQ(parsed.PictureName, e.picture); // for a missing overlay: the entry that is missing
        EXPECT_EQ(parsed.OverlayNames, e.overlays);
        EXPECT_EQ(parsed.AnimationClip, e.clip);
        // IsPictureswitch follows the pulsing, not the presence of a switch prefix: an Easy switch
        // has Switch set and the PictureSwitch layer, yet is expected to be false here.
        EXPECT_EQ(parsed.IsPictureswitch, e.pulseSpeed > 0);
        EXPECT_EQ(parsed.CanvasScalerSpeed, e.pulseSpeed);
        EXPECT_EQ(parsed.Switch, e.switchGrade);
        EXPECT_EQ(parsed.Grade, e.grade);
        EXPECT_EQ(parsed.ThreeColourWord, e.threeColour);
        // Holds for the two moving layers, so a picture switch gives false whatever its kind.
        EXPECT_EQ(parsed.IsBGTypeId, e.layer == RasterLayer::Sliding || e.layer == RasterLayer::Rotating);
        EXPECT_EQ(parsed.RotationSwitch, e.rotationSwitch);
        // Overlays from the lookup are the ones named "glow_…".
        EXPECT_EQ(parsed.OuterGlowBall,
                  e.missingOverlay || (!e.overlays.empty() && e.overlays[0].starts_with("glow_")));
        // Source keeps the original spelling even where the rest is lowered:
        // "PictureSwitch_Easy_Ring" yields picture "ring" but an unchanged Source.
        EXPECT_EQ(parsed.Source, c.name);
    }
}

// The same name parsed with the lookup above shows glow_a. Without one the name is still
// recognised as outer-glow, so a caller can learn which overlay entry it wants.
TEST(RasterNameGrammar, OuterGlowSwitchWithoutLookupShowsNothing) {
    RasterPictureName parsed = RasterNameGrammar::Parse("pictureswitch_easy_outerglowball_whiteandredandblue",
                                                        SportsType::ImageSwitching);
    EXPECT_TRUE(parsed.OuterGlowBall);
    EXPECT_TRUE(parsed.MissingOverlay);
    EXPECT_EQ(parsed.Layer, RasterLayer::None);
}

TEST(RasterNameGrammar, LowersOnlyAsciiCapitals) {
    // The last two bytes are a capital letter in UTF-8. They must pass through unchanged, since
    // altering single bytes above 0x7F would corrupt multi-byte text; digits and underscores stay
    // as well.
    EXPECT_EQ(RasterNameGrammar::LowerAscii("AbZ_z9\xC3\x80"), "abz_z9\xC3\x80");
}

} // namespace
