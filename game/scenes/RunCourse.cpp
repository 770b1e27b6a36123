#include "game/scenes/RunCourse.h"

#include <algorithm>

namespace velkor {

std::vector<CoursePiece> RunCourse::Of(CoursePiece::Kind kind) const {
    std::vector<CoursePiece> out;
    for (const CoursePiece& p : pieces)
        if (p.kind == kind) out.push_back(p);
    std::sort(out.begin(), out.end(),
              [](const CoursePiece& a, const CoursePiece& b) { return a.left < b.left; });
    return out;
}

RunCourse MakeRunCourse(const RunTuning& t) {
    using K = CoursePiece::Kind;
    RunCourse c;
    float end = t.segments * t.segmentLength;
    // The floor runs from behind the start to well past the last segment.
    c.pieces.push_back({K::Floor, -30, end + 60, t.floorTop});
    for (int s = 0; s < t.segments; ++s) {
        float x = s * t.segmentLength;
        // Middle row with 4-unit gaps, an upper row over it, then wires and a bouncy tile.
        c.pieces.push_back({K::Platform, x + 10, x + 22, t.middleTop});
        c.pieces.push_back({K::Platform, x + 26, x + 36, t.middleTop});
        c.pieces.push_back({K::Platform, x + 18, x + 30, t.upperTop});
        c.pieces.push_back({K::Platform, x + 34, x + 42, t.upperTop});
        c.pieces.push_back({K::Wires, x + 44, x + 58, t.middleTop});
        c.pieces.push_back({K::Bouncy, x + 61, x + 62, t.floorTop});
    }
    return c;
}

}  // namespace velkor
