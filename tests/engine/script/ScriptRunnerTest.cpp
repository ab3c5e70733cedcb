/*
 * Runs short text scripts against a headless engine and checks what the runner injects, expects
 * and reports. The fixture's play loads a script, starts the runner and steps frames until it
 * finishes, after which a test reads the runner's failure state and the engine's quit request.
 * Input is observed from inside the engine by a logging component, and Holder gives scripts a
 * field to reach an object through.
 */
#include "engine/script/ScriptRunner.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace lt;

namespace {

/// Records the input the runner injects.
class InputLog : public Component {
public:
    std::vector<std::string> seen;
    void update() override {
        for (const auto& e : engine().input().events()) {
            switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                seen.push_back("down " + std::to_string(int(e.position.x)) + "," + std::to_string(int(e.position.y)));
                break;
            case InputEvent::Kind::PointerUp: seen.push_back("up"); break;
            case InputEvent::Kind::KeyDown: seen.push_back("key"); break;
            case InputEvent::Kind::Text: seen.push_back("text " + e.text); break;
            default: break;
            }
        }
    }
};

class Holder : public Component {
public:
    Handle<SceneObject> Target;
    static void describe(TypeBuilder<Holder>& t) { t.field("Target", &Holder::Target); }
};

struct ScriptRunnerTest : ::testing::Test {
    Harness h;
    // Bound to the engine inside h, so h has to be declared before it.
    Engine& e = h.engine();
    ScriptRunner runner;
    void SetUp() override {
        e.types().add<Holder>("Holder");
        e.screen().width = 540; // half the reference size: points scale by 0.5
        e.screen().height = 1170;
    }
    // The null passed to start is the interface bridge, so commands that need one fail here. The
    // step limit keeps a stuck script from hanging the test, which means a caller has to check
    // finished() itself. A failed ASSERT leaves only this helper, not the test that called it.
    void play(const std::string& script) {
        std::string err;
        ASSERT_TRUE(runner.load(script, err)) << err;
        runner.start(e, nullptr, {});
        for (int i = 0; i < 2000 && !runner.finished(); ++i) h.step();
    }
};

TEST_F(ScriptRunnerTest, InputCommandsArriveInOrderInScreenPixels) {
    auto* log = e.createObject("log")->addComponent<InputLog>();
    // The comment line and the blank line are skipped, while the # inside the typed text is kept
    // as text.
    play("# a comment\ntap 100 200\n\nkey back\ntype 你好 #1\nwait 0.5\n");
    EXPECT_TRUE(runner.finished());
    EXPECT_FALSE(runner.failed());
    // (100, 200) from the top-left of 1080x2340 is (50, 1070) in 540x1170 pixels with y up.
    EXPECT_EQ(log->seen, (std::vector<std::string>{"down 50,1070", "up", "key", "text 你好 #1"}));
    // The runner asks the engine to quit after a passing script as well as after a failing one.
    EXPECT_TRUE(e.quitRequested());
}

TEST_F(ScriptRunnerTest, ExpectationsAndTargetsByPathOrComponentField) {
    SceneObject* panel = e.createObject("Panel");
    SceneObject* hidden = e.createObject("Hidden", panel);
    hidden->setActive(false);
    // The script names the component and its field, Holder.Target, and never the object "Ctr" that
    // carries them.
    e.createObject("Ctr")->addComponent<Holder>()->Target = Handle<SceneObject>(hidden);
    logger().log("marker line");
    play("expect Panel active\nexpect Panel/Hidden inactive\nexpect Holder.Target inactive\n"
         "expect-log marker\nexpect-scene Untitled\n");
    EXPECT_FALSE(runner.failed()) << runner.failure();
}

TEST_F(ScriptRunnerTest, FirstFailingStepStopsWithItsLineAndReason) {
    e.createObject("Panel");
    play("wait 0.1\nexpect Panel inactive\nexpect Panel active\n");
    EXPECT_TRUE(runner.failed());
    EXPECT_EQ(runner.failure(), "script line 2: expect Panel inactive\n  Panel is active");
    EXPECT_TRUE(e.quitRequested());
}

TEST_F(ScriptRunnerTest, BadScriptsAreRefusedWithTheLine) {
    std::string err;
    // Unknown commands and wrong argument counts are caught by load, before start or any frame.
    // Lines count from 1.
    EXPECT_FALSE(runner.load("wait 1\njump 3\n", err));
    EXPECT_EQ(err, "line 2: unknown command \"jump\"");
    EXPECT_FALSE(runner.load("tap 1\n", err));
    EXPECT_EQ(err, "line 1: tap takes 2 arguments");
}

TEST_F(ScriptRunnerTest, CommandsNeedingTheInterfaceFailClearlyWithoutIt) {
    e.createObject("Button");
    play("click Button\n");
    EXPECT_TRUE(runner.failed());
    EXPECT_NE(runner.failure().find("no interface layer"), std::string::npos);
}

TEST_F(ScriptRunnerTest, VideoSoundIsHeardAboveTheThresholdOverTheAskedTime) {
    struct Case {
        bool measured;
        double dbfs;
        const char* failure; ///< nullptr: the step holds
    } const cases[] = {
        {true, -20, nullptr},
        {true, -60, "the video sound is at -60.0 dBFS"},
        {false, 0, "nothing played"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dbfs);
        ScriptRunner r;
        Harness own; // outlived by the runner its frame hook points at
        double asked = 0;
        r.setSoundLevel([&](double seconds, double& dbfs, std::string& why) {
            asked = seconds;
            dbfs = c.dbfs;
            why = "nothing played";
            return c.measured;
        });
        std::string err;
        ASSERT_TRUE(r.load("expect-video-sound 1.5\n", err)) << err;
        r.start(own.engine(), nullptr, {});
        // Ten frames are enough because the measuring function is handed the 1.5 seconds and
        // answers at once.
        for (int i = 0; i < 10 && !r.finished() && !r.failed(); ++i) own.step();
        EXPECT_EQ(asked, 1.5);
        EXPECT_EQ(r.failed(), c.failure != nullptr);
        if (c.failure) {
            EXPECT_NE(r.failure().find(c.failure), std::string::npos) << r.failure();
        }
    }
    // The fixture's own runner never had setSoundLevel called.
    play("expect-video-sound 1\n"); // no level to measure
    EXPECT_NE(runner.failure().find("no sound level"), std::string::npos);
}

} // namespace
