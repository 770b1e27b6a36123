#pragma once
// Frame timing. The clock is injected: real time when windowed, a virtual clock when headless.
#include <cstdint>

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start.
    virtual double Now() = 0;
};

class SteadyClock : public Clock {
  public:
    double Now() override;
};

// Time moves only when told to.
class VirtualClock : public Clock {
  public:
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

  private:
    double now_ = 0;
};

class Time {
  public:
    // Inside FixedUpdate these read the fixed step, as physics code expects.
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static float maximumDeltaTime();
    static int64_t frameCount();
    static bool inFixedTimeStep();

    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float step);
    static void SetMaximumDeltaTime(float max);
};

struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double realtime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    double accumulator = 0;
    int64_t frameCount = 0;
    bool inFixed = false;
};

}  // namespace engine
