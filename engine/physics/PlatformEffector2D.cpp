#include "engine/physics/PlatformEffector2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// A normal exactly at the arc's edge (a box's side under the default arc) counts as outside.
constexpr float kEdgeDegrees = 1e-3f;
// Faster than this out through the surface, the body is rising past it, not resting on it.
constexpr float kRisingSpeed = 0.1f;
}  // namespace

float PlatformEffector2D::Arc() const {
    if (std::isfinite(surfaceArc) && std::isfinite(rotationalOffset))
        return std::clamp(surfaceArc, 0.0f, 360.0f);
    if (!warned_) {
        warned_ = true;
        Log::Warning("PlatformEffector2D on '" + name() +
                     "' needs a finite surface arc and offset; using 180 and 0");
    }
    return 180;
}

Vector2 PlatformEffector2D::surfaceNormal() const {
    float offset = std::isfinite(rotationalOffset) ? rotationalOffset : 0;
    float a = (transform().rotationZ() + offset) * Mathf::Deg2Rad;
    if (!std::isfinite(a)) a = 0;
    return {-std::sin(a), std::cos(a)};
}

bool PlatformEffector2D::Holds(Vector2 normal, Vector2 relativeVelocity) const {
    if (!useOneWay) return true;
    float arc = Arc();
    if (arc >= 360) return true;
    Vector2 up = surfaceNormal();
    float len = std::sqrt(normal.x * normal.x + normal.y * normal.y);
    if (!(len > 1e-6f)) return false;
    float cosine = std::clamp((normal.x * up.x + normal.y * up.y) / len, -1.0f, 1.0f);
    float angle = std::acos(cosine) * Mathf::Rad2Deg;
    if (!(angle < arc * 0.5f - kEdgeDegrees)) return false;
    float outward = relativeVelocity.x * up.x + relativeVelocity.y * up.y;
    return !(outward > kRisingSpeed);
}

}  // namespace engine
