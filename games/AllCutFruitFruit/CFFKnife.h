#pragma once
// The fixed knife: a tap swings it once ("KnifeAnimation": down and back up); its blade, a child tagged
// "Player" with a trigger collider, cuts the fruits it touches on the way.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace lt {
class SceneObject;
}

namespace AllCutFruitFruit {

class CFFKnife final : public lt::Component {
public:
    lt::Handle<lt::SceneObject> Knife; ///< the pivot the swing turns
    float SwingSeconds = 0.3f;
    float SwingAngle = 80.f; ///< degrees of the swing's lowest point (clockwise)

    static void describe(lt::TypeBuilder<CFFKnife>& t);
    void update() override;

    /// Enables the swing and plays it from its start.
    void OpenAnimator();
    /// Disables the swing again (called when it ends) and rests the knife.
    void CloseAnimator();
    bool Swinging() const { return swinging_; }

private:
    void pose(float degrees);
    bool swinging_ = false;
    float t_ = 0;
};

} // namespace AllCutFruitFruit
