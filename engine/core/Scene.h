#pragma once
// A loaded scene: a name and its root objects. The engine keeps a list of loaded scenes and one
// persistent scene that holds objects which survive scene loads.
#include <memory>
#include <string>
#include <vector>

namespace lt {

class SceneObject;
class Engine;

class Scene {
public:
    /// `name` is what the scene was requested by: a plain name, or a path such as
    /// "Assets/Screens/HomePage.scene", whose file name without extension becomes the scene's name.
    Scene(Engine& engine, std::string name, int buildIndex = -1);
    ~Scene();

    /// The scene's name ("HomePage"), used in texts and stored keys.
    const std::string& name() const { return name_; }
    /// What it was loaded by (the name or the path); loading this again gives the same scene.
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }
    bool persistent() const { return persistent_; }
    /// In the engine's list of loaded scenes: its objects run. A scene being built is not loaded yet.
    bool loaded() const { return loaded_; }

    std::size_t rootCount() const { return roots_.size(); }
    SceneObject* root(std::size_t i) const { return roots_[i].get(); }
    std::vector<SceneObject*> rootsSnapshot() const;
    /// A root by name, or a descendant by path "Root/Child".
    SceneObject* find(const std::string& path) const;

    /// Creates an active root object. Lifecycle hooks of components added later run as they are added.
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);

private:
    friend class Engine;
    friend class SceneObject;

    Engine& engine_;
    std::string path_;
    std::string name_;
    int buildIndex_ = -1;
    bool persistent_ = false;
    bool loaded_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

} // namespace lt
