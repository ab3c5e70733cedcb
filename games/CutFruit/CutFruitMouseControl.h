#pragma once
// The swipe: the pointer held down draws a 10-point trail at depth 10 in front of the main camera, and
// while the trail is bright (alpha above 0.5, so for about 0.25 s after release) rays from the camera
// through every trail segment cut what they meet on the "TransparentFX" layer, and nothing else. A cut
// fruit splashes; a press that starts on the interface (a button, a panel) draws no swipe.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

#include <array>
#include <vector>

namespace lt {
class LineRenderer;
class SceneObject;
struct RaycastHit;
} // namespace lt

namespace CutFruit {

class CutFruitMouseControl final : public lt::Component {
public:
    static constexpr int kTrailPoints = 10;
    static constexpr const char* kCutLayer = "TransparentFX";

    lt::Vec2 screenInp{0, 0};
    bool fire = false, fire_prev = false, fire_down = false, fire_up = false;
    lt::Handle<lt::LineRenderer> trail;
    lt::Vec2 start{0, 0}, end{0, 0};
    std::array<lt::Vec3, kTrailPoints> trailPositions{};
    int linePart = 0;
    float lineTimer = 1;
    float trail_alpha = 0;
    int raycastCount = 10;
    bool started = false;
    std::vector<lt::Handle<lt::SceneObject>> splashTemplates, splashFlatTemplates;

    static void describe(lt::TypeBuilder<CutFruitMouseControl>& t);
    void update() override;

    void Control();
    void AddTrailPosition();
    void SendTrailPosition();
    void BlowObject(const lt::RaycastHit& hit);

    /// Objects cut so far (fruits and anything else on the layer).
    int Cuts() const { return cuts_; }

private:
    lt::Vec3 worldAtDepth(lt::Vec2 screen) const;
    void cutAlongTrail();
    void placeSplash(const lt::Handle<lt::SceneObject>& tmpl, lt::Vec3 at);
    int cuts_ = 0;
};

} // namespace CutFruit
