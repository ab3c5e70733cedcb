/*
 * Simulates particles on the CPU and draws each one as a square turned to the camera. update()
 * passes the frame time to simulate(), which ages and moves the living particles before it emits
 * new ones. recordWorld() leaves the particles untouched and rebuilds the squares for each camera,
 * since their corners depend on its rotation. All random values come from one generator state that
 * restart() reseeds, so the number and order of draws are part of what a seed reproduces.
 */
#include "engine/world3d/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneRenderer.h"

#include <algorithm>
#include <cmath>

namespace lt {
namespace {

constexpr float kPi = 3.14159265358979f;

// Scatters the bits of a seed, so that neighbours such as 1 and 2 start the generator from very
// different states.
std::uint64_t splitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    t.field("duration", &ParticleSystem::duration).field("looping", &ParticleSystem::looping);
    t.field("playOnAwake", &ParticleSystem::playOnAwake).field("maxParticles", &ParticleSystem::maxParticles);
    t.field("rateOverTime", &ParticleSystem::rateOverTime).field("burstCount", &ParticleSystem::burstCount);
    t.field("startLifetime", &ParticleSystem::startLifetime).field("startSpeed", &ParticleSystem::startSpeed);
    t.field("startSize", &ParticleSystem::startSize).field("endSize", &ParticleSystem::endSize);
    t.field("randomness", &ParticleSystem::randomness).field("startColor", &ParticleSystem::startColor);
    t.field("palette", &ParticleSystem::palette).field("endColor", &ParticleSystem::endColor);
    t.field("gravityModifier", &ParticleSystem::gravityModifier).field("spreadAngle", &ParticleSystem::spreadAngle);
    t.field("shapeRadius", &ParticleSystem::shapeRadius).field("seed", &ParticleSystem::seed);
    t.field("additive", &ParticleSystem::additive);
    t.field("sortingLayer", &ParticleSystem::sortingLayer).field("sortingOrder", &ParticleSystem::sortingOrder);
    t.method("Play", &ParticleSystem::play).method("Restart", &ParticleSystem::restart);
    t.method("Clear", &ParticleSystem::clear);
}

void ParticleSystem::onEnable() {
    if (auto* r = engine().service<SceneRenderer>()) r->addRenderable(this);
    if (playOnAwake) restart();
}

void ParticleSystem::onDisable() {
    if (auto* r = engine().service<SceneRenderer>()) r->removeRenderable(this);
    clear();
    playing_ = false;
}

void ParticleSystem::update() { simulate(engine().time().deltaTime); }

float ParticleSystem::random01() {
    // xorshift64*: small, fast and the same on every platform.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1; 24 bits fit a
    // float exactly, so nothing rounds up to 1.
    return float((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / float(1u << 24);
}

Vec3 ParticleSystem::randomDirection() {
    const float spread = std::clamp(spreadAngle, 0.f, 180.f) * kPi / 180.f;
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cap instead of
    // crowding them round the axis. At 180 degrees it runs from 1 to -1, the whole sphere.
    const float cosTheta = 1 - random01() * (1 - std::cos(spread));
    const float sinTheta = std::sqrt(std::max(0.f, 1 - cosTheta * cosTheta));
    const float phi = random01() * 2 * kPi;
    return Vec3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
}

void ParticleSystem::emitOne() {
    const auto limit = static_cast<std::size_t>(std::clamp(maxParticles, 0, kParticleLimit));
    if (particles_.size() >= limit) return;
    // A randomness of 0.25 gives a factor from 0.75 to just under 1.25.
    auto vary = [this](float v) { return v * (1 + std::clamp(randomness, 0.f, 1.f) * (random01() * 2 - 1)); };
    Particle p;
    const Quat rot = transform().rotation();
    const Vec3 dir = rot * randomDirection();
    Vec3 offset(0);
    // The cube root fills the volume evenly; without it particles would crowd near the centre. The
    // direction obeys spreadAngle here too.
    if (shapeRadius > 0) offset = rot * randomDirection() * (shapeRadius * std::cbrt(random01()));
    p.position = transform().position() + offset;
    p.velocity = dir * vary(startSpeed);
    // The floor keeps age / lifetime defined in colorOf() and sizeOf().
    p.lifetime = std::max(vary(startLifetime), 1e-3f);
    p.size = std::max(vary(startSize), 0.f);
    p.color = palette.empty() ? startColor : palette[std::min(std::size_t(random01() * float(palette.size())), palette.size() - 1)];
    particles_.push_back(p);
}

void ParticleSystem::emit(int count) {
    if (particles_.capacity() == 0) particles_.reserve(std::size_t(std::clamp(maxParticles, 0, 4096)));
    for (int i = 0; i < count; ++i) emitOne();
}

void ParticleSystem::play() {
    // A call while already playing must not fire a second burst.
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    emit(burstCount);
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) clear();
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::restart() {
    clear();
    // Xorshift can never leave a state of zero, so the lowest bit is forced on.
    rng_ = splitMix(std::uint64_t(std::uint32_t(seed))) | 1;
    // play() returns early while the flag is set, which would skip the burst and the clock reset.
    playing_ = false;
    play();
}

void ParticleSystem::simulate(float seconds) {
    // Written as a negation so that a NaN step is refused as well.
    if (!(seconds > 0)) return;
    const Vec3 g(0, -kGravity * gravityModifier, 0);
    std::erase_if(particles_, [&](Particle& p) {
        p.age += seconds;
        if (p.age >= p.lifetime) return true;
        p.velocity += g * seconds;
        p.position += p.velocity * seconds;
        return false;
    });
    if (!playing_) return;
    time_ += seconds;
    // Fractions of a particle carry over between steps: at 30 per second and steps of 0.05 s the
    // debt is 1.5, one is emitted and 0.5 stays, then the next step reaches 2 and emits two.
    emitDebt_ += std::max(rateOverTime, 0.f) * seconds;
    const int due = int(emitDebt_);
    emitDebt_ -= float(due);
    emit(due);
    if (time_ >= duration) {
        if (looping && duration > 0) {
            // Keeps the overshoot: 2.5 s into a 1 s cycle becomes 0.5. A step that spans several
            // cycles still fires one burst.
            time_ = std::fmod(time_, duration);
            emit(burstCount);
        } else {
            playing_ = false;
        }
    }
}

Color ParticleSystem::colorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    return p.color * lerp(Color::white(), endColor, t);
}

float ParticleSystem::sizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    // endSize acts as a ratio so that size variation lasts: with startSize 0.2 and endSize 0.1, a
    // particle born at 0.24 ends at 0.12.
    const float endScale = startSize > 0 ? endSize / startSize : 1.f;
    return p.size * (1 + (endScale - 1) * t);
}

bool ParticleSystem::recordWorld(const WorldDrawContext& ctx) {
    if (particles_.empty() || !alive() || !isActiveAndEnabled() || !ctx.camera.seesLayer(object().layer()))
        return false;
    mesh_.clear();
    const Vec3 right = ctx.math.rotation * Vec3(1, 0, 0), up = ctx.math.rotation * Vec3(0, 1, 0);
    for (const Particle& p : particles_) {
        const float h = sizeOf(p) * 0.5f;
        const Rgba8 c = Rgba8::from(colorOf(p));
        if (c.a == 0 || h <= 0) continue;
        Vertex v;
        v.color = c;
        auto at = [&](float x, float y, Vec2 uv) {
            v.position = p.position + right * (x * h) + up * (y * h);
            v.uv = uv;
            return v;
        };
        mesh_.quad(at(-1, -1, {0, 1}), at(1, -1, {1, 1}), at(1, 1, {1, 0}), at(-1, 1, {0, 0}));
    }
    if (mesh_.empty()) return false;
    Material mat;
    mat.blend = additive ? BlendMode::Additive : BlendMode::Alpha;
    mat.depthTest = true;
    // The whole system sorts as one item at the emitter's position, wherever its particles have
    // flown.
    ctx.list.addMesh(mat, ctx.sortKey(sortingLayer, sortingOrder, transform().position()), mesh_);
    return true;
}

} // namespace lt
