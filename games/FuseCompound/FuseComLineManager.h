#pragma once
// The play field's lines: the border lines placed from the screen's width at start (their x values go to
// the fruit manager as the aiming limits), the aim line under the held fruit while the pointer is down,
// and the warning line shown while the game manager warns.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace lt {
class SceneCamera;
class SceneObject;
} // namespace lt

namespace CompoundBigWatermelon {

class FuseComFruitManager;
class FuseComGameManager;

class FuseComLineManager final : public lt::Component {
public:
    static void describe(lt::TypeBuilder<FuseComLineManager>&) {}
    void start() override;
    void update() override;

    void BorderLineSimpleAdaptScreen();
    void UpdateWarninglineHandle();
    void UpdateAimlineHandle();
    void UpdateAimlinePos();

private:
    lt::Handle<FuseComFruitManager> _fruitManager;
    lt::Handle<FuseComGameManager> _gameManager;
    lt::Handle<lt::SceneObject> m_BorderLine_Left;
    lt::Handle<lt::SceneObject> m_BorderLine_Right;
    lt::Handle<lt::SceneObject> m_Aimline;
    lt::Handle<lt::SceneObject> m_Warningline;
    lt::Handle<lt::SceneCamera> m_MainCamera;
};

} // namespace CompoundBigWatermelon
