/*
 * Turns lists of points into shapes the physics engine can hold. One route checks a ready hull and
 * fills a Box2D polygon; the other takes a simple outline, removes points that add nothing, puts
 * it in counter-clockwise order, and returns it whole when it is convex and small enough or clips
 * triangles off it when it is not. The turn test is shared by the cleaning, the convexity check
 * and the clipping, and nothing is kept between calls.
 */
#include "engine/physics/ShapeBuild.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {
namespace {

// Positive when o, a, b turn left, negative when they turn right, zero on a line: (0,0), (1,0),
// (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Holds only for a, b, c in counter-clockwise order. A point on an edge counts as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

bool MakePolygon(const b2Vec2* points, int count, b2PolygonShape& out) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    // Box2D welds points closer than half a linear slop; keep well clear of that.
    const float minGap = b2_linearSlop;
    for (int i = 0; i < count; ++i) {
        // NaN compares false with everything, so it would slip through both the gap test and the
        // area test below.
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return false;
        for (int j = i + 1; j < count; ++j)
            if (b2DistanceSquared(points[i], points[j]) < minGap * minGap) return false;
    }
    float area = 0;
    for (int i = 0; i < count; ++i) area += b2Cross(points[i], points[(i + 1) % count]);
    if (std::fabs(area) * 0.5f < 1e-5f) return false;
    out.Set(points, count);
    return true;
}

std::vector<std::vector<Vector2>> ConvexPieces(std::vector<Vector2> p) {
    std::vector<std::vector<Vector2>> pieces;
    // Drop repeated and collinear points, which no ear can be cut at.
    auto tidy = [&p] {
        bool changed = true;
        while (changed && p.size() >= 3) {
            changed = false;
            for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
                const size_t n = p.size();
                Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
                if ((b - a).sqrMagnitude() < 1e-10f || std::fabs(Cross(a, b, c)) < 1e-9f) {
                    p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                    changed = true;
                    // Erasing shifts the indices and gives the neighbours a new corner, which may
                    // now be flat, so the scan starts again.
                    break;
                }
            }
        }
    };
    tidy();
    if (p.size() < 3 || std::fabs(SignedArea(p)) < 1e-6f) return pieces;
    // From here on a positive Cross means a convex corner, which is true only of counter-clockwise
    // points.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());

    bool convex = true;
    for (size_t i = 0, n = p.size(); i < n && convex; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) <= 0) convex = false;
    if (convex && p.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
        pieces.push_back(p);
        return pieces;
    }

    // Ear clipping; each ear is a triangle.
    std::vector<Vector2> ring = p;
    // Each pass removes one point or leaves the loop, so this bound is a backstop that n points
    // never reach.
    size_t guard = ring.size() * ring.size() + 8;
    while (ring.size() > 3 && guard-- > 0) {
        const size_t n = ring.size();
        bool cut = false;
        // In the L (0,0) (2,0) (2,1) (1,1) (1,2) (0,2), the corner at (0,0) is refused because
        // (1,1) lies on its triangle's edge; the corner at (2,0) is the first ear cut.
        for (size_t i = 0; i < n; ++i) {
            Vector2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                if (InTriangle(ring[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            pieces.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
            break;
        }
        if (!cut) break;  // self-intersecting outline: keep what was cut
    }
    if (ring.size() == 3 && Cross(ring[0], ring[1], ring[2]) > 0) pieces.push_back(ring);
    return pieces;
}

}  // namespace engine::physics_detail
