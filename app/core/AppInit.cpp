/*
 * Prepares the application at start-up and then opens its first scene. awake() sets the update
 * mode, makes the cache folders and reads the MyUserStatement flag; start() launches a coroutine
 * that waits 3.5 seconds before handing the scene name to AssetPackageRequest.
 */
#include "app/core/AppInit.h"

#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/PathStatic.h"
#include "app/packages/AssetPackageRequest.h"
#include "engine/storage/Preferences.h"

#include <filesystem>

std::vector<std::string> AppInit::CacheFolders() {
    using P = PathStatic::PersistentDataPath;
    return {P::VIDEOFILE, P::ASSETBUNDLE, P::TEXTUREFILE, P::AUDIOFILE, P::TEXTFILE, P::OTHERFILE, P::DATAPACKET};
}

void AppInit::awake() {
    GameStatic::UpdateMode = UpdateMode::HostPlayMode;
    for (const std::string& folder : CacheFolders()) {
        // The error_code overloads report failure instead of throwing, so a folder that cannot be
        // made is logged and the rest are still tried.
        std::error_code ec;
        if (std::filesystem::is_directory(folder, ec)) continue;
        if (std::filesystem::create_directories(folder, ec)) lt::logger().log("创建缓存文件夹:" + folder);
        else lt::logger().error("缓存文件夹创建失败:" + folder + " " + ec.message());
    }
    // Only a stored 1 counts as true; a missing value or missing preferences gives false.
    GameStatic::IsMyUserStatement = App().prefs && App().prefs->getInt("MyUserStatement", 0) == 1;
}

void AppInit::start() { engine().startCoroutine(*this, OpenHomePage()); }

lt::Task<> AppInit::OpenHomePage() {
    co_await lt::delayMs(3500);
    const std::string scene = App().firstScene.empty() ? std::string("HomePage") : App().firstScene;
    if (AssetPackageRequest* request = AssetPackageRequest::Instance()) request->UpdatePackage(scene, nullptr);
}
