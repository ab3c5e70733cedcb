/*
 * Runs the tongue as three states held in two flags: idle, shooting and returning. While idle,
 * update turns a tap into a world point for Shoot, which fixes the target. ShootTongue then moves
 * line[1] outward frame by frame until a letter is caught or the target is near, and ReturnTongue
 * brings it back and hands the letter to the game manager. line[0] is refreshed before either
 * step, and the caught letter and the picture are placed after them, so both follow this frame's
 * tip.
 */
#include "games/ZereriAlphabet/ZereriLine.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/scene/SceneCamera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "games/ZereriAlphabet/ZereriGameManager.h"
#include "games/ZereriAlphabet/ZereriLetterMove.h"
#include "games/ZereriAlphabet/ZereriRules.h"

#include <cmath>

void ZereriLine::describe(lt::TypeBuilder<ZereriLine>& t) {
    t.field("GameManager", &ZereriLine::GameManager)
        .field("startPoint", &ZereriLine::startPoint)
        .field("PlayerImage", &ZereriLine::PlayerImage)
        .field("Body", &ZereriLine::Body)
        .field("Tip", &ZereriLine::Tip)
        .field("speed", &ZereriLine::speed)
        .field("maxDistance", &ZereriLine::maxDistance);
}

lt::Vec3 ZereriLine::mouth() const {
    const lt::SceneObject* m = startPoint.get();
    return m ? m->transform().position() : transform().position();
}

void ZereriLine::start() {
    // Both ends start at the mouth, so the length is 0 and draw hides the body and the tip.
    line[0] = line[1] = mouth();
    if (lt::SceneObject* p = PlayerImage.get()) p->setActive(false);
    draw();
}

void ZereriLine::Shoot(lt::Vec3 at) {
    if (shooting || returning) return;
    if (ZereriGameManager* gm = GameManager.get()) gm->PlayClick();
    at.z = 0;
    const lt::Vec3 from = mouth();
    const lt::Vec3 d = at - from;
    // Normalizing a zero vector would give NaN; a tap on the mouth itself gets a zero direction
    // instead, which makes the mouth the target.
    dir = glm::length(d) < 0.00001f ? lt::Vec3(0) : glm::normalize(d);
    // The tap gives only the direction: with maxDistance 10, a tap 2 units away still aims 10
    // units out.
    target = from + dir * maxDistance;
    shooting = true;
}

void ZereriLine::update() {
    // Outside play the tongue freezes where it is; its flags are kept, so a shot goes on once play
    // resumes.
    if (!ZereriGameManager::IsGaming) return;
    const lt::Input& in = engine().input();
    if (!shooting && !returning) {
        bool tapped = false;
        lt::Vec2 at{0};
        // The first touch just began, or the primary button went down (a press and release within one
        // frame leaves no touch behind, but the button press is still seen).
        if (in.touchCount() > 0 && in.touches()[0].phase == lt::TouchPhase::Began) {
            tapped = true;
            at = in.touches()[0].position;
        } else if (in.getMouseButtonDown(0)) {
            tapped = true;
            at = in.mousePosition();
        }
        // Every pointer here is also a touch: a press on a button (pause, the panels) never shoots.
        if (tapped)
            if (auto* ui = engine().service<lt::UiSystem>(); ui && ui->events().isPointerOverUI(at)) tapped = false;
        if (tapped)
            if (lt::SceneCamera* cam = lt::SceneCamera::main(engine())) Shoot(cam->screenToWorldPoint({at.x, at.y, 10}));
    }
    line[0] = mouth();
    if (shooting) ShootTongue();
    else if (returning) ReturnTongue();
    if (ZereriLetterMove* l = grabbedLetter.get()) l->transform().setPosition(line[1]);
    draw();
}

void ZereriLine::ShootTongue() {
    if (lt::SceneObject* p = PlayerImage.get()) p->setActive(true);
    line[1] = ZereriRules::MoveTowards(line[1], target, speed * engine().time().deltaTime);
    // The whole line from mouth to tip is tested, not just this frame's step, so a letter that
    // drifts across behind the tip is caught too.
    if (!grabbedLetter.get())
        if (auto* world = engine().service<lt::Physics2DWorld>())
            for (const lt::RaycastHit2D& hit : world->linecastAll({line[0].x, line[0].y}, {line[1].x, line[1].y})) {
                lt::Collider2D* c = hit.collider.get();
                ZereriLetterMove* letter = c ? c->object().getComponent<ZereriLetterMove>() : nullptr;
                if (!letter || letter->isGrabbed) continue;
                letter->Grabbed();
                grabbedLetter = lt::Handle<ZereriLetterMove>(letter);
                if (ZereriGameManager* gm = GameManager.get()) gm->AudioPlay(ZereriGameManager::SpriteOf(*letter));
                shooting = false;
                returning = true;
                break; // the first letter met
            }
    // A catch above has already cleared shooting, so this handles only the shot that met nothing.
    if (shooting && glm::distance(line[1], target) < 0.1f) {
        shooting = false;
        returning = true;
    }
}

void ZereriLine::ReturnTongue() {
    // The way back is a fifth faster: 6 units per second at the default speed of 5.
    line[1] = ZereriRules::MoveTowards(line[1], line[0], speed * 1.2f * engine().time().deltaTime);
    // Exact comparison works because MoveTowards returns its goal itself on the last step.
    if (line[1] != line[0]) return;
    if (ZereriLetterMove* l = grabbedLetter.get()) {
        if (ZereriGameManager* gm = GameManager.get()) gm->CheckCorrectLetter(ZereriGameManager::SpriteOf(*l));
        engine().destroy(&l->object());
    }
    grabbedLetter = {};
    returning = false;
    if (lt::SceneObject* p = PlayerImage.get()) p->setActive(false);
}

void ZereriLine::draw() {
    const lt::Vec3 d = line[1] - line[0];
    const float len = glm::length(d);
    if (lt::SceneObject* b = Body.get()) {
        b->setActive(len > 0.01f);
        b->transform().setPosition((line[0] + line[1]) * 0.5f);
        b->transform().setLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f});
        // The scale stretches the picture to the line: a length of 3.2 over a bodyLength of 0.64
        // gives 5. The lower bound keeps the scale above zero.
        b->transform().setLocalScale({std::max(len, 0.01f) / bodyLength, bodyWidth, 1});
    }
    if (lt::SceneObject* t = Tip.get()) {
        t->setActive(len > 0.01f);
        t->transform().setPosition(line[1]);
    }
}
