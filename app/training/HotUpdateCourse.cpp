/*
 * Activates the overlay panel when a course starts; an unset GamePanel is skipped.
 */
#include "app/training/HotUpdateCourse.h"

void HotUpdateCourse::OpenGameTime() {
    if (lt::SceneObject* p = GamePanel.get()) p->setActive(true);
}
