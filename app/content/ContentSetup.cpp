/*
 * Wires the content singletons together: RasterAllManager gets its texts through ResourcesManager
 * and sends its messages to the engine logger, and two global resets empty the bundle table and
 * the resource caches.
 */
#include "app/content/ContentSetup.h"

#include "app/content/AssetBundleManager.h"
#include "app/content/ResourcesManager.h"
#include "app/core/HotUpdateCtr.h"
#include "app/training/raster/RasterAllManager.h"

void InstallContentManagers() {
    RasterAllManager* rasters = RasterAllManager::GetInstance();
    rasters->SetResourceLoader([](const std::string& path) -> std::optional<std::string> {
        auto text = ResourcesManager::GetInstance()->Load<lt::TextAsset>(path);
        // A path that cannot be loaded becomes nullopt, while an existing but empty text still
        // arrives as an empty string.
        if (!text) return std::nullopt;
        return text->text;
    });
    rasters->SetLogSink([](RasterLogLevel level, const std::string& message) {
        if (level == RasterLogLevel::Warning) lt::logger().warning(message);
        else lt::logger().log(message);
    });
    // Leaving a course: bundles with their objects, then the resource caches (see InitGlobalConfig).
    static bool registered = false;
    // A repeated call sets the loader and log sink again but must not add the resets twice.
    if (registered) return;
    registered = true;
    HotUpdateCtr::AddGlobalReset(HotUpdateCtr::GlobalReset::AssetBundles, [] { AssetBundleManager::GetInstance()->UnloadAssetBundle(); });
    HotUpdateCtr::AddGlobalReset(HotUpdateCtr::GlobalReset::Resources, [] { ResourcesManager::GetInstance()->ClearResourecrs(); });
}
