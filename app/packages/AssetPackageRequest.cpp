#include "app/packages/AssetPackageRequest.h"

#include "engine/core/Log.h"

void AssetPackageRequest::UpdatePackage(const std::string& sceneName, Callback callback) {
    lt::logger().warning("请求场景资源包:" + sceneName);
    // Until scenes are served as downloadable packages, the scene comes from the built-in sources.
    if (callback) callback();
    engine().loadScene(sceneName);
}
