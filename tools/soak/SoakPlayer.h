#pragma once
// A seeded player for the soak: starts each run with Return, jumps and shoots at seeded
// intervals, and after a death walks the dead menu (its pop-ups closed with the back key, its
// next buttons and the restart tapped) to the next run. It only looks at the game and lays input,
// so the same seed plays the same hour.
#include <cstdint>

namespace engine {
class InputScript;
}

namespace velkor::soak {

class SoakPlayer {
  public:
    explicit SoakPlayer(uint32_t seed) : rng_(seed ? seed : 1) {}
    // Called before each frame with the number that frame will have.
    void Act(engine::InputScript& script, int64_t frame);

    int runs = 0;       // runs started
    int deaths = 0;
    int restarts = 0;   // deaths left by the dead menu's restart
    int64_t lastProgressFrame = 0;  // the last start, death or restart

  private:
    uint32_t Next(uint32_t below);
    void Tap(engine::InputScript& script, int64_t frame, float x, float y);
    void Key(engine::InputScript& script, int64_t frame, int key, int hold);

    uint32_t rng_;
    bool wasStarted_ = false, wasDead_ = false;
    int64_t nextStart_ = 0, nextJump_ = 0, nextShot_ = 0, nextTap_ = 0, nextResume_ = 0;
};

}  // namespace velkor::soak
