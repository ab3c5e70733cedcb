#pragma once
// A story's page timing, on the story's page set under PictureBookCtr::AudioChoose.
#include "app/training/picturebook/TimeClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

class PictureBookConfig final : public lt::Component {
public:
    std::vector<TimeClip> TimeClipConfigs;

    static void describe(lt::TypeBuilder<PictureBookConfig>& t) {
        t.field("TimeClipConfigs", &PictureBookConfig::TimeClipConfigs);
    }
};
