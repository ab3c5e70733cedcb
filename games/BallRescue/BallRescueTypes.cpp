/*
 * Makes the ball game's component types known to an engine's type registry by name, and hands
 * GameResets one callback that puts the game's static state back. The shared game types are
 * registered first, on every call; the rest runs once per registry.
 */
#include "games/BallRescue/BallRescueTypes.h"

#include "engine/core/Engine.h"
#include "games/BallRescue/BallRescueGamePlay.h"
#include "games/BallRescue/BallRescueTier.h"
#include "games/common/GameResets.h"
#include "games/common/GamesCommon.h"

void RegisterBallRescue(lt::Engine& engine) {
    RegisterGamesCommon(engine);
    lt::TypeRegistry& t = engine.types();
    // One name stands for the whole list, so a repeated call with the same engine leaves before
    // adding a type twice.
    if (t.find("BallRescueGamePlay")) return;
    t.add<BallRescueGamePlay>("BallRescueGamePlay");
    t.add<BallRescueGlobal>("BallRescueGlobal");
    t.add<BallRescueBallController>("BallRescueBallController");
    t.add<BallRescueTouchRotate>("BallRescueTouchRotate");
    t.add<BallRescueGameView>("BallRescueGameView");
    t.add<BallRescueSkinView>("BallRescueSkinView");
    t.add<BallRescuePlatformObj>("BallRescuePlatformObj");
    t.add<BallRescueLastPlatformObj>("BallRescueLastPlatformObj");
    t.add<BallRescuePlatformMove>("BallRescuePlatformMove");
    t.add<BallRescueRotateObj>("BallRescueRotateObj");
    t.add<BallRescueZhangAiWuAni>("BallRescueZhangAiWuAni");
    t.add<BallRescueAnNuiObj>("BallRescueAnNuiObj");
    t.add<BallRescueCoinAni>("BallRescueCoinAni");
    // The flag lasts for the process while the registry belongs to an engine: a second engine gets
    // its types but adds no second reset callback.
    static bool resets = false;
    if (!resets) {
        resets = true;
        // Leaving the course forgets the run, the reward flag, the chosen skin and the singletons.
        GameResets::Add([] {
            BallRescueGlobal::ResetStatics();
            BallRescueGamePlay::m_Reward = false;
            BallRescueGameView::isMain = true;
            BallRescueSkinView::Id = 0;
            BallRescuePlayer::Reset();
            BallRescueCarManager::Reset();
            BallRescuePoolManager::Reset();
        });
    }
}
