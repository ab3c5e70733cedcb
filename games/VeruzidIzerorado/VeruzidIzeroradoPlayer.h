#pragma once
// The character: a block coming down onto it (an "Obstacle" above it) crushes it.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics2d/Contact2DListener.h"

namespace VeruzidIzerorado {

class VeruzidIzeroradoPlayer final : public lt::Component, public lt::Contact2DListener {
public:
    static void describe(lt::TypeBuilder<VeruzidIzeroradoPlayer>&) {}
    void onTriggerEnter2D(lt::Collider2D& other) override;
};

} // namespace VeruzidIzerorado
