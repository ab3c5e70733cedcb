/*
 * Hands the engine's type registry the two picture-book components, each under a string equal to
 * its class name.
 */
#include "app/training/picturebook/PictureBookTypes.h"

#include "app/training/picturebook/PictureBookConfig.h"
#include "app/training/picturebook/PictureBookCtr.h"
#include "engine/core/Engine.h"

void RegisterPictureBookTypes(lt::Engine& engine) {
    auto& t = engine.types();
    t.add<PictureBookCtr>("PictureBookCtr");
    t.add<PictureBookConfig>("PictureBookConfig");
}
