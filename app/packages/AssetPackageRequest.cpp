/*
 * Takes one scene request from the table lookup through the package update to the loaded scene.
 * UpdatePackage stores the request and starts a routine in AssetPackageTool, which reports back
 * through the IUpdater methods; OnUpdateFinish with a true result then starts the second routine,
 * which loads the scene. The stored scene name, callback and table entry are shared by these steps
 * and belong to the latest request.
 */
#include "app/packages/AssetPackageRequest.h"

#include "app/core/HotUpdateCtr.h"
#include "app/core/NativeSceneManager.h"
#include "app/packages/AssetPackageTool.h"
#include "engine/core/Log.h"

void AssetPackageRequest::UpdatePackage(const std::string& scene, Callback action) {
    _action = std::move(action);
    _scene = scene;
    // The name and callback are stored before the lookup, so RestUpdatePackage repeats this
    // request even when it ends here.
    const NativeSceneConfig::Config* config = NativeSceneManager::GetInstance()->UpdateNativeScene(scene);
    if (!config) return; // the table lookup has shown the tip
    _config = *config;
    // Opening clears the texts and bar of the last request, so it comes before the routine sends
    // its first report.
    if (HotUpdateCtr* ctr = HotUpdateCtr::Instance(); ctr && ctr->Package) ctr->Package->OpenLoadSceneAsync();
    engine().startCoroutine(*this, UpdateRoutine(_config->PackageName));
}

lt::Task<> AssetPackageRequest::UpdateRoutine(std::string packageName) {
    co_await AssetPackageTool::UpdatePackage(std::move(packageName), this);
}

// The scene argument is _scene itself, so its assignment changes nothing; the callback is copied
// into the parameter before _action is overwritten.
void AssetPackageRequest::RestUpdatePackage() { UpdatePackage(_scene, _action); }

void AssetPackageRequest::LoadSceneAsync() {
    if (!_config) return;
    engine().startCoroutine(*this, LoadRoutine(*_config, _action));
}

// Entry and callback are taken by value because a new request may replace the members while this
// routine waits for the load.
lt::Task<> AssetPackageRequest::LoadRoutine(NativeSceneConfig::Config config, Callback action) {
    if (action) action();
    const std::string path = NativeSceneManager::GetScenePath(config);
    co_await AssetPackageTool::LoadSceneAsync(path, false, config.PackageName);
    // The error panel lies on the loading panel: while a failed load shows it, both stay.
    HotUpdateCtr* ctr = HotUpdateCtr::Instance();
    if (!ctr || !ctr->Package) co_return;
    const lt::SceneObject* error = ctr->Package->PackageMessage.get();
    // A view without an error panel counts as having no error, so the loading panel closes.
    if (!error || !error->activeSelf()) ctr->Package->CloseLoadSceneAsync();
}

void AssetPackageRequest::OnMessage(const std::string& msg) {
    if (HotUpdateCtr* ctr = HotUpdateCtr::Instance()) ctr->SetVersionProgressInfo(msg, "", 0);
}

void AssetPackageRequest::OnProgress(float progress) {
    if (HotUpdateCtr* ctr = HotUpdateCtr::Instance()) ctr->SetVersionProgressInfo("", "", progress);
}

void AssetPackageRequest::OnVersion(const std::string& ver) {
    HotUpdateCtr* ctr = HotUpdateCtr::Instance();
    // Joined as "name,version", the form HotUpdatePackage::SetSliderVersion splits at the comma.
    if (ctr && _config) ctr->SetVersionProgressInfo("", _config->ChinaSceneName + "," + ver, 0);
}

void AssetPackageRequest::OnUpdateFinish(bool result, const std::string& error) {
    if (!HotUpdateCtr::Instance()) return;
    if (!error.empty()) lt::logger().error("OnUpdateFinish:" + error);
    // The load starts only on success; a false result leaves nothing but the log entry.
    if (result) LoadSceneAsync();
}
