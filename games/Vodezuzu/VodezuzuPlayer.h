#pragma once
// The target animal: its trigger box (its picture's bounds) scores a drop of the move object every physics
// step it overlaps; it wanders on the harder difficulties and is animated on the hardest.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace lt {
class SpriteRenderer;
}

class VodezuzuGameManager;

class VodezuzuPlayer final : public lt::Component {
public:
    lt::Handle<VodezuzuGameManager> Instance;
    lt::Handle<lt::SpriteRenderer> sprite;
    bool animator = false; ///< the hardest difficulty's animation runs

    static constexpr float kMoveSeconds = 3.f;

    static void describe(lt::TypeBuilder<VodezuzuPlayer>& t);
    void awake() override;
    void fixedUpdate() override;

    /// Wanders: a move to RangePosition2 over 3 s, then again, for as long as the scene lives.
    void MoveLevel();
    void AnimationLevel();
    /// The trigger contact lasts: a released drop scores once.
    void OnTriggerStay();
    bool Touching() const;
};
