#pragma once
// The engine's view of the package system as a scene source. The engine owns the source, the source
// only borrows the system, which detaches it when it goes first.
#include "engine/core/Engine.h"

namespace lt {

class PackageSystem;

class PackageSceneSource final : public SceneSource {
public:
    explicit PackageSceneSource(PackageSystem* system) : system_(system) {}
    void detach() { system_ = nullptr; }
    std::optional<bool> build(Engine& engine, const std::string& name, Scene& scene, std::string& error) override;

private:
    PackageSystem* system_;
};

} // namespace lt
