#pragma once
// The relaxation course: plays the course's relaxation video over the grating.
#include "engine/core/Engine.h"

class LoadVideoUrl;

class AudioVideoController : public lt::Component {
public:
    lt::Handle<::LoadVideoUrl> LoadVideoUrl;

    void start() override;

    static void describe(lt::TypeBuilder<AudioVideoController>& t) {
        t.field("LoadVideoUrl", &AudioVideoController::LoadVideoUrl);
    }
};
