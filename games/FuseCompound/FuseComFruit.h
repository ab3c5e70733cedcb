#pragma once
// One fruit in play: its kind, its body and circle collider, and the merge callback that its collisions
// with a fruit of the same kind run. Held and frozen fruits have a static body and no collider.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics2d/Contact2DListener.h"
#include "games/FuseCompound/FuseComGameConfig.h"

#include <functional>

namespace lt {
class CircleCollider2D;
class Rigidbody2D;
} // namespace lt

namespace CompoundBigWatermelon {

class FuseComFruit final : public lt::Component, public lt::Contact2DListener {
public:
    using CompoundAction = std::function<void(const lt::Collision2D&, FuseComFruit&)>;

    static void describe(lt::TypeBuilder<FuseComFruit>&) {}

    void Init(FuseComFruitSeriesType fruitSeriesType, CompoundAction onCompoundAction);
    /// Static body, collider off: the held and the frozen state.
    void FuseableFruit();
    /// Dynamic body, collider on.
    void EnableFruit();
    void Fall() { EnableFruit(); }
    /// The collider's radius in its own units.
    float GetRadius();
    /// The radius in world units (the collider's radius times the object's scale).
    float WorldRadius();
    FuseComFruitSeriesType FruitType() const { return m_FruitSeriesType; }

    lt::Rigidbody2D* Body();
    lt::CircleCollider2D* Collider();
    /// Already taken by a merge this step (it is destroyed at the end of the frame).
    bool Merged() const { return m_IsMerged; }
    void MarkMerged() { m_IsMerged = true; }

    void onCollisionEnter2D(const lt::Collision2D& col) override;

private:
    lt::Handle<lt::Rigidbody2D> m_Rigidbody;
    lt::Handle<lt::CircleCollider2D> m_Collider;
    FuseComFruitSeriesType m_FruitSeriesType = FuseComFruitSeriesType::Mangosteen;
    CompoundAction m_OnCompoundAction;
    bool m_IsMerged = false;
};

} // namespace CompoundBigWatermelon
