/*
 * Drives an Animator through a test engine frame by frame and checks what its clips write to
 * transforms, sprites, active flags and component properties. Clips come from JSON, either parsed
 * directly or built with a scene document, and the helper components record what reached them so
 * the tests can compare order and timing. A test sets up objects, plays a clip, then advances the
 * clock with at() before it reads any result. Expected values are worked out from absolute engine
 * time, so playing a clip later than the test does would shift them.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/TweenManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/core/SceneDocument.h"
#include "engine/testing/Harness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace lt;

namespace {

/// A widget-like component exposing alpha, fill and its picture to clips.
class Widget : public Component, public AnimatedProperty {
public:
    float alpha = 1, fill = 0;
    std::vector<std::string> pictures; // every sprite set, in order
    bool setAnimatedFloat(std::string_view name, float v) override {
        // Both names reach the same field. Unknown names return false, which tells the caller that
        // nothing here took the value.
        if (name == "color.a" || name == "alpha")
            alpha = v;
        else if (name == "fill")
            fill = v;
        else
            return false;
        return true;
    }
    bool setAnimatedSprite(std::string_view name, const SpritePtr& s) override {
        if (name != "sprite") return false;
        // Each call adds an entry, even for a repeated name, so a redundant set by the animator
        // would show up as a duplicate.
        pictures.push_back(s->name);
        return true;
    }
};

/// Receives clip events through a bindable method.
class Marker : public Component {
public:
    std::vector<std::string> marks;
    // Stores the argument with the engine time in milliseconds, so 7 received at 0.25 s becomes
    // "7@250" and one comparison covers value, order and timing.
    void mark(int v) {
        marks.push_back(std::to_string(v) + "@" + std::to_string(engine().time().milliseconds()));
    }
    // Clips refer to the method by the registered name "OnMark", not by its C++ name.
    static void describe(TypeBuilder<Marker>& t) { t.method("OnMark", &Marker::mark); }
};

AnimationClipPtr clip(const std::string& json) {
    std::string error;
    auto clips = AnimationClip::parse(json, "test", error);
    // A non-fatal check, because gtest's ASSERT macros cannot be used in a function that returns a
    // value. A failed parse is reported with its error and yields null.
    EXPECT_EQ(clips.size(), 1u) << error;
    return clips.empty() ? nullptr : clips.front();
}

SpritePtr sprite(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

struct AnimatorTest : ::testing::Test {
    Harness h;
    // Bound from h, so h has to stay declared above it: members are initialized in declaration
    // order.
    Engine& e = h.engine();
    void SetUp() override {
        registerAnimTypes(e);
        e.types().add<Marker>("Marker");
        h.step(1);
    }
    // Takes an absolute engine time, not a duration, and stops at the first whole frame that
    // reaches it. A time already passed runs no frame.
    void at(double seconds) {
        while (e.time().unscaledNow < secondsToNanos(seconds))
            h.step(1);
    }
};

TEST_F(AnimatorTest, SpeedScalesClipTime) {
    auto slide = clip(R"({"name": "Slide", "loop": true, "length": 2,
                          "tracks": [{"property": "position.x", "keys": [[0, 0], [2, 2]]}]})");
    const float speeds[] = {0.1f, 1.f, 3.f};
    std::vector<Animator*> animators;
    for (float s : speeds) {
        Animator* a = e.createObject("A")->addComponent<Animator>();
        // One clip object is shared by three animators at different speeds, so playback position
        // has to be kept per animator.
        a->addClip(slide);
        a->setSpeed(s);
        ASSERT_TRUE(a->play("Slide"));
        animators.push_back(a);
    }
    for (double t : {0.5, 1.0, 2.5}) {
        at(t);
        for (std::size_t i = 0; i < animators.size(); ++i) {
            const double played = speeds[i] * t;
            // The position wraps with the loop: speed 3 at 2.5 s has played 7.5 s, and 7.5 mod 2
            // leaves 1.5.
            EXPECT_NEAR(animators[i]->transform().localPosition().x, std::fmod(played, 2.0), 1e-4)
                << "speed " << speeds[i] << " t=" << t;
            // Normalized time does not wrap; it keeps counting loops, so the same 7.5 s over a
            // length of 2 gives 3.75.
            EXPECT_NEAR(animators[i]->normalizedTime(), played / 2, 1e-5);
        }
    }
    // A disabled animator stands still and does not make up the time when enabled again.
    Animator* a = animators[1];
    a->setEnabled(false);
    at(3.0);
    // Speed 1 had played 2.5 s, which is 0.5 into the second loop, and half a second disabled
    // changes nothing.
    EXPECT_NEAR(a->transform().localPosition().x, 0.5f, 1e-4);
    a->setEnabled(true);
    at(3.25);
    EXPECT_NEAR(a->transform().localPosition().x, 0.75f, 1e-4);
}

TEST_F(AnimatorTest, SpriteActiveAndPropertyTracks) {
    SceneObject* root = e.createObject("Root");
    SceneObject* img = e.createObject("Img", root);
    Widget* w = img->addComponent<Widget>();
    SceneObject* star = e.createObject("Star", root);
    Animator* a = root->addComponent<Animator>();
    for (const char* n : {"a", "b", "c"})
        a->addSprite(sprite(n));
    // The last track points at an object that does not exist. It must cost only a log message,
    // while play() succeeds and the other tracks still run.
    a->addClip(clip(R"({"name": "Blink", "length": 1, "tracks": [
        {"path": "Img", "property": "sprite", "keys": [[0, "a"], [0.25, "b"], [0.5, "c"]]},
        {"path": "Img", "property": "color.a", "keys": [[0, 1], [1, 0]]},
        {"path": "Star", "property": "active", "keys": [[0, 0], [0.6, 1]]},
        {"path": "Missing", "property": "fill", "keys": [[0, 1]]} ]})"));
    ASSERT_TRUE(a->play("Blink"));
    h.step(1);
    EXPECT_EQ(w->pictures, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(star->activeSelf());
    at(0.25);
    EXPECT_EQ(w->pictures.back(), "b");
    at(0.5);
    EXPECT_EQ(w->pictures, (std::vector<std::string>{"a", "b", "c"})); // set only when the frame changes
    EXPECT_NEAR(w->alpha, 0.5f, 1e-4);
    at(0.58);
    // Active keys hold until the next key. A blend between 0 and 1 would already be about 0.97
    // here.
    EXPECT_FALSE(star->activeSelf());
    at(0.6);
    EXPECT_TRUE(star->activeSelf());
    at(1.0);
    EXPECT_FALSE(a->isPlaying());
    // Compared exactly: the final frame has to apply the last key itself, not a value just short
    // of it.
    EXPECT_EQ(w->alpha, 0);
    // A clip that ended leaves the values to other code.
    w->alpha = 0.7f;
    at(1.5);
    EXPECT_EQ(w->alpha, 0.7f);
    EXPECT_TRUE(h.logContains("clip \"Blink\": no object at \"Missing\""));
}

TEST_F(AnimatorTest, EventsTransitionsAndTriggers) {
    SceneObject* o = e.createObject("O");
    Marker* m = o->addComponent<Marker>();
    Animator* a = o->addComponent<Animator>();
    std::vector<std::string> heard;
    // Listens on the animator itself, next to the Marker component, to show that an event reaches
    // both.
    a->onClipEvent.addListener([&](std::string fn) { heard.push_back(fn); });
    // The transition has no "when", so it is taken when the clip ends at 0.5 s. The one in Idle
    // waits for its trigger instead.
    a->addClip(clip(R"({"name": "Show", "length": 0.5,
        "events": [{"time": 0, "function": "OnMark", "arg": 1}, {"time": 0.25, "function": "OnMark", "arg": 7}],
        "transitions": [{"to": "Idle"}]})"));
    a->addClip(clip(R"({"name": "Idle", "loop": true, "length": 1,
        "events": [{"time": 0.5, "function": "OnMark", "arg": 2}],
        "transitions": [{"to": "Hurt", "when": "Hurt"}]})"));
    a->addClip(clip(R"({"name": "Hurt", "length": 0.2})"));
    ASSERT_TRUE(a->play("Show"));
    at(0.45);
    // The event at time 0 fires on the first frame after play(), hence 16 ms and not 0.
    EXPECT_EQ(m->marks, (std::vector<std::string>{"1@16", "7@250"}));
    at(0.5);
    EXPECT_EQ(a->currentClip(), "Idle");
    at(2.1);
    // Idle begins at 0.5 s and its event lies 0.5 s into a one-second loop, so it fires at 1.0 s
    // and again at 2.0 s.
    EXPECT_EQ(m->marks, (std::vector<std::string>{"1@16", "7@250", "2@1000", "2@2000"}));
    EXPECT_EQ(heard.size(), 4u);

    EXPECT_FALSE(a->play("Nope"));
    EXPECT_TRUE(h.logContains("Animator on O: no clip \"Nope\""));
    // A failed play() must leave the running clip alone.
    EXPECT_EQ(a->currentClip(), "Idle");

    a->setTrigger("Hurt");
    h.step(1);
    EXPECT_EQ(a->currentClip(), "Hurt");
    EXPECT_FALSE(a->getBool("Hurt")); // taken by the transition
    at(2.5);
    // Hurt lasts 0.2 s and has no transition, so it ends well before 2.5 s yet remains the current
    // clip.
    EXPECT_EQ(a->currentClip(), "Hurt");
    EXPECT_FALSE(a->isPlaying());
}

/// Assets of a test package: one clip document and a few frames.
class TestAssets : public AssetResolver {
public:
    SpritePtr sprite(const std::string& name) override {
        // The leading :: picks the free helper; inside the class the plain name would find this
        // member function.
        return name.rfind("f", 0) == 0 ? ::sprite(name) : nullptr;
    }
    TexturePtr texture(const std::string&) override { return nullptr; }
    AudioClipPtr audio(const std::string&) override { return nullptr; }
    TextAssetPtr text(const std::string& name) override {
        if (name != "pulse.json") return nullptr;
        auto t = std::make_shared<TextAsset>();
        t->name = name;
        t->text = R"([{"name": "Pulse", "loop": true, "length": 1,
                       "tracks": [{"property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [2, 2, 1]], [1, [1, 1, 1]]]}]}])";
        return t;
    }
};

TEST_F(AnimatorTest, AuthoredInSceneDocuments) {
    TestAssets assets;
    // Turn is written inline while Pulse comes from a text asset through the resolver, so both
    // ways of supplying clips are covered.
    auto r = buildSceneDocument(e, R"({"objects": [{"name": "Layer", "components": [
        {"type": "Animator", "speed": 3, "defaultClip": "Turn", "clipAssets": ["pulse.json"], "sprites": ["f0"],
         "clips": [{"name": "Turn", "loop": true, "length": 4,
                    "tracks": [{"property": "rotation.z", "keys": [[0, 0], [4, 360]]}]}]}]}]})",
                                "layer.json", e.activeScene(), &assets);
    ASSERT_TRUE(r.ok) << r.error;
    SceneObject* layer = e.find("Layer");
    Animator* a = layer->getComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->hasClip("Pulse"));
    // Nothing has called play(), so the default clip has to start by itself.
    EXPECT_EQ(a->currentClip(), "Turn");
    at(0.5); // 1.5 s of clip time at speed 3: 135 degrees
    EXPECT_NEAR(layer->transform().localEulerAngles().z, 135, 1e-2);
    // A bound method call from another document or a button plays another clip.
    const MethodInfo* play = e.types().find("Animator")->findMethod("Play");
    ASSERT_NE(play, nullptr);
    play->call(*a, std::string("Pulse"));
    at(0.5 + 1.0 / 12); // a quarter turn of Pulse at speed 3
    // 1/12 s at speed 3 is 0.25 s of clip time, halfway between scale 1 at 0 and scale 2 at 0.5.
    EXPECT_NEAR(layer->transform().localScale().x, 1.5f, 1e-3);

    auto bad = buildSceneDocument(e, R"({"objects": [{"name": "Bad", "components": [
        {"type": "Animator", "clips": [{"name": "X", "loop": "yes"}]}]}]})",
                                  "bad.json", e.activeScene());
    EXPECT_FALSE(bad.ok);
    // The message has to lead from the document through object, component field and list index to
    // the faulty key, so an author can find it.
    EXPECT_NE(bad.error.find("bad.json: Bad: Animator.clips: [0]: clip \"X\": loop: expected true or false"),
              std::string::npos)
        << bad.error;
}

TEST_F(AnimatorTest, TweensRunAfterAnimatorsOnTheSameValue) {
    SceneObject* o = e.createObject("O");
    Animator* a = o->addComponent<Animator>();
    a->addClip(clip(R"({"name": "Hold", "loop": true, "length": 1,
                        "tracks": [{"property": "position.x", "keys": [[0, 5], [1, 5]]}]})"));
    a->play("Hold");
    // Relative and linear: 1 unit over 0.5 s adds 0.5 by 0.25 s. If the animator wrote last, x
    // would read 5; if the tween had started from 0, it would read 0.5.
    installTweens(e).moveX(*o, 1, 0.5f).setEase(Ease::Linear).setRelative();
    at(0.25);
    EXPECT_NEAR(o->transform().localPosition().x, 5.5f, 1e-4); // the tween starts from the clip's pose
}

} // namespace
