/*
 * Parses clip documents and checks the resulting tracks by sampling their curves at chosen times.
 * A key with several values becomes one track per channel, found by object path and channel name,
 * while sprite tracks hold frame names instead of numbers. The second test feeds broken documents
 * and expects no clips at all, plus a message that leads to the faulty spot.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace lt;

namespace {

// Returns the first match or null. The pointer leads into the clip's own track list, so it is good
// only while the clip lives; the tests check it for null before use.
const ClipTrack* findTrack(const AnimationClip& c, const std::string& path, const std::string& name) {
    for (const auto& t : c.tracks)
        if (t.path == path && t.name == name) return &t;
    return nullptr;
}

TEST(AnimationClipTest, ParsesTracksIntoChannelCurves) {
    std::string error;
    auto clips = AnimationClip::parse(R"([
      { "name": "Show", "loop": true,
        "tracks": [
          { "property": "position", "keys": [[0, [0, 1, 2]], [2, [4, 1, 2]]] },
          { "path": "Glow", "property": "color", "interpolation": "step", "keys": [[0, [1, 0, 0, 1]], [1, [0, 0, 1, 0.5]]] },
          { "path": "Glow", "property": "rotation.z", "interpolation": "smooth", "keys": [[0, 0], [1, 90], [2, 180]] },
          { "path": "Icon", "property": "fill", "keys": [{ "time": 0, "value": 0, "out": 0 }, { "time": 1, "value": 1, "in": 0 }] },
          { "path": "Star", "property": "active", "keys": [[0, false], [0.5, true]] },
          { "path": "Frame", "property": "sprite", "keys": [[0.5, "b"], [0, "a"]] } ],
        "events": [ { "time": 3, "function": "Late" }, { "time": 1, "function": "Mid", "arg": 2.5 } ] },
      { "name": "Other", "length": 0.5 } ])",
                                      "show.json", error);
    // A failed parse returns no clips and fills error, so the message is printed with the count.
    ASSERT_EQ(clips.size(), 2u) << error;
    const AnimationClip& c = *clips[0];
    EXPECT_TRUE(c.loop);
    EXPECT_EQ(c.length, 3); // the latest key or event
    // A written length is used as it stands, here for a clip without any keys.
    EXPECT_EQ(clips[1]->length, 0.5f);

    const ClipTrack* px = findTrack(c, "", "position.x");
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px->property, ClipProperty::Position);
    // x goes from 0 to 4 in 2 seconds, so after 0.5 seconds it is 1.
    EXPECT_NEAR(px->curve.evaluate(0.5f), 1, 1e-5); // linear by default
    ASSERT_NE(findTrack(c, "", "position.z"), nullptr);
    // Channels count from zero: x, y, z are 0, 1, 2.
    EXPECT_EQ(findTrack(c, "", "position.z")->channel, 2);

    const ClipTrack* alpha = findTrack(c, "Glow", "color.a");
    ASSERT_NE(alpha, nullptr);
    // A property outside the built-in set is still accepted and marked Custom.
    EXPECT_EQ(alpha->property, ClipProperty::Custom);
    EXPECT_EQ(alpha->curve.evaluate(0.99f), 1); // stepped
    // A step changes exactly at the key's time, not after it.
    EXPECT_EQ(alpha->curve.evaluate(1.f), 0.5f);

    // Smooth: flat at the ends, the inner key takes the slope between its neighbours (90 per second).
    const ClipTrack* rz = findTrack(c, "Glow", "rotation.z");
    ASSERT_NE(rz, nullptr);
    // Cubic Hermite at the middle of a one-second span: the value part gives 0.5 * 90, and the end
    // slope of 90 takes off 0.125 * 90, which leaves 33.75.
    EXPECT_NEAR(rz->curve.evaluate(0.5f), 0.5 * 90 - 0.125 * 90, 1e-3);

    // Tangents written in a key stay; the others follow the (linear) interpolation, slope 1.
    const ClipTrack* fill = findTrack(c, "Icon", "fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->curve.keys()[0].outTangent, 0);
    // The first key writes only "out", so its "in" keeps the slope from (0, 0) to (1, 1).
    EXPECT_EQ(fill->curve.keys()[0].inTangent, 1);
    EXPECT_NEAR(fill->curve.evaluate(0.5f), 0.5f, 1e-5); // flat at both ends: the smooth step's middle

    const ClipTrack* star = findTrack(c, "Star", "active");
    ASSERT_NE(star, nullptr);
    // Booleans become 0 and 1 and are stepped: a linear curve would already give 0.8 here.
    EXPECT_EQ(star->curve.evaluate(0.4f), 0);
    EXPECT_EQ(star->curve.evaluate(0.6f), 1);

    const ClipTrack* frame = findTrack(c, "Frame", "sprite");
    ASSERT_NE(frame, nullptr);
    // The document lists the 0.5 key first, so this holds only if keys are sorted by time.
    EXPECT_EQ(frame->frameAt(0.2f), "a");
    EXPECT_EQ(frame->frameAt(0.5f), "b");

    ASSERT_EQ(c.events.size(), 2u);
    EXPECT_EQ(c.events[0].function, "Mid"); // ordered by time
    // The variant must hold a float for a numeric argument; std::get throws for another type.
    EXPECT_EQ(std::get<float>(c.events[0].argument), 2.5f);
}

TEST(AnimationClipTest, BadDocumentsFailWithAMessageNamingThePlace) {
    // Each expected text is a part of the message, so the wording around it may change without
    // breaking the case.
    struct {
        const char* doc;
        const char* expected;
    } cases[] = {
        {"{ nope", "clip.json: not valid JSON"},
        {R"({"tracks": []})", "clip.json: a clip needs a \"name\""},
        {R"({"name": "A", "speed": 2})", "clip \"A\": unknown field \"speed\""},
        {R"({"name": "A", "tracks": [{"property": "position.q", "keys": [[0, 1]]}]})",
         "tracks[0] \"\" position.q: unknown channel"},
        {R"({"name": "A", "tracks": [{"path": "B", "property": "scale", "keys": [[0, [1, 1]], [1, [1, 1, 1]]]}]})",
         "tracks[0] \"B\" scale: key 1: expected 2 value(s) like the first key"},
        {R"({"name": "A", "tracks": [{"property": "alpha", "keys": [[-1, 1]]}]})", "key 0: the time must be"},
        {R"({"name": "A", "tracks": [{"property": "alpha", "interpolation": "cubic", "keys": [[0, 1]]}]})",
         "interpolation: expected"},
        {R"({"name": "A", "tracks": [{"property": "sprite", "keys": [[0, 3]]}]})",
         "key 0: expected a frame name"},
        {R"({"name": "A", "tracks": [{"property": "alpha", "keys": []}]})",
         "keys: expected an array of keys"},
        {R"({"name": "A", "events": [{"time": 1}]})", "events[0]: expected"},
        {R"({"name": "A", "transitions": [{"to": "B", "when": 3}]})", "transitions[0]: when: expected"},
        {R"([{"name": "A"}, {"name": "B", "loop": "yes"}])", "clip \"B\": loop: expected true or false"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that no message is carried over from the case before.
        std::string error;
        auto clips = AnimationClip::parse(c.doc, "clip.json", error);
        // One bad clip rejects the whole document: in the last case "A" is valid, yet nothing is
        // returned.
        EXPECT_TRUE(clips.empty()) << c.doc;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.doc << "\n  got: " << error;
        // rfind from position 0 can match only at the start, so each message must open with the
        // file name.
        EXPECT_EQ(error.rfind("clip.json: ", 0), 0u) << error;
    }
}

} // namespace
