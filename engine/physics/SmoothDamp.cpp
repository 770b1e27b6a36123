/*
 * Moves a value toward a target like a critically damped spring. One template does the work for
 * floats and both vector types; the public functions only hand it a time step, their own or this
 * frame's. The caller must keep the velocity variable between calls, since it is the only memory
 * of the motion.
 */
#include "engine/physics/SmoothDamp.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine::Mathf {
namespace {

// A float's dot product is plain multiplication, so Dot(change, change) is a squared length for
// every type.
float Dot(float a, float b) {
    return a * b;
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The spring's exact decay over one step is approximated by a Taylor form of exp(-omega dt),
// accurate to well under a percent for omega dt < 1.
template <class V>
V Damp(V current, V target, V& velocity, float smoothTime, float maxSpeed, float dt) {
    // Written as a negation so that NaN returns here too; a zero step would divide by zero in the
    // snap below.
    if (!(dt > 0)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // With smoothTime 1 and dt 0.5, x is 1 and decay is 1 / 2.715 = 0.3683, against exp(-1) =
    // 0.3679.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    V change = current - target;
    const V goal = target;
    // Capping the distance caps the speed of approach.
    const float maxChange = maxSpeed * smoothTime;
    const float sq = Dot(change, change);
    if (std::isfinite(maxChange) && sq > maxChange * maxChange)
        change = change * (maxChange / std::sqrt(sq));
    // When the distance was capped, the spring aims at this nearer point, while goal keeps the
    // real target for the overshoot test.
    target = current - change;
    // From 0 toward 10 at rest, with the numbers above: change is -10, temp is -10, velocity
    // becomes 7.37 and out is 10 - 20 x 0.3683 = 2.63.
    const V temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    V out = target + (change + temp) * decay;
    // Never overshoot: landing past the goal snaps to it.
    if (Dot(goal - current, out - goal) > 0) {
        out = goal;
        // out already equals goal, so this is zero and the next call starts at rest.
        velocity = (out - goal) / dt;
    }
    return out;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    return Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    return Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    return Damp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed) {
    return Damp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
}
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                   float maxSpeed) {
    return Damp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
}
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float maxSpeed) {
    return Damp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
}

}  // namespace engine::Mathf
