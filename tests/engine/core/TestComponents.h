/*
 * Supplies two components for the core tests: Recorder writes its lifecycle hooks to a shared
 * journal, and Passive offers fields of many kinds plus two methods that events can call. An
 * engine needs registerTestTypes before a document can name either type. The journal outlives a
 * single test, so a test that compares it has to clear it first.
 */
#pragma once
// Small components that record what happened to them, shared by the core tests.
#include "engine/core/Engine.h"

#include <string>
#include <vector>

namespace lt::test {

// The static inside an inline function is one object for the whole program, however many sources
// include this header. It is returned by reference, so callers can clear it in place.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public Component {
public:
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}
    std::string label;
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    void awake() override { journal().push_back(label + ".awake"); }
    void onEnable() override { journal().push_back(label + ".enable"); }
    void start() override { journal().push_back(label + ".start"); }
    // Counts every call but journals just the first, as the other two per-frame hooks do, so 60
    // frames add one entry and expected journals stay short.
    void update() override {
        ++updates;
        if (updates == 1) journal().push_back(label + ".update");
    }
    void lateUpdate() override {
        ++lateUpdates;
        if (lateUpdates == 1) journal().push_back(label + ".late");
    }
    void fixedUpdate() override {
        ++fixedUpdates;
        if (fixedUpdates == 1) journal().push_back(label + ".fixed");
    }
    void onDisable() override { journal().push_back(label + ".disable"); }
    void onDestroy() override { journal().push_back(label + ".destroy"); }
    static void describe(TypeBuilder<Recorder>& t) { t.field("label", &Recorder::label); }
};

/// An enumeration with a gap in its values, so a number between them is out of range.
enum class Facing { North = 0, East = 1, West = 5 };
LT_ENUM_NAMES(Facing, North, East, West)

/// Has no per-frame hooks: must never appear in the update passes.
class Passive : public Component {
public:
    int value = 0;
    float ratio = 0;
    std::string text;
    Color tint;
    Vec3 offset{0, 0, 0};
    Handle<SceneObject> buddy;
    Handle<Recorder> recorder;
    std::vector<int> numbers;
    Facing facing = Facing::North;
    Event<> onPing;
    Event<int> onNumber;
    // Starts at -1 so that a call to Take with 0 can be told from no call.
    int received = -1;
    int pings = 0;
    void Ping() { ++pings; }
    void Take(int v) { received = v; }
    // The strings are the keys a document uses; a key that is not listed, such as "valu", is
    // refused as an unknown field.
    static void describe(TypeBuilder<Passive>& t) {
        t.field("value", &Passive::value)
            .field("ratio", &Passive::ratio)
            .field("text", &Passive::text)
            .field("tint", &Passive::tint)
            .field("offset", &Passive::offset)
            .field("buddy", &Passive::buddy)
            .field("recorder", &Passive::recorder)
            .field("numbers", &Passive::numbers)
            .field("facing", &Passive::facing)
            .field("onPing", &Passive::onPing)
            .field("onNumber", &Passive::onNumber);
        // Event bindings find their target method by these names.
        t.method("Ping", &Passive::Ping).method("Take", &Passive::Take);
    }
};

inline void registerTestTypes(Engine& e) {
    e.types().add<Recorder>("Recorder");
    e.types().add<Passive>("Passive");
}

} // namespace lt::test
