/*
 * Converts a force with the body's current mass and the fixed step, then applies it as a plain
 * one.
 */
#include "game/world/Physics2DExtensions.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

namespace velkor::Physics2DExtensions {

void AddForce(engine::Rigidbody2D& body, engine::Vector2 force, ForceMode mode) {
    // An Impulse of 2 at a step of 0.02 goes in as a force of 100.
    body.AddForce(ForceFor(force, mode, body.mass(), engine::Time::fixedDeltaTime()),
                  engine::ForceMode2D::Force);
}

void AddForce(engine::Rigidbody2D& body, float x, float y, ForceMode mode) {
    AddForce(body, engine::Vector2{x, y}, mode);
}

}  // namespace velkor::Physics2DExtensions
