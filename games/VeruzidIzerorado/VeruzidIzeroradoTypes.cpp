/*
 * Enters the game's components in the engine's type registry under their names, after the common
 * ones.
 */
#include "games/VeruzidIzerorado/VeruzidIzeroradoTypes.h"

#include "engine/core/Engine.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoGameManager.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoPlayer.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoScoreManager.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoUIManager.h"
#include "games/common/GamesCommon.h"

void RegisterVeruzidIzerorado(lt::Engine& engine) {
    using namespace VeruzidIzerorado;
    RegisterGamesCommon(engine);
    lt::TypeRegistry& t = engine.types();
    // The first name stands for all of them: once it is registered, a repeated call stops here and
    // adds nothing twice.
    if (t.find("VeruzidIzeroradoGameManager")) return;
    t.add<VeruzidIzeroradoGameManager>("VeruzidIzeroradoGameManager");
    t.add<VeruzidIzeroradoUIManager>("VeruzidIzeroradoUIManager");
    t.add<VeruzidIzeroradoScoreManager>("VeruzidIzeroradoScoreManager");
    t.add<VeruzidIzeroradoPlayer>("VeruzidIzeroradoPlayer");
}
