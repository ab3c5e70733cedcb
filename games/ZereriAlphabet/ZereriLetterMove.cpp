/*
 * Gives a letter a random goal once, then steps it there at a speed independent of frame rate.
 */
#include "games/ZereriAlphabet/ZereriLetterMove.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "games/ZereriAlphabet/ZereriGameManager.h"
#include "games/ZereriAlphabet/ZereriRules.h"
#include "games/common/GameRandom.h"

void ZereriLetterMove::awake() { targetPos = {GameRandom::Range(-4.5f, 4.5f), GameRandom::Range(8.f, 10.f), 0}; }

void ZereriLetterMove::update() {
    if (isGrabbed || !ZereriGameManager::IsGaming) return;
    const lt::Vec3 p = ZereriRules::MoveTowards(transform().position(), targetPos, speed * engine().time().deltaTime);
    transform().setPosition(p);
    const lt::Vec3 d = p - targetPos;
    // MoveTowards returns targetPos itself on the last step, so the squared distance is then
    // exactly 0.
    if (glm::dot(d, d) < 1e-10f) engine().destroy(&object());
}
