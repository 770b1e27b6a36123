#pragma once
// The hand-placed course of the run scenes: a continuous floor and a pattern of platform rows,
// a wire stretch and a bouncy tile, repeated along the run. Tests read the same layout.
#include <vector>

#include "game/scenes/RunTuning.h"

namespace velkor {

struct CoursePiece {
    enum class Kind { Floor, Platform, Wires, Bouncy };
    Kind kind;
    float left, right, top;
};

struct RunCourse {
    std::vector<CoursePiece> pieces;

    // Pieces of one kind, left to right.
    std::vector<CoursePiece> Of(CoursePiece::Kind kind) const;
};

RunCourse MakeRunCourse(const RunTuning& t);

}  // namespace velkor
