#include "games/RedeZuZid/SMPFreezeMoving.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "games/RedeZuZid/SMPDrawingManager.h"

namespace RedeZuZid {

void SMPFreezeMoving::awake() {
    body_ = lt::Handle<lt::Rigidbody2D>(object().getComponent<lt::Rigidbody2D>());
    // Lines look the manager up by its object's name; the manager also hands itself over when it adds
    // this component (its object goes inactive right after, and inactive objects are not found by name).
    if (!drawingManager.get())
        if (lt::SceneObject* m = engine().find("DrawingManager"))
            drawingManager = lt::Handle<SMPDrawingManager>(m->getComponent<SMPDrawingManager>());
}

void SMPFreezeMoving::update() {
    const SMPDrawingManager* manager = drawingManager.get();
    lt::Rigidbody2D* body = body_.get();
    if (!manager || !body || !manager->freezeWhileDrawing) return;
    const lt::RigidbodyType2D want = freeze ? lt::RigidbodyType2D::Static : lt::RigidbodyType2D::Dynamic;
    if (body->bodyType() != want) body->setBodyType(want);
}

} // namespace RedeZuZid
