/*
 * Enters the package view and the request object in the engine's type registry under their class
 * names.
 */
#include "app/packages/PackagesTypes.h"

#include "app/packages/AssetPackageRequest.h"
#include "app/packages/HotUpdatePackage.h"
#include "engine/core/Engine.h"

void RegisterPackagesTypes(lt::Engine& engine) {
    auto& t = engine.types();
    t.add<HotUpdatePackage>("HotUpdatePackage");
    t.add<AssetPackageRequest>("AssetPackageRequest");
}
