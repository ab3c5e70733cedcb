/*
 * Registers the six loader components under fixed strings. Scene documents refer to types by these
 * strings, so changing one breaks the documents that use it, even if the class keeps its name.
 */
#include "app/loaders/LoadersTypes.h"

#include "app/loaders/LoadAssetBundleUrl.h"
#include "app/loaders/LoadAudioUrl.h"
#include "app/loaders/LoadGifUrl.h"
#include "app/loaders/LoadTextureUrl.h"
#include "app/loaders/LoadTxtUrl.h"
#include "app/loaders/LoadVideoUrl.h"
#include "engine/core/Engine.h"

void RegisterLoadersTypes(lt::Engine& engine) {
    auto& t = engine.types();
    t.add<LoadTextureUrl>("LoadTextureUrl");
    t.add<LoadAudioUrl>("LoadAudioUrl");
    t.add<LoadGifUrl>("LoadGifUrl");
    t.add<LoadVideoUrl>("LoadVideoUrl");
    t.add<LoadTxtUrl>("LoadTxtUrl");
    t.add<LoadAssetBundleUrl>("LoadAssetBundleUrl");
}
