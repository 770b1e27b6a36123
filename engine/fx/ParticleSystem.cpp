/*
 * Spawns, ages, moves and draws particles held in one vector. Simulate() drives it: it settles a
 * pending automatic play, ages and moves what is alive, drops what has expired, then emits bursts
 * and a steady rate for the time the step covers. Spawn() is the single place where particles are
 * made, for Simulate() and Emit() alike; it stores positions in the chosen space, and bounds() and
 * Draw() add the emitter's origin back for local ones. OnEnable and OnDisable keep the
 * registration with ParticleSubsystem matched through registered_.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSubsystem.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
// A long hitch must not spawn thousands in one go.
constexpr int kMaxSpawnPerStep = 1000;
}  // namespace

float ParticleSystem::Random01() {
    // xorshift32: each system has its own stream, so particles never disturb the game's draws.
    if (rng_ == 0) {
        uint32_t seed =
            randomSeed ? randomSeed : static_cast<uint32_t>(GetInstanceID() * 2654435761u);
        // Zero marks an unseeded stream, and xorshift would stay at zero forever, so a seed that
        // works out as 0 is replaced.
        rng_ = seed ? seed : 0x9e3779b9u;
    }
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is
    // never returned.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

Vector2 ParticleSystem::Origin() const {
    Vector3 p = transform().position();
    return {p.x, p.y};
}

void ParticleSystem::Play() {
    if (!playing_) {
        time_ = 0;
        emitCarry_ = 0;
    }
    autoPlayPending_ = false;
    playing_ = true;
    stoppedByEnd_ = false;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    stoppedByEnd_ = false;
    time_ = 0;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    count = std::min(count, kMaxSpawnPerStep);
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // At the limit the new particle is dropped and no living one makes room; a negative limit
    // counts as 0.
    if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
    Particle p;
    // The spread is centred on the angle: with angle 90, spread 40 and a draw of 0.25 the
    // direction is 80 degrees.
    float deg = shape.angle + (Random01() - 0.5f) * shape.spread;
    Vector2 dir{std::cos(deg * Mathf::Deg2Rad), std::sin(deg * Mathf::Deg2Rad)};
    Vector2 offset;
    if (shape.radius > 0) {
        float a = Random01() * 2 * Mathf::PI;
        // The square root spreads particles evenly over the disc's area; a plain draw would crowd
        // them at the centre.
        float r = shape.radius * std::sqrt(Random01());
        offset = {std::cos(a) * r, std::sin(a) * r};
    }
    p.position =
        main.simulationSpace == ParticleSimulationSpace::World ? Origin() + offset : offset;
    p.velocity = dir * main.startSpeed;
    // Kept above zero because Draw() divides by it.
    p.lifetime = std::max(1e-3f, main.startLifetime);
    p.size = main.startSize;
    p.color = main.startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (main.playOnAwake) Play();
    }
    // Written as a negation so that NaN is rejected along with the zero step of a paused game. The
    // pending play above is settled even then.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // Age and move what is alive first, so a particle born this step starts at its origin.
    const float fall = main.gravityModifier * kGravity * dt;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;

    const float duration = std::max(1e-3f, main.duration);
    float from = time_;
    float to = time_ + dt;
    int spawned = 0;
    // Each step covers [from, to), so a burst on a step boundary fires exactly once.
    auto burstsIn = [&](float a, float b) {
        for (const Burst& burst : emission.bursts) {
            if (burst.time >= a && burst.time < b)
                for (int i = 0; i < burst.count && spawned < kMaxSpawnPerStep; ++i, ++spawned)
                    Spawn();
        }
    };
    if (emission.enabled) {
        burstsIn(from, std::min(to, duration));
        // At 10 per second a step of 0.25 adds 2.5: two particles spawn and 0.5 carries over. A
        // one-shot system counts only the time up to its duration.
        emitCarry_ += emission.rateOverTime * (std::min(to, main.loop ? to : duration) - from);
        while (emitCarry_ >= 1 && spawned < kMaxSpawnPerStep) {
            // Carry is used up even when Spawn() refuses at maxParticles, so a full system does
            // not save those particles for later.
            emitCarry_ -= 1;
            ++spawned;
            Spawn();
        }
    }
    if (to >= duration) {
        if (main.loop) {
            // With a duration of 5, a step from 4.9 to 5.2 wraps to 0.2: bursts in [4.9, 5) have
            // fired above and those in [0, 0.2) fire here.
            to = std::fmod(to, duration);
            if (emission.enabled) burstsIn(0, to);
        } else {
            playing_ = false;
            stoppedByEnd_ = true;
            to = duration;
        }
    }
    time_ = to;
}

Rect ParticleSystem::bounds() const {
    if (particles_.empty()) return {};
    Vector2 base = main.simulationSpace == ParticleSimulationSpace::Local ? Origin() : Vector2{};
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    float half = 0;
    for (const auto& p : particles_) {
        Vector2 w = base + p.position;
        minX = std::min(minX, w.x);
        maxX = std::max(maxX, w.x);
        minY = std::min(minY, w.y);
        maxY = std::max(maxY, w.y);
        half = std::max(half, p.size);
    }
    // The margin is the largest full start size, not half of it, and grows by the sprite's longer
    // side when that exceeds 1: size 0.5 with a 2 by 1 sprite gives 1.
    if (sprite) half = std::max(half * std::max(sprite->size().x, sprite->size().y), half);
    return {minX - half, minY - half, maxX - minX + 2 * half, maxY - minY + 2 * half};
}

void ParticleSystem::Draw(DrawContext& ctx) {
    Vector2 base = main.simulationSpace == ParticleSimulationSpace::Local ? Origin() : Vector2{};
    for (const auto& p : particles_) {
        float t = Mathf::Clamp01(p.age / p.lifetime);
        Color c = p.color;
        if (colorOverLifetime.enabled) {
            Color k = Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, t);
            c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
        }
        c = {c.r * material.color.r, c.g * material.color.g, c.b * material.color.b,
             c.a * material.color.a};
        float size = p.size;
        if (sizeOverLifetime.enabled)
            size *= Mathf::LerpUnclamped(sizeOverLifetime.start, sizeOverLifetime.end, t);
        if (size <= 0 || c.a <= 0) continue;
        Vector2 world = base + p.position;
        if (sprite) {
            BlitOptions o;
            o.tint = c;
            o.blend = material.blend;
            ctx.DrawSprite(*sprite, world, {size, size}, 0, o);
            continue;
        }
        Vector2 px = ctx.WorldToPixel(world);
        // At least one pixel, so tiny particles still show. A size of 0.125 at 32 pixels per unit
        // gives a side of 4.
        int side = std::max(1, static_cast<int>(std::lround(size * ctx.pixelsPerUnit())));
        RectInt r{static_cast<int>(std::floor(px.x - side / 2.0f)),
                  static_cast<int>(std::floor(px.y - side / 2.0f)), side, side};
        ctx.target().FillRect(r, c, material.blend);
    }
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Decided at the first step, so settings made right after AddComponent still count.
    autoPlayPending_ = true;
    if (!registered_) Runtime::Current().Service<ParticleSubsystem>().Add(this);
    registered_ = true;
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    // A pooled effect switched off comes back clean.
    if (!gameObject().activeInHierarchy()) Stop(true);
    if (registered_)
        if (auto* sys = Runtime::Current().FindService<ParticleSubsystem>()) sys->Remove(this);
    registered_ = false;
}

void ParticleSystem::OnDestroy() {
    // Does its work only when OnDisable has not already unregistered; the subsystem holds a raw
    // pointer that must not outlive this object.
    if (!registered_) return;
    if (auto* sys = Runtime::Current().FindService<ParticleSubsystem>()) sys->Remove(this);
    registered_ = false;
}

}  // namespace engine
