/*
 * Holds two process-wide lists: hooks, which stay registered and run again at each Run, and
 * handles to kept objects, which Run empties.
 */
#include "games/common/GameResets.h"

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace {

std::vector<std::function<void()>>& hooks() {
    static std::vector<std::function<void()>> h;
    return h;
}
std::vector<lt::Handle<lt::SceneObject>>& kept() {
    static std::vector<lt::Handle<lt::SceneObject>> k;
    return k;
}

} // namespace

void GameResets::Add(std::function<void()> reset) { hooks().push_back(std::move(reset)); }

void GameResets::KeepUntilCourseLeft(lt::SceneObject& root) {
    root.engine().dontDestroyOnLoad(root);
    kept().emplace_back(&root);
}

void GameResets::Run() {
    for (auto& reset : hooks()) reset();
    // The list is moved out before anything is destroyed, so the loop walks its own copy; handles
    // that no longer give an object are skipped.
    auto objects = std::move(kept());
    kept().clear();
    for (auto& h : objects)
        if (lt::SceneObject* o = h.get()) o->engine().destroy(o);
}
