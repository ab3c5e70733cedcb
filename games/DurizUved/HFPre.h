#pragma once
// A picture button of the find-the-twin board: two copies of its picture (images "Bule" and "Red"), one
// pure red and one pure green in a random order; it trails its anchor one follow step at a time and, on
// the hardest difficulty, both copies fade out again and again. A tap is judged by the manager.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/FieldTraits.h"

namespace lt {
class SceneObject;
class UiImage;
} // namespace lt

class HFManager;

class HFPre final : public lt::Component {
public:
    lt::Handle<lt::SceneObject> Tr; ///< the anchor it follows
    bool IsImage = false;           ///< shows the sample
    lt::Handle<lt::UiImage> b;
    lt::Handle<lt::UiImage> r;
    float timer = 2;                ///< seconds per follow step
    lt::Color BColor{1, 1, 1, 1};
    lt::Color RColor{1, 1, 1, 1};
    lt::Handle<HFManager> Manager;

    static void describe(lt::TypeBuilder<HFPre>& t);
    void awake() override;
    void start() override;

    void SetPre(const lt::SpritePtr& bRSprite);
    void OnClickT();
    /// One follow step towards the anchor's current place; on arrival the next.
    void DOMoveEnable();
    /// Both copies' tweens (follow and fade) are this button's own; it ends them.
    void KillTweens();
};
