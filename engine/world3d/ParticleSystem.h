#pragma once
// Bursts and streams of coloured square particles facing the camera. Particles start at the object (in a
// sphere of `shapeRadius`), fly out around its up (+y) axis within `spreadAngle` degrees (180: every
// way), fall with gravity x gravityModifier, and fade and shrink towards endColor / endSize over their
// life. They live in world space: moving the emitter leaves flying particles where they are. Time is the
// engine's scaled frame time. A seed makes every run alike; turning the object off clears the system and
// turning it on again restarts it when playOnAwake is set (how pooled effects are shown and hidden).
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/WorldRenderable.h"

#include <cstdint>
#include <vector>

namespace lt {

struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    Color color = Color::white(); ///< at birth
    float size = 0;               ///< at birth
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem final : public Component, public WorldRenderable {
public:
    float duration = 1;        ///< seconds of one emission cycle
    bool looping = false;
    bool playOnAwake = true;
    int maxParticles = 200;
    float rateOverTime = 0;    ///< particles per second while playing
    int burstCount = 20;       ///< particles emitted at the start of each cycle
    float startLifetime = 1;
    float startSpeed = 3;
    float startSize = 0.2f;
    float endSize = 0.2f;
    float randomness = 0.25f;  ///< 0..1: how much lifetime, speed and size vary per particle
    Color startColor = Color::white();
    /// When not empty, each particle picks one of these colours instead of startColor.
    std::vector<Color> palette;
    Color endColor{1, 1, 1, 0};
    float gravityModifier = 1; ///< times 9.81 m/s^2 downwards
    float spreadAngle = 45;
    float shapeRadius = 0;
    int seed = 1;
    bool additive = false;
    int sortingLayer = 0;
    int sortingOrder = 0;

    static void describe(TypeBuilder<ParticleSystem>& t);
    void onEnable() override;
    void onDisable() override;
    void update() override;
    bool recordWorld(const WorldDrawContext& ctx) override;

    /// Starts (or resumes) emitting; a system that had stopped starts a new cycle with its burst.
    void play();
    /// Stops emitting; flying particles live on unless `clearParticles`.
    void stop(bool clearParticles = false);
    /// Removes every particle.
    void clear();
    /// Emits `count` particles now (limited by maxParticles).
    void emit(int count);
    /// Advances the simulation by `seconds` (what update() does with the frame time).
    void simulate(float seconds);
    /// Starts over: clears, reseeds and plays.
    void restart();

    bool isPlaying() const { return playing_; }
    /// Playing, or particles still flying.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// A particle's colour and size now (its start values carried towards endColor / endSize).
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;
    /// Seconds into the current cycle.
    float time() const { return time_; }

    static constexpr float kGravity = 9.81f;
    static constexpr int kParticleLimit = 100000;

private:
    float random01();
    Vec3 randomDirection();
    void emitOne();

    std::vector<Particle> particles_;
    MeshBuilder mesh_;
    std::uint64_t rng_ = 1;
    float time_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false;
    bool started_ = false;
};

} // namespace lt
