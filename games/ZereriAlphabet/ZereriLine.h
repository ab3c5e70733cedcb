#pragma once
// The tongue: a tap shoots its tip from the mouth toward the tap, at most maxDistance; the line from the
// mouth to the tip catches the first letter it crosses, which is pulled back and judged at the mouth. A
// shot that meets nothing turns back near its end and costs nothing. Its picture is a body stretched from
// the mouth to the tip and a round tip.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace lt {
class SceneObject;
struct AudioClip;
} // namespace lt

class ZereriGameManager;
class ZereriLetterMove;

class ZereriLine final : public lt::Component {
public:
    lt::Handle<ZereriGameManager> GameManager;
    lt::Handle<lt::SceneObject> startPoint;  ///< the mouth
    lt::Handle<lt::SceneObject> PlayerImage; ///< shown while the tongue is out
    lt::Handle<lt::SceneObject> Body;        ///< stretched from the mouth to the tip
    lt::Handle<lt::SceneObject> Tip;
    float bodyLength = 0.64f; ///< world length of the body picture along x, unscaled
    float bodyWidth = 2.f;    ///< its scale across
    float speed = 5;
    float maxDistance = 10;
    lt::Vec3 line[2]{lt::Vec3(0), lt::Vec3(0)}; ///< 0 the mouth, 1 the tip
    lt::Vec3 target{0};
    lt::Vec3 dir{0};
    bool shooting = false;
    bool returning = false;
    lt::Handle<ZereriLetterMove> grabbedLetter;

    static void describe(lt::TypeBuilder<ZereriLine>& t);
    void start() override;
    void update() override;

    /// Starts a shot toward the world point `at` (as a tap does).
    void Shoot(lt::Vec3 at);
    void ShootTongue();
    void ReturnTongue();

private:
    lt::Vec3 mouth() const;
    void draw();
};
