/*
 * Keeps the open panels as a list of handles whose last entry is the next one the back key closes.
 * Opening appends a panel, closing removes it wherever it stands, and update() takes off one entry
 * per back press.
 */
#include "app/core/SetActiveRequest.h"

#include "app/core/GameStatic.h"
#include "app/core/HotUpdateCtr.h"

#include <algorithm>

void SetActiveRequest::OpenObject(lt::SceneObject* go) {
    if (!go) return;
    go->setActive(true);
    // The address alone does not prove a match, since a new object may reuse that of a destroyed
    // panel; the handle must still be alive. A panel already listed keeps its place.
    const bool listed = std::any_of(_objects.begin(), _objects.end(), [&](const auto& h) { return h.raw() == go && h; });
    if (!listed) _objects.emplace_back(go);
}

void SetActiveRequest::CloseObject(lt::SceneObject* go) {
    if (go) go->setActive(false);
    auto it = std::find_if(_objects.begin(), _objects.end(), [&](const auto& h) { return h.raw() == go; });
    if (it != _objects.end()) _objects.erase(it);
}

void SetActiveRequest::update() {
    if (GameStatic::IsSetActiveRequest) return;
    if (!engine().input().backPressed()) return;
    if (_objects.empty()) {
        if (HotUpdateCtr* ctr = HotUpdateCtr::Instance(); ctr && ctr->System) ctr->System->QuitAppPanelSet();
        return;
    }
    // A panel destroyed with its scene: closing it shows nothing, but its entry goes.
    lt::Handle<lt::SceneObject> last = _objects.back();
    _objects.pop_back();
    if (lt::SceneObject* go = last.get()) go->setActive(false);
}
