#pragma once
// A hole of the whack-a-mole field: it waits a random time, fades a picture in (it can be tapped only once
// fully shown), keeps it up for the configured time and fades it out, then waits again. A tap judges the
// picture, swaps it for its hit picture, swings the hammer and shows the hit mark. Its picture is an
// interface image, so a panel over the field takes the tap first and a hole behind it never sees it.
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/EventHandlers.h"

#include <vector>

namespace lt {
class SceneObject;
class UiImage;
} // namespace lt

class WhackMole_GameManager;

class WhackMole_Item final : public lt::Component, public lt::IPointerDownHandler {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kHammerSeconds = 0.15f;

    int Id = 0;
    float timer = 0;
    float randTime = 0;
    bool IsRandStart = false;
    bool IsClickWait = false;

    static void describe(lt::TypeBuilder<WhackMole_Item>&) {}
    void awake() override;
    void update() override;

    void Init();
    void SetOpenColorImage();
    void SetCloseColorImage();
    void IsJudgment(int id);
    void onPointerDown(lt::PointerEventData& e) override;

    /// Can be tapped now (fully shown, not hit yet).
    bool Tappable() const;
    bool Fading() const { return fade_ != 0; }
    bool Hit() const { return hit_; }

private:
    void setAlpha(float a);
    void setTappable(bool on);

    lt::Handle<WhackMole_GameManager> _GameManager;
    lt::Handle<lt::UiImage> image_;
    std::vector<lt::SpritePtr> Asprites, Bsprites;
    std::vector<lt::Handle<lt::SceneObject>> GoList; ///< 0 the hit mark, 1 the hammer
    lt::Vec2 hammerInitPos{0};
    int fade_ = 0;       ///< +1 fading in, −1 fading out
    float fadeTime_ = 0;
    float hammerTime_ = -1; ///< the hammer's swing, seconds since the tap (< 0: none)
    bool hit_ = false;
};
