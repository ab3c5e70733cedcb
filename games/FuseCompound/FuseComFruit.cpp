/*
 * Switches a fruit between its frozen and falling states and filters its collisions down to those
 * worth merging. Init freezes the fruit, so a new one stays out of the fall until EnableFruit
 * runs.
 */
#include "games/FuseCompound/FuseComFruit.h"

#include "engine/core/SceneObject.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <cmath>

namespace CompoundBigWatermelon {

lt::Rigidbody2D* FuseComFruit::Body() {
    // Looked up on first use and again whenever the handle is empty; callers must expect null if
    // the object has no such component.
    if (!m_Rigidbody.get()) m_Rigidbody = lt::Handle<lt::Rigidbody2D>(object().getComponent<lt::Rigidbody2D>());
    return m_Rigidbody.get();
}

lt::CircleCollider2D* FuseComFruit::Collider() {
    if (!m_Collider.get()) m_Collider = lt::Handle<lt::CircleCollider2D>(object().getComponent<lt::CircleCollider2D>());
    return m_Collider.get();
}

void FuseComFruit::Init(FuseComFruitSeriesType fruitSeriesType, CompoundAction onCompoundAction) {
    FuseableFruit();
    m_OnCompoundAction = std::move(onCompoundAction);
    m_FruitSeriesType = fruitSeriesType;
}

void FuseComFruit::FuseableFruit() {
    if (auto* b = Body()) b->setBodyType(lt::RigidbodyType2D::Static);
    if (auto* c = Collider()) c->setEnabled(false);
}

void FuseComFruit::EnableFruit() {
    if (auto* b = Body()) b->setBodyType(lt::RigidbodyType2D::Dynamic);
    if (auto* c = Collider()) c->setEnabled(true);
}

float FuseComFruit::GetRadius() { return Collider() ? Collider()->radius() : 0.f; }

// The absolute value keeps a mirrored fruit's radius positive: 0.5 at an x scale of -0.8 gives
// 0.4.
float FuseComFruit::WorldRadius() { return GetRadius() * std::abs(transform().lossyScale().x); }

void FuseComFruit::onCollisionEnter2D(const lt::Collision2D& col) {
    // The last kind has nothing to merge into. The partner's merged state is not tested here, so
    // the callback has to do it.
    if (m_FruitSeriesType == FuseComFruitSeriesType::BigWatermelon || m_IsMerged) return;
    lt::SceneObject* other = col.object();
    if (!other) return;
    auto* partner = other->getComponent<FuseComFruit>();
    if (!partner || partner->m_FruitSeriesType != m_FruitSeriesType) return;
    if (m_OnCompoundAction) m_OnCompoundAction(col, *this);
}

} // namespace CompoundBigWatermelon
