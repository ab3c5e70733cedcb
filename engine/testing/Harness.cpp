/*
 * Drives an engine frame by frame for tests by queueing input events and then stepping, so that
 * each event is taken up by a known frame. The pointer and key primitives only queue; tap, drag,
 * key and type also step. Log settings belong to the shared logger, so the constructor resets them
 * and the destructor turns stderr output back on.
 */
#include "engine/testing/Harness.h"

#include <cstdlib>

namespace lt {

Harness::Harness() : engine_(std::make_unique<Engine>()) {
    // A portrait phone's screen, laid out in its own pixels, unless a test says otherwise.
    Screen& s = engine_->screen();
    s.width = s.reference.width = 1080;
    s.height = s.reference.height = 2340;
    s.resolutions = {{1080, 2340}};
    // Runs after the engine is built, so entries from earlier harnesses and from this engine's
    // construction are both dropped.
    logger().clearHistory();
    logger().setHistoryLimit(100000);
    logger().setStderr(std::getenv("LT_TEST_LOG") != nullptr);
    engine_->random().setSeed(kDefaultSeed);
}

Harness::~Harness() {
    // The engine goes first, so lines logged during its teardown still follow the test's stderr
    // setting.
    engine_.reset();
    logger().setStderr(true);
}

void Harness::pointerDown(Vec2 p, int id) {
    engine_->input().push({InputEvent::Kind::PointerDown, id, p, Key::Unknown, {}, {}});
}
void Harness::pointerMove(Vec2 p, int id) {
    engine_->input().push({InputEvent::Kind::PointerMove, id, p, Key::Unknown, {}, {}});
}
void Harness::pointerUp(Vec2 p, int id) {
    engine_->input().push({InputEvent::Kind::PointerUp, id, p, Key::Unknown, {}, {}});
}

void Harness::tap(Vec2 p, int id) {
    pointerDown(p, id);
    step();
    pointerUp(p, id);
    step();
}

void Harness::drag(Vec2 from, Vec2 to, double seconds, int id) {
    pointerDown(from, id);
    step();
    // Rounds to whole frames, with at least one move: 0.5 s gives int(30.5) = 30 moves, and 0 s
    // jumps straight to the target. Press and release add two more frames.
    const int frames = std::max(1, int(seconds * 60 + 0.5));
    for (int i = 1; i <= frames; ++i) {
        pointerMove(from + (to - from) * (float(i) / float(frames)), id);
        step();
    }
    pointerUp(to, id);
    step();
}

void Harness::key(Key k) {
    engine_->input().push({InputEvent::Kind::KeyDown, 0, {}, k, {}, {}});
    step();
    engine_->input().push({InputEvent::Kind::KeyUp, 0, {}, k, {}, {}});
    step();
}

void Harness::type(const std::string& text) {
    engine_->input().push({InputEvent::Kind::Text, 0, {}, Key::Unknown, text, {}});
    step();
}

// The result points into the logger's history, so use it before more is logged or the history is
// cleared.
const LogEntry* Harness::findLog(const std::string& text) const {
    for (const auto& e : logger().history())
        if (e.message.find(text) != std::string::npos) return &e;
    return nullptr;
}

} // namespace lt
