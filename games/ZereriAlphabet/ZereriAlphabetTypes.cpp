/*
 * Registers the common types and this game's components once per engine, and hooks a reset that
 * clears the manager's two static flags, which would otherwise outlive its scene.
 */
#include "games/ZereriAlphabet/ZereriAlphabetTypes.h"

#include "engine/core/Engine.h"
#include "games/ZereriAlphabet/ZereriGameManager.h"
#include "games/ZereriAlphabet/ZereriLetterMove.h"
#include "games/ZereriAlphabet/ZereriLine.h"
#include "games/common/GameResets.h"
#include "games/common/GamesCommon.h"

void RegisterZereriAlphabet(lt::Engine& engine) {
    RegisterGamesCommon(engine);
    lt::TypeRegistry& t = engine.types();
    if (t.find("ZereriGameManager")) return;
    t.add<ZereriGameManager>("ZereriGameManager");
    t.add<ZereriLine>("ZereriLine");
    t.add<ZereriLetterMove>("ZereriLetterMove");
    // The reset list is not tied to an engine, so this flag keeps a second engine from adding the
    // same reset again.
    static bool resetAdded = false;
    if (!resetAdded) {
        resetAdded = true;
        GameResets::Add([] {
            ZereriGameManager::IsGaming = false;
            ZereriGameManager::isStart = false;
        });
    }
}
