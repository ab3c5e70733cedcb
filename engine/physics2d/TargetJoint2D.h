#pragma once
// Pulls a point of this object's Rigidbody2D (`anchor`, in the body's frame) towards a world `target`
// like a damped spring of the given frequency, with at most `maxForce`. Works on dynamic bodies; the
// spring is retuned every step to the body's current mass.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

class b2Joint;

namespace lt {

class Physics2DWorld;
class Rigidbody2D;

class TargetJoint2D : public Component {
public:
    ~TargetJoint2D() override;

    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a);
    Vec2 target() const { return target_; }
    void setTarget(Vec2 t);
    /// When on, the target starts at the anchor's world position (no initial pull). Setting a target
    /// turns it off.
    bool autoConfigureTarget() const { return autoConfigureTarget_; }
    void setAutoConfigureTarget(bool on) { autoConfigureTarget_ = on; }
    float maxForce() const { return maxForce_; }
    void setMaxForce(float f);
    float frequency() const { return frequency_; }
    void setFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float r);

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<TargetJoint2D>& t);

private:
    friend class Physics2DWorld;

    Vec2 anchor_{0, 0};
    Vec2 target_{0, 0};
    bool autoConfigureTarget_ = true;
    float maxForce_ = 1000;
    float frequency_ = 5;
    float dampingRatio_ = 1;

    Physics2DWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    const Rigidbody2D* jointBody_ = nullptr;
};

} // namespace lt
