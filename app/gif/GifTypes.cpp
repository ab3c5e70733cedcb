/*
 * Adds GifPlayer to the engine's type registry under its class name.
 */
#include "app/gif/GifTypes.h"

#include "app/gif/GifPlayer.h"
#include "engine/core/Engine.h"

void RegisterGifTypes(lt::Engine& engine) {
    auto& t = engine.types();
    t.add<GifPlayer>("GifPlayer");
}
