/*
 * Registers the sandbox and then each training game on one engine, through one function per game.
 * The functions share nothing here but the engine, and each game's own file decides what it
 * registers. Adding a game takes its header above and its call below.
 */
#include "program/Games.h"

#include "games/AfterimageEnhancement/AfterimageEnhancementTypes.h"
#include "games/AfterimageSpecialTrain/AfterimageSpecialTrainTypes.h"
#include "games/AllCutFruitFruit/AllCutFruitFruitTypes.h"
#include "games/BallRescue/BallRescueTypes.h"
#include "games/CompareSizes/CompareSizesTypes.h"
#include "games/CutFruit/CutFruitTypes.h"
#include "games/DurizUved/DurizUvedTypes.h"
#include "games/FuseCompound/FuseCompoundTypes.h"
#include "games/MatchingMaster/MatchingMasterTypes.h"
#include "games/RedeZuZid/RedeZuZidTypes.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoTypes.h"
#include "games/Vodezuzu/VodezuzuTypes.h"
#include "games/WhackMole/WhackMoleTypes.h"
#include "games/ZereriAlphabet/ZereriAlphabetTypes.h"
#include "games/sandbox/SandboxTypes.h"

// Application calls this after the engine modules are installed and the random sources seeded, but
// before the app areas and its own scene source are added.
void RegisterGames(lt::Engine& engine) {
    lt::registerSandboxTypes(engine); // the physics sandbox scenes
    RegisterFuseCompound(engine);
    RegisterVodezuzu(engine);
    RegisterDurizUved(engine);
    RegisterAfterimageSpecialTrain(engine);
    RegisterAfterimageEnhancement(engine);
    RegisterBallRescue(engine);
    RegisterRedeZuZid(engine);
    RegisterVeruzidIzerorado(engine);
    RegisterCompareSizes(engine);
    RegisterMatchingMaster(engine);
    RegisterWhackMole(engine);
    RegisterZereriAlphabet(engine);
    RegisterAllCutFruitFruit(engine);
    RegisterCutFruit(engine);
}
