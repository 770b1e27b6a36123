#pragma once
// The headless replay's own steps over the input script: named screenshots, scene checks, waits
// for a scene or a shown object and taps on a named on-screen object, so a long walk through the game can be
// written without counting every frame and fails where its route breaks. Every other line is
// an input step as engine/input/README.md describes. A frame may be written "+N": N frames after
// the line before it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputScript.h"

class StopScript {
  public:
    // Reads the whole script; bad app lines are logged and skipped like bad input lines.
    // Returns the number of steps (input and app) read.
    int Parse(std::string_view text);

    // Before the frame numbered `frame` runs: hands the input steps now due to `live` and lays
    // the touches of the taps now due. False (with error()) when a tap finds nothing to tap.
    bool BeforeFrame(int64_t frame, engine::InputScript& live);
    // After that frame ran, in scene `scene`: the screenshots, checks and waits now due.
    // `shoot` writes the frame to a file and says whether it could. False on a failed check.
    bool AfterFrame(const std::string& scene, const std::function<bool(const std::string&)>& shoot);

    // Nothing is left to play.
    bool done() const { return input_.empty() && next_ >= stops_.size(); }
    const std::string& error() const { return error_; }
    // The frame of the script's last step (waits not counted).
    int64_t lastFrame() const;

  private:
    enum class Kind { Screenshot, ExpectScene, WaitScene, WaitShown, Tap };
    struct Stop {
        int64_t frame = 0;
        Kind kind = Kind::Screenshot;
        std::string arg;
        int64_t limit = 0;  // a wait's longest hold, in frames
        int line = 0;
    };
    bool Fail(const Stop& s, const std::string& why);

    engine::InputScript input_;  // in script frames
    std::vector<Stop> stops_;    // in frame order
    size_t next_ = 0;
    int64_t offset_ = 0;  // frames the waits have held the script so far
    int64_t held_ = 0;    // frames the current wait has held
    int64_t ran_ = 0;     // the frame last run
    std::string error_;
};

