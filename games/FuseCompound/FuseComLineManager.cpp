/*
 * Places the two border lines once at start, then each frame shows or hides the warning line and
 * the aim line. The border x values are written into the fruit manager's LeftX and RightX. The
 * warning line follows the game manager's flag, while the aim line follows the pointer and the
 * held fruit. All links are looked up in start, and a missing one turns off just the step that
 * needs it.
 */
#include "games/FuseCompound/FuseComLineManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/SceneCamera.h"
#include "games/FuseCompound/FuseComFruit.h"
#include "games/FuseCompound/FuseComFruitManager.h"
#include "games/FuseCompound/FuseComGameManager.h"
#include "games/FuseCompound/FuseComTools.h"

namespace CompoundBigWatermelon {

void FuseComLineManager::start() {
    _fruitManager = lt::Handle<FuseComFruitManager>(object().getComponent<FuseComFruitManager>());
    _gameManager = lt::Handle<FuseComGameManager>(object().getComponent<FuseComGameManager>());
    m_BorderLine_Left = lt::Handle<lt::SceneObject>(object().find("BorderLine_Left"));
    m_BorderLine_Right = lt::Handle<lt::SceneObject>(object().find("BorderLine_Right"));
    m_Aimline = lt::Handle<lt::SceneObject>(object().find("AimLine"));
    m_Warningline = lt::Handle<lt::SceneObject>(object().find("Warningline"));
    lt::SceneObject* cam = object().find("Main Camera");
    m_MainCamera = lt::Handle<lt::SceneCamera>(cam ? cam->getComponent<lt::SceneCamera>() : nullptr);
    // Runs after the lookups above, since it returns at once without the camera or the fruit
    // manager.
    BorderLineSimpleAdaptScreen();
    if (lt::SceneObject* aim = m_Aimline.get()) aim->setActive(false);
}

void FuseComLineManager::BorderLineSimpleAdaptScreen() {
    const lt::SceneCamera* cam = m_MainCamera.get();
    FuseComFruitManager* fm = _fruitManager.get();
    if (!cam || !fm) return;
    // Without its line object a side is skipped, and the fruit manager keeps the limit it already
    // had for that side.
    const auto place = [&](lt::SceneObject* line, float screenX, float& out) {
        if (!line) return;
        lt::Vec3 p = line->transform().position();
        // The conversion uses the line's own depth, and the result is halved: a screen edge at
        // world x -5 puts the line at -2.5. Only x changes, so the line keeps its height and
        // depth.
        p.x = FuseComTools::ScreenPosToWorldPos(line->transform(), *cam, {screenX, 0}).x * 0.5f;
        line->transform().setPosition(p);
        // A border line that is also a wall moves its body with it.
        if (auto* body = line->getComponent<lt::Rigidbody2D>()) body->setPosition({p.x, p.y});
        out = p.x;
    };
    place(m_BorderLine_Left.get(), 0.f, fm->LeftX);
    place(m_BorderLine_Right.get(), float(cam->targetSize().x), fm->RightX);
}

void FuseComLineManager::update() {
    UpdateWarninglineHandle();
    UpdateAimlineHandle();
}

void FuseComLineManager::UpdateWarninglineHandle() {
    lt::SceneObject* line = m_Warningline.get();
    if (!line || !_gameManager.get()) return;
    const bool warn = _gameManager.get()->GameOverWarning();
    // Switches the object only when the state differs. Hiding it does not disturb the game
    // manager, which reads only the line's position.
    if (line->activeSelf() != warn) line->setActive(warn);
}

void FuseComLineManager::UpdateAimlineHandle() {
    lt::SceneObject* aim = m_Aimline.get();
    FuseComFruitManager* fm = _fruitManager.get();
    if (!aim || !fm) return;
    const lt::Input& in = engine().input();
    if (in.getMouseButtonDown(0)) {
        // A press with no held fruit leaves the line hidden, while a release hides it whether or
        // not a fruit is held.
        if (fm->CurFruit()) aim->setActive(true);
    } else if (in.getMouseButton(0)) {
        UpdateAimlinePos();
    } else if (in.getMouseButtonUp(0)) {
        aim->setActive(false);
    }
}

void FuseComLineManager::UpdateAimlinePos() {
    lt::SceneObject* aim = m_Aimline.get();
    FuseComFruit* cur = _fruitManager.get() ? _fruitManager.get()->CurFruit() : nullptr;
    if (!aim || !cur) return;
    lt::Vec3 p = aim->transform().position();
    // Copies only x from the held fruit, so the line slides sideways and keeps its own height.
    p.x = cur->transform().position().x;
    aim->transform().setPosition(p);
}

} // namespace CompoundBigWatermelon
