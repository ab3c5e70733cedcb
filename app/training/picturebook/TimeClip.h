#pragma once
// One timed event of a picture book: at `timer` seconds into the narration, show OpenObject, hide
// CloseObject and (IsPause) pause the narration until the child resumes it.
#include "engine/core/FieldTraits.h"
#include "engine/core/Handle.h"

#include <vector>

namespace lt {
class SceneObject;
}

struct TimeClip {
    float timer = 0;
    bool IsPause = false;
    std::vector<lt::Handle<lt::SceneObject>> OpenObject;
    std::vector<lt::Handle<lt::SceneObject>> CloseObject;

    static void describeRecord(lt::RecordBuilder<TimeClip>& r) {
        r.field("timer", &TimeClip::timer)
            .field("IsPause", &TimeClip::IsPause)
            .field("OpenObject", &TimeClip::OpenObject)
            .field("CloseObject", &TimeClip::CloseObject);
    }
};
