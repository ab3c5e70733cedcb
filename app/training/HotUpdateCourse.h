#pragma once
// The in-course overlay of the persistent controller (quit and contact buttons over a running course).
#include "engine/core/Engine.h"

class HotUpdateCourse : public lt::Component {
public:
    lt::Handle<lt::SceneObject> GamePanel;

    /// Shows the overlay for a course that is starting.
    void OpenGameTime();

    static void describe(lt::TypeBuilder<HotUpdateCourse>& t) {
        t.field("GamePanel", &HotUpdateCourse::GamePanel);
        t.method("OpenGameTime", &HotUpdateCourse::OpenGameTime);
    }
};
