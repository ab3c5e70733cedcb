/*
 * Adds the configuration, drill and history panels to the engine's type registry, each under a
 * string equal to its class name.
 */
#include "app/hyperopia/HyperopiaTypes.h"

#include "app/hyperopia/QH_ConfigPanel.h"
#include "app/hyperopia/QH_DrillPanel.h"
#include "app/hyperopia/QH_HistoryPanel.h"
#include "engine/core/Engine.h"

void RegisterHyperopiaTypes(lt::Engine& engine) {
    auto& t = engine.types();
    t.add<QH_ConfigPanel>("QH_ConfigPanel");
    t.add<QH_DrillPanel>("QH_DrillPanel");
    t.add<QH_HistoryPanel>("QH_HistoryPanel");
}
