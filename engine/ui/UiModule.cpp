/*
 * Registers the component types, then installs the system and returns its events.
 */
#include "engine/ui/UiModule.h"

#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSystem.h"

namespace lt {

EventSystem& installUiModule(Engine& engine) {
    registerUiTypes(engine);
    return installUi(engine);
}

} // namespace lt
