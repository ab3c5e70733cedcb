#pragma once
// Components that want 3D contact events inherit this next to lt::Component. Events are delivered after
// the physics step that produced them, to the components of both parties: the collider's object and,
// when different, the object of the body the collider belongs to. A begin is reported once per
// collider pair. Trigger events need the other collider alive; collision exits are delivered with
// null handles when the other party is gone.
namespace lt {

struct Collision;
class Collider;

class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    /// Every later physics step while the overlap lasts.
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
};

} // namespace lt
