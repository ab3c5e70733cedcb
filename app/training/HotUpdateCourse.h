#pragma once
// The in-course overlay of the persistent controller: the quit and contact-teacher buttons over a running
// course. Course scenes know nothing of it; it survives their loading because the controller does.
#include "engine/core/Engine.h"

class HotUpdateCourse : public lt::Component {
public:
    /// The overlay with its buttons; hidden until a course starts.
    lt::Handle<lt::SceneObject> Training;

    /// Shows the overlay for a course that is starting.
    void OpenGameTime();
    /// Leaves the course: hides the overlay, opens the course list of the same module and resets the
    /// shared engine and cache state.
    void ButQuitCourse();
    /// Opens the customer-service link (with the signed-in phone number) in the browser.
    void ButAddQiWei();

    static void describe(lt::TypeBuilder<HotUpdateCourse>& t) {
        t.field("Training", &HotUpdateCourse::Training);
        t.method("OpenGameTime", &HotUpdateCourse::OpenGameTime)
            .method("ButQuitCourse", &HotUpdateCourse::ButQuitCourse)
            .method("ButAddQiWei", &HotUpdateCourse::ButAddQiWei);
    }
};
