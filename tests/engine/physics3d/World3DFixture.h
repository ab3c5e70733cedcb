/*
 * Tests derive from the fixture to get a fresh engine, place objects through its helpers, and can
 * attach a listener component that stores contact callbacks in arrival order. Each callback
 * funnels into one private function, which snapshots the event and then calls an optional hook, so
 * a test can inspect the list afterwards or react while the callback runs.
 */
#pragma once
// A headless engine with the 3D world installed and helpers that build bodies and colliders.
#include "engine/physics3d/Physics3D.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lt::test {

struct World3DFixture : ::testing::Test {
    // Members initialise in declaration order: the engine reference comes from h and the world is
    // installed into that engine, so these three lines must keep their order.
    Harness h;
    Engine& e = h.engine();
    Physics3DWorld& world = installPhysics3D(e);

    World3DFixture() { registerPhysics3DTypes(e); }

    SceneObject* object(const std::string& name, Vec3 at, int layer = 0) {
        SceneObject* o = e.createObject(name);
        o->transform().setPosition(at);
        o->setLayer(layer);
        return o;
    }
    BoxCollider* staticBox(const std::string& name, Vec3 at, Vec3 size, int layer = 0) {
        auto* c = object(name, at, layer)->addComponent<BoxCollider>();
        c->setSize(size);
        return c;
    }
    SphereCollider* ball(const std::string& name, Vec3 at, float radius = 0.5f, int layer = 0) {
        SceneObject* o = object(name, at, layer);
        o->addComponent<Rigidbody>();
        auto* c = o->addComponent<SphereCollider>();
        c->setRadius(radius);
        return c;
    }
};

/// Records every contact event it receives.
class ContactLog3D : public Component, public ContactListener {
public:
    struct Entry {
        std::string kind, other;
        std::vector<ContactPoint> contacts;
        Vec3 ownPosition{0, 0, 0}, bodyPosition{0, 0, 0};
    };
    std::vector<Entry> entries;
    // Runs after the entry is stored; the Collision pointer is null for trigger events.
    std::function<void(const Entry&, const Collision*)> onEntry;

    int count(const std::string& kind) const {
        int n = 0;
        for (auto& en : entries) n += en.kind == kind;
        return n;
    }
    void onCollisionEnter(const Collision& c) override { add("enter", c.object(), &c); }
    void onCollisionExit(const Collision& c) override { add("exit", c.object(), &c); }
    void onTriggerEnter(Collider& o) override { add("tenter", o.objectPtr(), nullptr); }
    void onTriggerStay(Collider& o) override { add("tstay", o.objectPtr(), nullptr); }
    void onTriggerExit(Collider& o) override { add("texit", o.objectPtr(), nullptr); }

private:
    void add(const std::string& kind, SceneObject* other, const Collision* c) {
        Entry en;
        en.kind = kind;
        en.other = other ? other->name() : "";
        if (c) en.contacts = c->contacts;
        en.ownPosition = transform().position();
        auto* rb = object().getComponentInParent<Rigidbody>();
        // With no Rigidbody found, both recorded positions are the same.
        en.bodyPosition = rb ? rb->position() : en.ownPosition;
        entries.push_back(en);
        // The hook gets the local copy, so it may clear or grow entries without invalidating its
        // argument.
        if (onEntry) onEntry(en, c);
    }
};

} // namespace lt::test
