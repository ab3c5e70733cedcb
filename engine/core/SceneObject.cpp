/*
 * Maintains the object tree: a parent's child list or a scene's root list owns each placed object,
 * while parent and scene pointers only refer back. Active state is cached per object and pushed
 * down the tree. Operations that move or add an object therefore first update ownership and links,
 * then the scene of the whole subtree, and refresh activity last, since that step runs hooks that
 * may change the tree again.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

namespace lt {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Children and components go first so that their liveness ends before ours is observed.
    children_.clear();
    components_.clear();
}

std::vector<SceneObject*> SceneObject::childrenSnapshot() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

// Changes only the scene pointers of the subtree; callers follow with refreshActive(), which
// depends on them.
void SceneObject::setScene(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->setScene(s);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to ask, so being in a scene stands in for an active parent.
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr;
    refreshActive(parentActive);
}

// Recomputes the cached state and passes a change on to components, then children. An unchanged
// result ends the walk, as the children's input is unchanged too. With an inactive parent, an
// object whose own flag is true still ends up inactive.
void SceneObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && scene_ != nullptr && !destroyQueued_;
    if (now == activeInHierarchy_) return;
    // Stored before any hook runs, so hooks see the new state and a nested call can detect a
    // further flip.
    activeInHierarchy_ = now;
    std::vector<Component*> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.push_back(c.get());
    // Hooks may add or destroy components and children, or flip this object again: re-check as we go.
    Handle<SceneObject> self(this);
    for (Component* c : comps) {
        // If a hook flipped the state again, the nested call has already handled the subtree;
        // continuing would deliver outdated hooks.
        if (!self || activeInHierarchy_ != now) return;
        if (!c->alive() || c->destroyQueued_) continue;
        if (now) Lifecycle::activate(*c);
        else Lifecycle::deactivate(*c, true);
    }
    for (SceneObject* ch : childrenSnapshot()) {
        if (!self || activeInHierarchy_ != now) return;
        if (ch->parent_ == this) ch->refreshActive(now);
    }
}

// Moves ownership between lists, then restores the pose if asked, then refreshes activity. Moving
// under itself or a descendant is refused, as it would make a cycle.
void SceneObject::setParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ && (newParent || scene_)) return;
    assert((!newParent || !newParent->isDescendantOf(this)) && "SceneObject::setParent(): cycle");
    if (newParent && newParent->isDescendantOf(this)) return;
    // Read before relinking, because the world pose depends on the old parents.
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();

    std::unique_ptr<SceneObject> self;
    // Moves the owning pointer out before erasing the slot; otherwise the erase would destroy this
    // object in the middle of its own method.
    auto take = [&](std::vector<std::unique_ptr<SceneObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
        if (it != list.end()) {
            self = std::move(*it);
            list.erase(it);
        }
    };
    if (parent_) take(parent_->children_);
    else if (scene_) take(scene_->roots_);
    assert(self && "SceneObject::setParent(): a detached root is owned by its loader; adopt it instead");
    if (!self) return;

    Scene* targetScene = newParent ? newParent->scene_ : (scene_ ? scene_ : &engine_.activeScene());
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(std::move(self));
    else targetScene->roots_.push_back(std::move(self));
    setScene(targetScene);

    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        const Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3(1.f);
        // Divides out the parent's scale: world 6 under a parent of 2 gives local 3. An axis where
        // the parent is 0 keeps the world value, avoiding a division by zero.
        transform_.setLocalScale(Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                      ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                      ps.z != 0 ? worldScale.z / ps.z : worldScale.z));
    } else {
        transform_.invalidate();
    }
    refreshActive(parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
}

// Walks one part at a time: ".." goes up, empty parts stay put, so "A//B" equals "A/B" and an
// empty path gives this object. Going above a root gives null. Among children of the same name
// only the first is followed, with no return to the others.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        if (part == "..") next = cur->parent_;
        else if (!part.empty())
            for (auto& c : cur->children_)
                if (c->name() == part) {
                    next = c.get();
                    break;
                }
        if (!part.empty() && !next) return nullptr;
        if (next) cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

std::string SceneObject::path() const {
    std::string p = name();
    // Built from the leaf up: "Leaf", "Child/Leaf", "Root/Child/Leaf".
    for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name() + "/" + p;
    return p;
}

int SceneObject::siblingIndex() const {
    // A detached object falls back to its own child list, where it cannot occur, so the result is
    // 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return 0;
}

void SceneObject::setSiblingIndex(int index) {
    if (!parent_ && !scene_) return;
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    auto self = std::move(*it);
    list.erase(it);
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C. Negative
    // or too large values mean last.
    if (index < 0 || index > int(list.size())) index = int(list.size());
    list.insert(list.begin() + index, std::move(self));
    if (parent_) parent_->transform_.invalidate(); // draw order changed: observers key on revisions
}

bool SceneObject::isDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// Takes ownership and brings the child's scene, transform and activity in line with this object.
// Under a detached parent the child stays inactive until the tree gets a scene.
SceneObject* SceneObject::adoptChild(std::unique_ptr<SceneObject> child) {
    SceneObject* raw = child.get();
    assert(!raw->parent_ && !raw->scene_ && "SceneObject::adoptChild(): child is not detached");
    raw->parent_ = this;
    children_.push_back(std::move(child));
    raw->setScene(scene_);
    raw->transform_.invalidate();
    raw->refreshActive(activeInHierarchy_);
    return raw;
}

// Takes ownership of the component. Without a given type, the registry is asked for the type of
// the actual instance.
Component* SceneObject::attach(std::unique_ptr<Component> c, unsigned callbackMask, const ComponentType* type,
                               bool runLifecycle) {
    Component* raw = c.get();
    raw->object_ = this;
    raw->callbacks_ = callbackMask;
    raw->type_ = type ? type : engine_.types().typeOf(*raw);
    components_.push_back(std::move(c));
    // Runs last, so hooks find the owner, mask and type set. On an inactive object activation is
    // left to refreshActive().
    if (runLifecycle && activeInHierarchy_) Lifecycle::activate(*raw);
    return raw;
}

} // namespace lt
