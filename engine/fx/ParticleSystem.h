#pragma once
// A particle emitter, drawn by the renderer like any sprite. Particles are simulated in the
// frame's animation step (after animators, before LateUpdate), on game time unless
// main.useUnscaledTime is set (a paused game then freezes them). Local-space particles follow the
// emitter's position (not its rotation or scale); world-space ones stay where they were born.
// Without a sprite each particle is a filled square of its size.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSimulationSpace { Local, World };

class ParticleSystem : public Renderer {
  public:
    struct MainModule {
        float duration = 5;  // seconds of one emission cycle
        bool loop = true;
        float startLifetime = 1;
        float startSpeed = 5;      // units per second
        float startSize = 0.125f;  // units across
        Color startColor = Color::white();
        float gravityModifier = 0;  // times 9.81 units per second squared, downwards
        int maxParticles = 1000;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        bool useUnscaledTime = false;
        bool playOnAwake = true;  // plays from the first step after each enabling
    };
    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 10;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;  // particles per second
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        float angle = 90;  // direction of travel, degrees (90 = up)
        float spread = 0;  // full width of the cone, degrees (360 = all round)
        float radius = 0;  // particles start anywhere within this distance
    };
    struct ColorOverLifetime {
        bool enabled = false;
        Color start = Color::white();
        Color end = Color::clear();
    };
    struct SizeOverLifetime {
        bool enabled = false;
        float start = 1;  // multipliers of the start size
        float end = 0;
    };
    struct Particle {
        Vector2 position;  // world, or relative to the emitter in local space
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.1f;
        Color color;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetime colorOverLifetime;
    SizeOverLifetime sizeOverLifetime;
    SpritePtr sprite;         // drawn per particle when set
    uint32_t randomSeed = 0;  // 0: derived from the instance, still the same every run

    void Play();
    // Stops emitting; living particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // Emitting, or still showing particles from the last emission.
    bool isPlaying() const { return playing_ || (!particles_.empty() && stoppedByEnd_); }
    bool isEmitting() const { return playing_; }
    bool isStopped() const { return !isPlaying() && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Moves the simulation on by `dt` seconds (the particle subsystem calls it every frame).
    void Simulate(float dt);

    Rect bounds() const override;
    void Draw(DrawContext& ctx) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Spawn();
    float Random01();
    Vector2 Origin() const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool stoppedByEnd_ = false;  // a one-shot cycle ended; isPlaying lasts while particles live
    float time_ = 0;             // into the current cycle
    float emitCarry_ = 0;
    bool autoPlayPending_ = false;
    uint32_t rng_ = 0;
    bool registered_ = false;
};

}  // namespace engine
