/*
 * Registers the smaller set of component types behind the start-up scene and installs the same
 * time-scale hook as RegisterAppTypes. The hook is a single static slot, so whichever function
 * runs last supplies it, with the same behaviour either way.
 */
#include "app/core/CoreTypes.h"

#include "app/core/AppInit.h"
#include "app/core/HotUpdateCtr.h"
#include "app/core/HotUpdateSystem.h"
#include "app/core/HotUpdateWarmTip.h"
#include "app/core/SetActiveRequest.h"
#include "app/core/App.h"
#include "app/utility/TimeUtility.h"
#include "engine/core/Engine.h"

void RegisterCoreTypes(lt::Engine& engine) {
    // The utility library's clock helper drives the running app's clock.
    UtilityTool::TimeUtility::ApplyTimeScale = [](float scale) {
        if (App().engine) App().engine->setTimeScale(scale);
    };
    auto& t = engine.types();
    t.add<AppInit>("AppInit");
    t.add<HotUpdateCtr>("HotUpdateCtr");
    t.add<HotUpdateSystem>("HotUpdateSystem");
    t.add<HotUpdateWarmTip>("HotUpdateWarmTip");
    t.add<SetActiveRequest>("SetActiveRequest");
}
