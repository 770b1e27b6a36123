#pragma once
// The game as its binary starts it headless (every service, the first scene, then straight to a
// run as `--scene Endless_1` does), with the soak's player at the keys.
#include <cstdint>
#include <memory>
#include <string>

#include "tools/soak/SoakPlayer.h"

namespace engine {
class Runtime;
class VirtualClock;
}  // namespace engine

namespace velkor::soak {

// Points the game at `dir` (created when missing) as a fresh install whose device id is fixed by
// the seed: a new install draws its id from the system, and two soaks on one seed must be one
// device for their saves to match byte for byte. False (and why, on stderr) when it cannot.
bool PrepareDataFolder(const std::string& dir, uint32_t seed);

class SoakGame {
  public:
    explicit SoakGame(uint32_t seed);
    ~SoakGame();
    SoakGame(const SoakGame&) = delete;
    SoakGame& operator=(const SoakGame&) = delete;

    // One frame: the player lays its input, the clock moves on by one target frame, the frame
    // runs. Returns the game seconds it took.
    double Frame();
    // A run in play: started, the hero alive, not paused.
    bool InRun() const;
    engine::Runtime& runtime() { return *runtime_; }

    SoakPlayer player;
    double played = 0;  // game seconds so far

  private:
    engine::VirtualClock* clock_ = nullptr;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace velkor::soak
