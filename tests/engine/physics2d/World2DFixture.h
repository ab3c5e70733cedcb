/*
 * Gives each 2D physics test its own engine and world, with short ways to place objects, plus a
 * component that writes down the contact events it receives. Tests build colliders through the
 * helpers, attach a log to the objects they care about, advance the harness and then read the log.
 * Because a log entry captures positions and the step count at delivery, tests can check when an
 * event arrived as well as what it said.
 */
#pragma once
// A headless engine with the 2D world installed and helpers that build bodies and colliders.
#include "engine/physics2d/Physics2D.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lt::test {

// Members initialise in declaration order: the engine reference needs the harness, and the world
// needs the engine. Keep that order.
struct World2DFixture : ::testing::Test {
    Harness h;
    Engine& e = h.engine();
    Physics2DWorld& world = installPhysics2D(e);

    World2DFixture() { registerPhysics2DTypes(e); }

    // Position and layer are set before the caller adds any component, so colliders join an object
    // that is already in place.
    SceneObject* object(const std::string& name, Vec2 at, int layer = 0) {
        SceneObject* o = e.createObject(name);
        o->transform().setPosition(Vec3(at, 0));
        o->setLayer(layer);
        return o;
    }
    /// A static box (ground, walls) of `size` centred at `at`.
    BoxCollider2D* staticBox(const std::string& name, Vec2 at, Vec2 size, int layer = 0) {
        // No Rigidbody2D is added, and that is what makes the box static.
        auto* c = object(name, at, layer)->addComponent<BoxCollider2D>();
        c->setSize(size);
        return c;
    }
    // Adds the body before the collider and returns the collider; tests reach the body through its
    // object.
    template <class C>
    C* body(const std::string& name, Vec2 at, int layer = 0) {
        SceneObject* o = object(name, at, layer);
        o->addComponent<Rigidbody2D>();
        return o->addComponent<C>();
    }
    CircleCollider2D* ball(const std::string& name, Vec2 at, float radius = 0.5f, int layer = 0) {
        auto* c = body<CircleCollider2D>(name, at, layer);
        c->setRadius(radius);
        return c;
    }
    static Vec2 pos(const Component* c) {
        const Vec3 p = c->transform().position();
        return {p.x, p.y};
    }
};

/// Records every contact event it receives, with the world's step count at delivery.
class ContactLog : public Component, public Contact2DListener {
public:
    struct Entry {
        std::string kind;
        std::string other;
        std::uint64_t step = 0;
        std::vector<ContactPoint2D> contacts;
        Vec2 ownPosition{0, 0};  // this object's transform when the event arrived
        Vec2 bodyPosition{0, 0}; // and its body's pose then
    };
    std::vector<Entry> entries;
    std::function<void(const Entry&)> onEntry;

    int count(const std::string& kind) const {
        int n = 0;
        for (auto& en : entries) n += en.kind == kind;
        return n;
    }
    // Only collision events pass contact data on; trigger entries keep an empty contact list.
    void onCollisionEnter2D(const Collision2D& c) override { add("enter", c.object(), &c); }
    void onCollisionExit2D(const Collision2D& c) override { add("exit", c.object(), &c); }
    void onTriggerEnter2D(Collider2D& o) override { add("tenter", o.objectPtr(), nullptr); }
    void onTriggerStay2D(Collider2D& o) override { add("tstay", o.objectPtr(), nullptr); }
    void onTriggerExit2D(Collider2D& o) override { add("texit", o.objectPtr(), nullptr); }

private:
    void add(const std::string& kind, SceneObject* other, const Collision2D* c) {
        Entry en;
        en.kind = kind;
        en.other = other ? other->name() : "";
        en.step = engine().service<Physics2DWorld>()->stepCount();
        if (c) en.contacts = c->contacts;
        const Vec3 p = transform().position();
        en.ownPosition = {p.x, p.y};
        // Searching parents finds the body even when the log sits on a child. Without a body, the
        // object's own position stands in, so the two fields match.
        if (auto* rb = object().getComponentInParent<Rigidbody2D>()) en.bodyPosition = rb->position();
        else en.bodyPosition = en.ownPosition;
        entries.push_back(en);
        // The entry is stored first, so a callback that reads the log already finds it there. It
        // receives the local copy, which stays valid if `entries` grows meanwhile.
        if (onEntry) onEntry(en);
    }
};

} // namespace lt::test
