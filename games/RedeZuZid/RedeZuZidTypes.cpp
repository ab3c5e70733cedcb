/*
 * Makes the line-drawing game's components known to an engine by name, after the shared game
 * components they stand on. The last step hands over a reset for the drawing state kept in
 * statics, which no scene reload would clear.
 */
#include "games/RedeZuZid/RedeZuZidTypes.h"

#include "engine/core/Engine.h"
#include "games/RedeZuZid/SMPAdjustment.h"
#include "games/RedeZuZid/SMPCreatures.h"
#include "games/RedeZuZid/SMPDestroyPath.h"
#include "games/RedeZuZid/SMPDrawingManager.h"
#include "games/RedeZuZid/SMPFreezeMoving.h"
#include "games/RedeZuZid/SMPGame.h"
#include "games/RedeZuZid/SMPHome.h"
#include "games/RedeZuZid/SMPTagAndLayer.h"
#include "games/RedeZuZid/SMPTextOutline.h"
#include "games/common/GameResets.h"
#include "games/common/GamesCommon.h"

void RegisterRedeZuZid(lt::Engine& engine) {
    using namespace RedeZuZid;
    RegisterGamesCommon(engine);
    lt::TypeRegistry& t = engine.types();
    // One known name stands for the whole set, so a repeated call on the same engine stops here
    // and adds neither types nor another reset.
    if (t.find("SMPDrawingManager")) return;
    t.add<SMPTagAndLayer>("SMPTagAndLayer");
    t.add<SMPTarget>("SMPTarget");
    t.add<SMPDrawingManager>("SMPDrawingManager");
    t.add<SMPFreezeMoving>("SMPFreezeMoving");
    t.add<SMPDestroyPath>("SMPDestroyPath");
    t.add<SMPAdjustment>("SMPAdjustment");
    t.add<SMPLevel>("SMPLevel");
    t.add<SMPGameController>("SMPGameController");
    t.add<SMPUIManager>("SMPUIManager");
    t.add<SMPAudioManager>("SMPAudioManager");
    t.add<SMPBeeCellular>("SMPBeeCellular");
    t.add<SMPBeeController>("SMPBeeController");
    t.add<SMPDogController>("SMPDogController");
    t.add<SMPGlass>("SMPGlass");
    t.add<SMPSetPosition>("SMPSetPosition");
    t.add<SMPHomeManager>("SMPHomeManager");
    t.add<SMPLevelSelector>("SMPLevelSelector");
    t.add<SMPLevelItem>("SMPLevelItem");
    t.add<SMPSetting>("SMPSetting");
    t.add<SMPTextOutline>("SMPTextOutline");
    // Leaving in the middle of a stroke would otherwise keep freeze raised, because it is lowered
    // only on release or when a drawing manager starts.
    GameResets::Add([] {
        SMPDrawingManager::cloneNumber = 0;
        SMPFreezeMoving::freeze = false;
    });
}
