#pragma once
// The headless harness every scene test uses: an engine with the null renderer's frame loop, a virtual
// clock stepped by the test, injected pointer and key input, and the log kept for reading.
#include "engine/core/Engine.h"

#include <memory>
#include <string>

namespace lt {

class Harness {
public:
    /// The seed every harness starts its engine's random source with, so scene tests are repeatable.
    static constexpr std::uint64_t kDefaultSeed = 1;

    /// A fresh engine; screen 1080 x 2340 unless changed; random source seeded with kDefaultSeed. Log
    /// lines go to the history (and stderr when LT_TEST_LOG is set).
    Harness();
    ~Harness();

    Engine& engine() { return *engine_; }

    /// Runs `n` frames of 1/60 s.
    void step(int n = 1) { engine_->stepFrames(n); }
    /// Runs frames of 1/60 s until `seconds` of virtual time have passed.
    void advance(double seconds) { engine_->advance(seconds); }
    /// Restarts the engine's random source from `seed`.
    void seed(std::uint64_t seed) { engine_->random().setSeed(seed); }
    /// Virtual milliseconds since start.
    std::int64_t nowMs() const { return engine_->time().milliseconds(); }

    // Input in screen pixels, origin bottom-left. Each call is applied at the start of the next frame.
    void pointerDown(Vec2 p, int id = 0);
    void pointerMove(Vec2 p, int id = 0);
    void pointerUp(Vec2 p, int id = 0);
    /// Press and release at `p` over two frames.
    void tap(Vec2 p, int id = 0);
    /// Press at `from`, move to `to` over `seconds` (one move per frame), release.
    void drag(Vec2 from, Vec2 to, double seconds, int id = 0);
    /// Key down in one frame, up in the next.
    void key(Key k);
    void back() { key(Key::Escape); }
    void type(const std::string& text);

    const std::vector<LogEntry>& log() const { return logger().history(); }
    bool logContains(const std::string& text) const { return logger().contains(text); }
    /// The first log entry containing `text`, or nullptr.
    const LogEntry* findLog(const std::string& text) const;

private:
    std::unique_ptr<Engine> engine_;
};

} // namespace lt
