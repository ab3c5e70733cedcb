#pragma once
// Every scene change: resolves the scene through the scene table, brings its package up to date with
// progress in the package view, runs the optional callback and loads the scene in place of the current one.
#include "app/utility/Enums.h"
#include "app/core/MonoSingleton.h"
#include "app/core/NativeSceneConfig.h"

#include <functional>
#include <optional>
#include <string>

class AssetPackageRequest : public MonoSingleton<AssetPackageRequest>, public IUpdater {
public:
    using Callback = std::function<void()>;
    /// Asks for `scene`; `action` (may be empty) runs just before the scene loads.
    void UpdatePackage(const std::string& scene, Callback action);
    /// The last request again (same scene, same callback).
    void RestUpdatePackage();
    /// Loads the scene of the entry being served (run when the update finished).
    void LoadSceneAsync();

    void OnMessage(const std::string& msg) override;
    void OnProgress(float progress) override;
    void OnVersion(const std::string& ver) override;
    void OnUpdateFinish(bool result, const std::string& error) override;

    static void describe(lt::TypeBuilder<AssetPackageRequest>& t) {
        t.method("UpdatePackage", &AssetPackageRequest::UpdatePackageByName)
            .method("RestUpdatePackage", &AssetPackageRequest::RestUpdatePackage);
    }

private:
    void UpdatePackageByName(std::string scene) { UpdatePackage(scene, nullptr); }
    lt::Task<> UpdateRoutine(std::string packageName);
    lt::Task<> LoadRoutine(NativeSceneConfig::Config config, Callback action);

    std::optional<NativeSceneConfig::Config> _config;
    Callback _action;
    std::string _scene;
};
