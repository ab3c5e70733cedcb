/*
 * Runs each application area's setup in one fixed sequence, component types before the content
 * managers, packages and networking.
 */
#include "program/AppAreas.h"

#include "app/account/AccountTypes.h"
#include "app/content/ContentSetup.h"
#include "app/core/CoreTypes.h"
#include "app/gif/GifTypes.h"
#include "app/hyperopia/HyperopiaTypes.h"
#include "app/loaders/LoadersTypes.h"
#include "app/net/Networking.h"
#include "app/packages/AssetPackageTool.h"
#include "app/packages/PackagesTypes.h"
#include "app/record/RecordTypes.h"
#include "app/stimulus/StimulusTypes.h"
#include "app/training/TrainingTypes.h"

// Application's constructor calls this after the engine modules and games are in place and App()
// already holds the engine, preferences, resources and app info.
void InstallAppAreas(lt::Engine& engine) {
    RegisterCoreTypes(engine);
    RegisterPackagesTypes(engine);
    RegisterLoadersTypes(engine);
    RegisterGifTypes(engine);
    RegisterAccountTypes(engine);
    RegisterTrainingTypes(engine);
    RegisterHyperopiaTypes(engine);
    RegisterStimulusTypes(engine);
    RegisterRecordTypes(engine);
    InstallContentManagers();
    InstallPackages(engine);
    InstallNetworking(engine);
}
