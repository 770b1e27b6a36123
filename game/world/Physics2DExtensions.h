#pragma once
// Applying a force with one of the four 3D-style modes to a 2D body. Every mode is turned into a
// plain force for the next physics step.
#include "engine/core/Math.h"

namespace engine {
class Rigidbody2D;
}  // namespace engine

namespace velkor {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

namespace Physics2DExtensions {

// The one-step force that stands for `force` in `mode`. A non-positive step gives no force.
constexpr engine::Vector2 ForceFor(engine::Vector2 force, ForceMode mode, float mass,
                                   float fixedStep) {
    switch (mode) {
        case ForceMode::Force:
            return force;
        case ForceMode::Impulse:
            return fixedStep > 0 ? force / fixedStep : engine::Vector2{};
        case ForceMode::VelocityChange:
            return fixedStep > 0 ? force * mass / fixedStep : engine::Vector2{};
        case ForceMode::Acceleration:
            return force * mass;
    }
    return {};
}

void AddForce(engine::Rigidbody2D& body, engine::Vector2 force, ForceMode mode = ForceMode::Force);
void AddForce(engine::Rigidbody2D& body, float x, float y, ForceMode mode = ForceMode::Force);

}  // namespace Physics2DExtensions
}  // namespace velkor
