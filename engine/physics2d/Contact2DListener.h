#pragma once
// Components that want 2D contact events inherit this next to lt::Component. Events are delivered after
// the physics step that produced them (never from inside the solver), to the components of both
// parties: the collider's object and, when different, the object of the body the collider belongs to.
// A begin is reported once per collider pair, however many shape pieces touch. Trigger events need
// the other collider alive; collision exits are delivered with null handles when it is gone.
namespace lt {

struct Collision2D;
class Collider2D;

class Contact2DListener {
public:
    virtual ~Contact2DListener() = default;
    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onCollisionExit2D(const Collision2D&) {}
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    /// Every later physics step while the overlap lasts.
    virtual void onTriggerStay2D(Collider2D& /*other*/) {}
    virtual void onTriggerExit2D(Collider2D& /*other*/) {}
};

} // namespace lt
