#pragma once
// Haptic cues. On the desktop a cue is gamepad rumble (when a controller is connected and SDL's
// game-controller subsystem is running); every cue is also recorded, so headless runs and tests
// can see what would have been felt. Reached as Runtime::Current().Service<Haptics>().
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

enum class HapticCue { LightImpact, MediumImpact, HeavyImpact, Selection, Failure };

const char* HapticCueName(HapticCue cue);

// One motor command: strengths 0..1 for the low- and high-frequency motors.
struct RumblePulse {
    float low = 0;
    float high = 0;
    float seconds = 0;
};

// Where pulses go: SDL rumble by default; tests give their own.
class RumbleOutput {
  public:
    virtual ~RumbleOutput() = default;
    virtual bool Available() = 0;
    virtual void Rumble(const RumblePulse& pulse) = 0;
};

class Haptics : public Subsystem {
  public:
    struct Played {
        HapticCue cue;
        double at;  // realtime since start-up, seconds
    };

    Haptics();
    ~Haptics() override;
    int order() const override { return 500; }
    // Steps multi-pulse patterns (the failure cue) on real time.
    void EndOfFrame() override;

    void Play(HapticCue cue);
    void LightImpact() { Play(HapticCue::LightImpact); }
    void MediumImpact() { Play(HapticCue::MediumImpact); }
    void HeavyImpact() { Play(HapticCue::HeavyImpact); }
    void Selection() { Play(HapticCue::Selection); }
    void Failure() { Play(HapticCue::Failure); }

    // Whether a cue would be felt now (a rumble-capable controller is connected).
    bool supported();

    // The pulses (and gaps, strength 0) that make up a cue.
    static std::vector<RumblePulse> PatternOf(HapticCue cue);

    // Most recent last; the oldest are dropped past a few hundred.
    const std::deque<Played>& recorded() const { return recorded_; }
    void ClearRecorded() { recorded_.clear(); }

    void SetOutput(std::unique_ptr<RumbleOutput> output);

  private:
    void Send(const RumblePulse& p);

    std::unique_ptr<RumbleOutput> output_;
    std::deque<Played> recorded_;
    std::vector<RumblePulse> pending_;  // the rest of the pattern now playing
    double nextAt_ = 0;
};

}  // namespace engine
