#pragma once
// Every scene change: brings the scene's package up to date, runs the optional callback and loads the
// scene in place of the current one.
#include "app/core/Enums.h"
#include "app/core/MonoSingleton.h"

#include <functional>
#include <string>

class AssetPackageRequest : public MonoSingleton<AssetPackageRequest> {
public:
    using Callback = std::function<void()>;
    /// Asks for `sceneName`; `callback` (may be empty) runs just before the scene loads.
    void UpdatePackage(const std::string& sceneName, Callback callback);

    static void describe(lt::TypeBuilder<AssetPackageRequest>& t) {
        t.method("UpdatePackage", &AssetPackageRequest::UpdatePackageByName);
    }

private:
    void UpdatePackageByName(std::string sceneName) { UpdatePackage(sceneName, nullptr); }
};
