#pragma once
// The panel stack: panels the back key should close are opened and closed through it. The back key closes
// the most recently opened panel, or toggles the quit confirmation when none is open.
#include "app/core/MonoSingleton.h"

#include <vector>

class SetActiveRequest : public MonoSingleton<SetActiveRequest> {
public:
    void OpenObject(lt::SceneObject* go);
    void CloseObject(lt::SceneObject* go);
    void ClearObject() { _objects.clear(); }
    std::size_t OpenCount() const { return _objects.size(); }

    void update() override;

    static void describe(lt::TypeBuilder<SetActiveRequest>& t) {
        t.method("OpenObject", &SetActiveRequest::OpenObject).method("CloseObject", &SetActiveRequest::CloseObject);
    }

private:
    std::vector<lt::Handle<lt::SceneObject>> _objects; // in opening order; may hold destroyed panels
};
