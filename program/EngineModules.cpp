/*
 * Installs the engine's modules on one engine, in an order that world input depends on.
 */
#include "program/EngineModules.h"

#include "engine/anim/AnimModule.h"
#include "engine/media/MediaModule.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/physics3d/Physics3DModule.h"
#include "engine/ui/UiModule.h"
#include "engine/world3d/World3DModule.h"
#include "engine/worldinput/WorldInput.h"

void InstallEngineModules(lt::Engine& engine, bool headless) {
    lt::installUiModule(engine);
    lt::installAnimModule(engine);
    lt::installPhysics2DModule(engine);
    lt::installPhysics3DModule(engine);
    lt::installWorldInput(engine); // after the interface and both physics worlds
    lt::installWorld3DModule(engine);
    lt::AudioConfig audio;
    // Application passes its --headless option through to here; of the modules installed, only the
    // media module is told about it.
    audio.headless = headless;
    lt::installMediaModule(engine, audio);
}
