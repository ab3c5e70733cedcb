#pragma once
// Engine-wide settings that leaving a course resets: the audio listener volume and the 3D gravity. The
// modules that own them (audio, 3D physics) connect here when the application installs them; the last
// values set are kept for modules installed later and for inspection.
#include "engine/core/Math.h"

#include <functional>

namespace lt {
class Engine;
}

struct GlobalConfig {
    static inline float ListenerVolume = 1.f;
    static inline lt::Vec3 Gravity3D{0.f, -9.81f, 0.f};
    static inline std::function<void(lt::Engine&, float)> ApplyListenerVolume;
    static inline std::function<void(lt::Engine&, lt::Vec3)> ApplyGravity3D;

    static void SetListenerVolume(lt::Engine& e, float volume) {
        ListenerVolume = volume;
        if (ApplyListenerVolume) ApplyListenerVolume(e, volume);
    }
    static void SetGravity3D(lt::Engine& e, lt::Vec3 g) {
        Gravity3D = g;
        if (ApplyGravity3D) ApplyGravity3D(e, g);
    }
};
