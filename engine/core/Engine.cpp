/*
 * Runs the engine's frames and owns the scenes, from loading and waking to destruction. Each frame
 * applies input, runs fixed steps, updates, routines and late updates, then frees what was
 * destroyed and performs queued scene loads before the render phases. The inFrame_ flag ties these
 * parts together: while it is set, loads and destructions are queued, so a running pass never
 * loses an object it still walks, and outside it they happen at once. Scene and source positions
 * carry meaning: scenes_[0] is the persistent scene, scenes_[1] the active one, and sources_[0]
 * holds the code builders.
 */
#include "engine/core/Engine.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cassert>

namespace lt {

namespace {
/// Scenes registered as code builders.
class CodeSceneSource final : public SceneSource {
public:
    std::map<std::string, std::function<void(Scene&)>> builders;
    std::optional<bool> build(Engine&, const std::string& name, Scene& scene, std::string&) override {
        auto it = builders.find(name);
        // An empty optional means "not mine" and lets buildScene() ask the next source, whereas
        // false would end the search with an error.
        if (it == builders.end()) return std::nullopt;
        it->second(scene);
        return true;
    }
};
} // namespace

// The order of the pushes matters: persistentScene() reads the front of scenes_ and the other
// scene loops start at index 1.
Engine::Engine() {
    auto persistent = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
    persistent->persistent_ = true;
    persistent->loaded_ = true;
    scenes_.push_back(std::move(persistent));
    scenes_.push_back(std::make_unique<Scene>(*this, "Untitled"));
    scenes_.back()->loaded_ = true;
    // Must stay the first source, because registerScene() casts sources_.front() to
    // CodeSceneSource without a check.
    sources_.push_back(std::make_shared<CodeSceneSource>());
    logger().setClock([this] { return time_.milliseconds(); });
}

Engine::~Engine() {
    shutdown();
    // The clock installed by the constructor captures this, and the logger is reached through a
    // free function rather than owned here, so the callback must go before time_ does.
    logger().setClock({});
}

// The hooks run while every scene still exists, so systems can let go of scene objects. Later
// calls return at once, which lets the destructor call this after an explicit shutdown.
void Engine::shutdown() {
    if (shutDown_) return;
    logFramesOfLeftScene();
    runPhase(Phase::Shutdown);
    shutDown_ = true;
    // Scenes go in reverse order of loading, the persistent one last.
    while (!scenes_.empty()) scenes_.pop_back();
    for (auto& p : passes_) p.clear();
    pendingStart_.clear();
}

void Engine::onPhase(Phase phase, int priority, PhaseHook fn) {
    auto& list = hooks_[phase];
    list.emplace_back(priority, std::move(fn));
    // A stable sort keeps hooks of equal priority in registration order: A(10), B(0), C(10) run as
    // B, A, C.
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.first < b.first; });
}

void Engine::runPhase(Phase p) {
    auto it = hooks_.find(p);
    if (it == hooks_.end()) return;
    // Iterates over a copy, so a hook may register another for the same phase without invalidating
    // the loop; the new one first runs the next time the phase does.
    auto hooks = it->second;
    for (auto& [prio, fn] : hooks) fn(*this);
}

// ---- Scenes ---------------------------------------------------------------------------------------------

Scene& Engine::persistentScene() { return *scenes_.front(); }

// Creates an empty scene when only the persistent one is left, for example when code run by the
// teardown of the last scene asks for the active one.
Scene& Engine::activeScene() {
    if (scenes_.size() < 2) {
        scenes_.push_back(std::make_unique<Scene>(*this, "Untitled"));
        scenes_.back()->loaded_ = true;
    }
    return *scenes_[1];
}

std::vector<Scene*> Engine::loadedScenes() {
    std::vector<Scene*> out;
    for (std::size_t i = 1; i < scenes_.size(); ++i) out.push_back(scenes_[i].get());
    return out;
}

void Engine::addSceneSource(std::shared_ptr<SceneSource> source) { sources_.push_back(std::move(source)); }

// Registering a name again replaces its builder but keeps its place in buildScenes_, so build
// indices stay stable.
void Engine::registerScene(const std::string& name, std::function<void(Scene&)> builder) {
    static_cast<CodeSceneSource&>(*sources_.front()).builders[name] = std::move(builder);
    if (std::find(buildScenes_.begin(), buildScenes_.end(), name) == buildScenes_.end())
        buildScenes_.push_back(name);
}

void Engine::loadScene(const std::string& name, LoadSceneMode mode) {
    if (!inFrame_) {
        loadSceneNow(name, mode);
        return;
    }
    pendingLoads_.emplace_back(name, mode);
}

bool Engine::buildScene(const std::string& name, Scene& scene, std::string& error) {
    // Later sources (packages) are asked first so that they can override built-in scenes.
    for (auto it = sources_.rbegin(); it != sources_.rend(); ++it) {
        auto r = (*it)->build(*this, name, scene, error);
        // A source that knows the scene but fails returns false, which also ends the search; its
        // own error text is kept.
        if (r.has_value()) return *r;
    }
    error = "no scene named \"" + name + "\"";
    return false;
}

// Builds the new scene before touching the old ones, so a failed load leaves the current scenes
// running. The build index is the position in buildScenes_, or -1 for a name not listed there:
// with {"Menu", "Game"}, "Game" gets 1.
bool Engine::loadSceneNow(const std::string& name, LoadSceneMode mode) {
    auto it = std::find(buildScenes_.begin(), buildScenes_.end(), name);
    const int index = it == buildScenes_.end() ? -1 : int(it - buildScenes_.begin());
    auto scene = std::make_unique<Scene>(*this, name, index);
    // Sources build inactive-free detached content straight into the new scene object; it is not in the
    // loaded list yet, so nothing of it runs until it is adopted below.
    std::string error;
    if (!buildScene(name, *scene, error)) {
        logger().error("Scene \"" + name + "\" could not be loaded: " + error);
        return false;
    }
    if (mode == LoadSceneMode::Single) {
        // Has to come before the loop below, since it reads the name of the scene being left
        // through activeScene().
        logFramesOfLeftScene();
        // The old scenes go first (their objects see onDisable/onDestroy), then the new one wakes.
        while (scenes_.size() > 1) {
            // Taken off the list before its objects are torn down, so lookups made from their
            // callbacks no longer see this scene. If such a callback makes activeScene() add a
            // fresh scene, the loop removes that too.
            auto old = std::move(scenes_.back());
            scenes_.pop_back();
            old->loaded_ = false;
            for (SceneObject* r : old->rootsSnapshot()) Lifecycle::tearDown(*r);
            old.reset();
        }
    }
    Scene* raw = scene.get();
    raw->loaded_ = true;
    scenes_.push_back(std::move(scene));
    // Components that destroy objects while they wake (a duplicate singleton) must not free an object this
    // loop is still activating: destruction waits until every root is active, as it does inside a frame.
    const bool wasInFrame = inFrame_;
    // This also makes loadScene() calls from waking components queue up; they are carried out at
    // the end of the next frame.
    inFrame_ = true;
    for (SceneObject* r : raw->rootsSnapshot())
        if (r->alive()) r->refreshActive(true);
    inFrame_ = wasInFrame;
    if (!inFrame_) flushDestroyed();
    runPhase(Phase::SceneChanged);
    return true;
}

void Engine::logFramesOfLeftScene() {
    // Only frames reported through countPacedFrame() count, so a headless run logs nothing here.
    if (pacedFrames_ > 0)
        logger().log("Scene \"" + activeScene().name() + "\" left: " + std::to_string(droppedFrames_) +
                     " dropped frames of " + std::to_string(pacedFrames_));
    pacedFrames_ = 0;
    droppedFrames_ = 0;
}

void Engine::performSceneLoads() {
    // Works on a moved-out list, because a load may request further loads; those stay in
    // pendingLoads_ for the next frame instead of growing the list being walked.
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (auto& [name, mode] : loads) loadSceneNow(name, mode);
}

// Climbs to the root first, so passing a child moves its whole tree. Does nothing if the tree is
// already persistent or belongs to no scene.
void Engine::dontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    Scene* from = root->scene();
    Scene& to = persistentScene();
    if (!from || from == &to) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& p) { return p.get() == root; });
    if (it == from->roots_.end()) return;
    // Ownership is taken out before the erase; erasing a slot that still owned the root would
    // delete the tree.
    auto owned = std::move(*it);
    from->roots_.erase(it);
    to.roots_.push_back(std::move(owned));
    root->setScene(&to);
}

// ---- Objects --------------------------------------------------------------------------------------------

SceneObject* Engine::createObject(const std::string& name, SceneObject* parent) {
    return (parent && parent->scene() ? *parent->scene() : activeScene()).createObject(name, parent);
}

namespace {
// Redirects references during a copy. Anything outside the copied tree is returned unchanged, so a
// clone keeps pointing at the same shared objects as its original.
class TreeCloneMap final : public CloneMap {
public:
    std::map<const SceneObject*, SceneObject*> objects;
    SceneObject* mapObject(SceneObject* o) const override {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Component* mapComponent(Component* c) const override {
        if (!c) return nullptr;
        auto it = objects.find(c->objectPtr());
        if (it == objects.end()) return c;
        const SceneObject& src = *it->first;
        for (std::size_t i = 0; i < src.componentCount(); ++i)
            if (src.componentAt(i) == c && i < it->second->componentCount()) return it->second->componentAt(i);
        return c;
    }
};

// First of two passes: builds objects and components and records each source object in the map.
// Field values wait for copyFields(), because a field may refer to an object later in the tree
// that has no copy yet.
std::unique_ptr<SceneObject> cloneShape(Engine& e, const SceneObject& src, TreeCloneMap& map) {
    auto copy = std::make_unique<SceneObject>(e, src.name());
    map.objects[&src] = copy.get();
    copy->setTag(src.tag());
    copy->setLayer(src.layer());
    copy->transform().setLocalPosition(src.transform().localPosition());
    copy->transform().setLocalRotation(src.transform().localRotation());
    copy->transform().setLocalScale(src.transform().localScale());
    copy->setActive(src.activeSelf());
    for (SceneObject* ch : src.childrenSnapshot()) {
        copy->adoptChild(cloneShape(e, *ch, map));
    }
    for (std::size_t i = 0; i < src.componentCount(); ++i) {
        const Component* c = src.componentAt(i);
        const ComponentType* t = c->type();
        if (!t || !t->create) {
            logger().warning("instantiate: component of " + src.path() + " has no registered type; not copied");
            continue;
        }
        auto made = t->create();
        made->setEnabled(c->enabled());
        copy->attach(std::move(made), t->callbacks, t, false);
    }
    return copy;
}

// Second pass, run once the map is complete. j advances only for components that cloneShape()
// could create, so the pairs stay aligned: with source components A, unregistered, B, source index
// 2 is paired with copy index 1.
void copyFields(const SceneObject& src, SceneObject& dst, const TreeCloneMap& map) {
    std::size_t j = 0;
    for (std::size_t i = 0; i < src.componentCount(); ++i) {
        const Component* c = src.componentAt(i);
        const ComponentType* t = c->type();
        if (!t || !t->create) continue;
        if (j >= dst.componentCount()) break;
        Component* d = dst.componentAt(j++);
        for (const FieldInfo* f : t->allFields()) f->copy(*c, *d, map);
    }
    for (std::size_t k = 0; k < src.childCount() && k < dst.childCount(); ++k)
        copyFields(*src.child(k), *dst.child(k), map);
}
} // namespace

SceneObject* Engine::instantiate(const SceneObject& original, SceneObject* parent, bool worldPositionStays) {
    TreeCloneMap map;
    auto copy = cloneShape(*this, original, map);
    copyFields(original, *copy, map);
    SceneObject* raw = copy.get();
    adopt(std::move(copy), parent ? parent->scene() : &activeScene(), parent);
    // Done after adopt(), when the copy has its final parent. Components that wake inside adopt()
    // therefore still see the copied local placement, and the scale stays the local one.
    if (worldPositionStays) {
        raw->transform().setPosition(original.transform().position());
        raw->transform().setRotation(original.transform().rotation());
    }
    return raw;
}

// Takes ownership of the tree. A given parent decides the scene, overriding the scene argument.
// Activation comes last, once parent and scene are set, and only in a loaded scene; content of a
// scene still being built is woken by loadSceneNow().
void Engine::adopt(std::unique_ptr<SceneObject> root, Scene* scene, SceneObject* parent) {
    SceneObject* raw = root.get();
    raw->parent_ = parent;
    if (parent) parent->children_.push_back(std::move(root));
    else scene->roots_.push_back(std::move(root));
    raw->setScene(parent ? parent->scene() : scene);
    raw->transform().invalidate();
    if (raw->scene() && raw->scene()->loaded()) raw->refreshActive(parent ? parent->activeInHierarchy() : true);
}

void Engine::destroy(SceneObject* object, float delay) {
    if (!object || !object->alive()) return;
    if (delay > 0) {
        // The delayed call holds a handle rather than the pointer, so an object that is gone
        // before the delay ends is skipped.
        Handle<SceneObject> h(object);
        scheduler_.invoke(nullptr, {}, delay, 0, [this, h] {
            if (h) destroy(h.get());
        });
        return;
    }
    // A second request in the same frame is a no-op, so each object is queued once.
    if (object->destroyQueued_) return;
    object->destroyQueued_ = true;
    destroyObjects_.emplace_back(object);
    if (!inFrame_) flushDestroyed();
}

void Engine::destroy(Component* component, float delay) {
    if (!component || !component->alive()) return;
    if (delay > 0) {
        Handle<Component> h(component);
        scheduler_.invoke(nullptr, {}, delay, 0, [this, h] {
            if (h) destroy(h.get());
        });
        return;
    }
    if (component->destroyQueued_) return;
    component->destroyQueued_ = true;
    destroyComponents_.emplace_back(component);
    if (!inFrame_) flushDestroyed();
}

void Engine::destroyImmediate(SceneObject* object) {
    if (!object || !object->alive()) return;
    Handle<SceneObject> h(object);
    // Set before the teardown so that a destroy() call on this object from its own callbacks does
    // nothing.
    object->destroyQueued_ = true;
    Lifecycle::tearDown(*object);
    // The callbacks may already have freed the object; the handle tells, and the raw pointer must
    // not be used after that.
    if (!h) return;
    // Finds the list that owns the object: the parent's children or the scene's roots. A detached
    // object has neither, so its own child list stands in, the search finds nothing, and whoever
    // holds the object keeps it.
    auto& list = object->parent_ ? object->parent_->children_
                                 : (object->scene_ ? object->scene_->roots_ : object->children_);
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == object; });
    if (it != list.end()) list.erase(it); // deletes the subtree
}

void Engine::flushDestroyed() {
    // onDestroy may destroy more; keep going until nothing is queued.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The queue is moved out first, since teardown callbacks may add entries, which the outer
        // loop picks up in its next round. Components go before objects, and entries whose target
        // has died meanwhile are skipped.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& h : comps) {
            Component* c = h.get();
            if (!c) continue;
            SceneObject* o = c->objectPtr();
            Lifecycle::tearDown(*c);
            auto it = std::find_if(o->components_.begin(), o->components_.end(),
                                   [&](auto& p) { return p.get() == c; });
            if (it != o->components_.end()) o->components_.erase(it);
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& h : objs)
            if (h) destroyImmediate(h.get());
    }
}

void Engine::forEachRoot(const std::function<void(SceneObject&)>& fn) {
    // fn must not load or unload scenes, as that would change scenes_ under this loop.
    for (auto& s : scenes_)
        for (SceneObject* r : s->rootsSnapshot()) fn(*r);
}

SceneObject* Engine::find(const std::string& nameOrPath) {
    SceneObject* found = nullptr;
    const bool isPath = nameOrPath.find('/') != std::string::npos;
    std::function<void(SceneObject&)> search = [&](SceneObject& o) {
        // An inactive object hides its whole subtree. The search goes depth first, parents before
        // children, and stops at the first match.
        if (found || !o.activeInHierarchy()) return;
        if (o.name() == nameOrPath) {
            found = &o;
            return;
        }
        for (SceneObject* c : o.childrenSnapshot()) search(*c);
    };
    for (std::size_t i = 1; i <= scenes_.size() && !found; ++i) {
        // With three scenes, i runs 1, 2, 3 and visits indices 1, 2, 0.
        Scene& s = *scenes_[i % scenes_.size()]; // loaded scenes first, the persistent one last
        if (isPath) {
            SceneObject* o = s.find(nameOrPath.front() == '/' ? nameOrPath.substr(1) : nameOrPath);
            if (o && o->activeInHierarchy()) found = o;
        } else {
            for (SceneObject* r : s.rootsSnapshot()) search(*r);
        }
    }
    return found;
}

// Unlike find(), this lists matches in the persistent scene first, because forEachRoot() starts at
// scenes_[0].
std::vector<SceneObject*> Engine::findWithTag(const std::string& tag) {
    std::vector<SceneObject*> out;
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        if (o.tag() == tag) out.push_back(&o);
        for (SceneObject* c : o.childrenSnapshot()) walk(*c);
    };
    forEachRoot(walk);
    return out;
}

RoutineHandle Engine::startCoroutine(Component& owner, Task<> task) {
    if (!owner.objectPtr() || !owner.object().activeInHierarchy()) {
        logger().warning("Coroutine couldn't be started because \"" + owner.object().name() + "\" is inactive");
        return {};
    }
    return scheduler_.start(std::move(task), &owner, &owner);
}

// ---- Frame loop -----------------------------------------------------------------------------------------

void Engine::runPendingStarts() {
    // Loops by index and rereads the size, because start() may create components that append to
    // this list; they are started in the same run.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c) continue;
        // Cleared even when the component is skipped as disabled, otherwise it would still count
        // as queued.
        c->startQueued_ = false;
        if (c->started_ || !c->enabledState_) continue; // re-queued when enabled again
        c->started_ = true;
        c->start();
    }
    pendingStart_.clear();
}

template <void (Component::*Hook)()>
void Engine::runPassOf(int k) {
    auto& list = passes_[k];
    const std::size_t n = list.size(); // components enabled during the pass wait for the next one
    iterating_[k] = true;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Empty entries are components that left during the pass. Those not yet started are passed
        // over, so start() comes before the first hook call.
        if (c && c->started_) (c->*Hook)();
    }
    // Must be reset before compactPass(), which refuses to move entries while the pass is
    // iterating.
    iterating_[k] = false;
    compactPass(k);
}

void Engine::runPass(int k) {
    if (k == 0) runPassOf<&Component::update>(0);
    else if (k == 1) runPassOf<&Component::lateUpdate>(1);
    else runPassOf<&Component::fixedUpdate>(2);
}

// Closes the gaps in order and updates the index each component keeps of its place: [A, null, B]
// becomes [A, B], and B's slot changes from 2 to 1.
void Engine::compactPass(int k) {
    auto& list = passes_[k];
    if (iterating_[k] || holes_[k] == 0) return;
    holes_[k] = 0;
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.size(); ++r) {
        if (!list[r]) continue;
        list[w] = list[r];
        list[w]->slots_[k] = int(w);
        ++w;
    }
    list.resize(w);
}

void Engine::runFrame(Nanos realDelta) {
    if (shutDown_) return;
    inFrame_ = true;
    Time& t = time_;
    // The first frame is the moment the application starts: no time has passed before it.
    if (t.frameCount == 0) realDelta = 0;
    ++t.frameCount;
    // The cap applies after scaling and only to scaled time: with a maximum of 0.1 s, a 0.5 s
    // hitch at scale 1 moves scaledNow by 0.1 s but unscaledNow by 0.5 s. It also bounds how many
    // fixed steps one frame has to catch up.
    const Nanos scaled = std::min<Nanos>(Nanos(double(realDelta) * t.timeScale),
                                         secondsToNanos(t.maximumDeltaTime));
    t.unscaledNow += realDelta;
    t.scaledNow += scaled;
    t.unscaledDeltaTime = float(nanosToSeconds(realDelta));

    mainThread_.drain();
    input_.beginFrame();
    runPhase(Phase::FrameStart);
    runPendingStarts();

    const Nanos fixedStep = secondsToNanos(t.fixedDeltaTime);
    // Leftover time carries over: with 20 ms steps and 50 ms of scaled time, steps end at 20 and
    // 40 ms and the last 10 ms wait for a later frame. The check for a positive step prevents an
    // endless loop.
    while (fixedStep > 0 && t.fixedNow + fixedStep <= t.scaledNow) {
        t.fixedNow += fixedStep;
        // fixedUpdate() reads the step length as deltaTime; the frame's own length is put back
        // before update().
        t.deltaTime = t.fixedDeltaTime;
        runPass(2);
        runPhase(Phase::FixedStep);
        runPendingStarts();
    }

    t.deltaTime = float(nanosToSeconds(scaled));
    runPendingStarts();
    runPass(0);
    scheduler_.runRoutines();
    scheduler_.runInvokes();
    runPass(1);
    runPhase(Phase::LateFrame);

    flushDestroyed();
    // Cleared before the loads so that loadSceneNow() flushes what was destroyed while waking. The
    // PreRender and Render hooks thus also run as "between frames", where destroy() and
    // loadScene() act at once.
    inFrame_ = false;
    performSceneLoads();
    flushDestroyed();
    runPhase(Phase::PreRender);
    runPhase(Phase::Render);
}

void Engine::stepFrames(int n, int fps) {
    for (int i = 0; i < n && !quitRequested_; ++i) {
        // Whole-nanosecond frame lengths that add up exactly: frame k ends at k/fps seconds.
        const Nanos start = time_.unscaledNow;
        // At 60 fps from 0, frames end at 16666666, 33333333 and 50000000 ns, so rounding never
        // accumulates. The division rounds down, and the loop then moves k to the first frame end
        // after start.
        std::int64_t k = start * fps / kNanosPerSecond;
        while (k * kNanosPerSecond / fps <= start) ++k;
        runFrame(k * kNanosPerSecond / fps - start);
    }
}

// Stops at the first frame end at or past the target, so it can overshoot: 0.02 s at 60 fps ends
// at about 0.033 s. On a fresh engine the zero-length first frame comes on top.
void Engine::advance(double seconds, int fps) {
    const Nanos target = time_.unscaledNow + secondsToNanos(seconds);
    while (time_.unscaledNow < target && !quitRequested_) stepFrames(1, fps);
}

} // namespace lt
