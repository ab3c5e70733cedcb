/*
 * Ends the game when a trigger contact comes from an object whose name contains "Obstacle" and
 * whose centre is higher than the character's; contacts at the same height or below are ignored.
 */
#include "games/VeruzidIzerorado/VeruzidIzeroradoPlayer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoGameManager.h"

namespace VeruzidIzerorado {

void VeruzidIzeroradoPlayer::onTriggerEnter2D(lt::Collider2D& other) {
    const lt::SceneObject& o = other.object();
    if (o.name().find("Obstacle") == std::string::npos) return;
    if (o.transform().position().y <= transform().position().y) return; // the pillar it stands on
    if (VeruzidIzeroradoGameManager* gm = VeruzidIzeroradoGameManager::Instance()) gm->GameOver();
}

} // namespace VeruzidIzerorado
