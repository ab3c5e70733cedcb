#include "program/Games.h"

#include "games/CompareSizes/CompareSizesTypes.h"
#include "games/FuseCompound/FuseCompoundTypes.h"
#include "games/MatchingMaster/MatchingMasterTypes.h"
#include "games/RedeZuZid/RedeZuZidTypes.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoTypes.h"
#include "games/WhackMole/WhackMoleTypes.h"
#include "games/ZereriAlphabet/ZereriAlphabetTypes.h"
#include "games/sandbox/SandboxTypes.h"

void RegisterGames(lt::Engine& engine) {
    lt::registerSandboxTypes(engine); // the physics sandbox scenes
    RegisterFuseCompound(engine);
    RegisterRedeZuZid(engine);
    RegisterVeruzidIzerorado(engine);
    RegisterCompareSizes(engine);
    RegisterMatchingMaster(engine);
    RegisterWhackMole(engine);
    RegisterZereriAlphabet(engine);
}
