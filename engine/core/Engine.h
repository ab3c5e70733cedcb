#pragma once
// The composition root of the runtime: clock, scheduler, input, scenes, component types, services and
// systems. One frame is: input → fixed steps → updates → routines and invokes → late updates → late-frame
// systems (tweens, animation) → destruction of what was destroyed → pending scene loads → layout → draw.
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace lt {

class SceneObject;
class Component;

/// The frame phases that systems hook into.
enum class Phase {
    FrameStart,   ///< after input was applied, before fixed steps (the UI event system dispatches here)
    FixedStep,    ///< once per fixed step, after components' fixedUpdate (physics steps and events)
    LateFrame,    ///< after lateUpdate (tweens, animators)
    SceneChanged, ///< right after a scene load finished
    PreRender,    ///< layout
    Render,       ///< drawing
    Shutdown,
};

enum class LoadSceneMode { Single, Additive };

/// Makes scenes by name: from a document, from code, or from a package. Tried in order of registration.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    /// Builds `name` into `scene` (not yet active); false with `error` filled when it cannot. Returns
    /// std::nullopt when this source does not know the scene.
    virtual std::optional<bool> build(Engine& engine, const std::string& name, Scene& scene, std::string& error) = 0;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Clock.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }

    /// Runs one frame that lasted `realDelta` of real (or virtual) time. The first frame has length 0, so
    /// a wait of 3.5 s started when the application starts ends in the frame at exactly 3.5 s.
    void runFrame(Nanos realDelta);
    /// Runs frames of 1/fps seconds until `seconds` of unscaled time have passed (headless use).
    void advance(double seconds, int fps = 60);
    /// Runs `n` frames of 1/fps seconds.
    void stepFrames(int n, int fps = 60);
    /// The real-time loop tells each paced frame and whether it was dropped (longer than one and a half
    /// periods); the counts of the active scene are logged when it is left.
    void countPacedFrame(bool dropped) {
        ++pacedFrames_;
        if (dropped) ++droppedFrames_;
    }
    /// Dropped frames since the active scene was loaded.
    std::int64_t droppedFrames() const { return droppedFrames_; }

    Input& input() { return input_; }
    /// The random source games draw from (seed it for a repeatable run).
    Random& random() { return random_; }
    /// Layer names -> numbers for objects, masks and collision rules.
    LayerTable& layers() { return layers_; }
    const LayerTable& layers() const { return layers_; }
    Screen& screen() { return screen_; }
    Scheduler& scheduler() { return scheduler_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    TypeRegistry& types() { return types_; }
    const TypeRegistry& types() const { return types_; }
    Logger& log() { return logger(); }

    // Scenes.
    /// The active scene (the first loaded non-persistent one); always exists.
    Scene& activeScene();
    std::vector<Scene*> loadedScenes();
    Scene& persistentScene();
    /// Asks for a scene to be loaded at the end of this frame (or now, between frames).
    void loadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads a scene immediately (between frames or from a test); false when no source could build it.
    bool loadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    void addSceneSource(std::shared_ptr<SceneSource> source);
    /// Registers a scene built in code.
    void registerScene(const std::string& name, std::function<void(Scene&)> builder);
    /// The build's scene list (name by build index) for callers that walk it.
    std::vector<std::string>& buildScenes() { return buildScenes_; }

    /// Keeps `object` (a root) alive across scene loads by moving it into the persistent scene.
    void dontDestroyOnLoad(SceneObject& object);

    // Objects.
    /// Creates an empty, active root object in the active scene.
    SceneObject* createObject(const std::string& name, SceneObject* parent = nullptr);
    /// Copies `original` (its subtree, components and field values) as a child of `parent` (or a root of
    /// the active scene). References inside the copied tree point at the copies.
    SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                             bool worldPositionStays = false);
    /// Destroys `object` at the end of this frame, or after `delay` scaled seconds.
    void destroy(SceneObject* object, float delay = 0);
    void destroy(Component* component, float delay = 0);
    /// Places a detached tree (built by a loader) under `parent` or as a root of `scene`; its components
    /// wake when the scene is loaded.
    void adopt(std::unique_ptr<SceneObject> root, Scene* scene, SceneObject* parent = nullptr);
    /// Destroys at once (loading code and shutdown; never from inside an update pass).
    void destroyImmediate(SceneObject* object);

    /// An active object by name, or by path "A/B/C" from a root, in loaded scenes; nullptr when none.
    SceneObject* find(const std::string& nameOrPath);
    std::vector<SceneObject*> findWithTag(const std::string& tag);
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        forEachRoot([&](SceneObject& r) { r.getComponentsInChildren<T>(out, includeInactive); });
        return out;
    }
    template <class T>
    T* findObjectOfType(bool includeInactive = false) {
        auto all = findObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    void forEachRoot(const std::function<void(SceneObject&)>& fn);

    // Routines.
    RoutineHandle startCoroutine(Component& owner, Task<> task);
    void stopAllCoroutines(Component& owner) { scheduler_.stopRoutines(&owner); }

    // Services (renderer, audio, physics worlds, package manager...): owned elsewhere or here, by type.
    template <class T>
    T* service() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    void setService(T* s) { services_[typeid(T)] = s; }
    template <class T>
    T& ownService(std::shared_ptr<T> s) {
        owned_.push_back(s);
        setService<T>(s.get());
        return *s;
    }

    using PhaseHook = std::function<void(Engine&)>;
    /// Hooks a system into a phase; lower priority runs first.
    void onPhase(Phase phase, int priority, PhaseHook fn);

    /// Asks the platform loop to stop after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// Runs the shutdown hooks and destroys every scene (also done by the destructor).
    void shutdown();

private:
    friend class SceneObject;
    friend class Scene;
    friend class Lifecycle;

    void runPhase(Phase p);
    void runPass(int k);
    template <void (Component::*Hook)()>
    void runPassOf(int k);
    void compactPass(int k);
    void runPendingStarts();
    void flushDestroyed();
    void performSceneLoads();
    bool buildScene(const std::string& name, Scene& scene, std::string& error);

    Time time_;
    Input input_;
    Screen screen_;
    Random random_;
    LayerTable layers_;
    Scheduler scheduler_{time_};
    MainThreadQueue mainThread_;
    TypeRegistry types_;

    std::vector<std::unique_ptr<Scene>> scenes_; // [0] is the persistent scene
    std::vector<std::shared_ptr<SceneSource>> sources_;
    std::vector<std::string> buildScenes_;
    std::vector<std::pair<std::string, LoadSceneMode>> pendingLoads_;

    // Per-pass lists; null entries are removed after the pass (see Lifecycle).
    std::vector<Component*> passes_[3];
    bool iterating_[3] = {};
    std::size_t holes_[3] = {}; // null entries waiting for compaction
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<SceneObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;

    std::map<std::type_index, void*> services_;
    std::vector<std::shared_ptr<void>> owned_;
    std::map<Phase, std::vector<std::pair<int, PhaseHook>>> hooks_;
    void logFramesOfLeftScene();

    bool quitRequested_ = false;
    std::int64_t pacedFrames_ = 0;
    std::int64_t droppedFrames_ = 0;
    bool shutDown_ = false;
    bool inFrame_ = false;
};

} // namespace lt
