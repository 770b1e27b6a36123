#pragma once
// Small vector helpers shared by game code.
#include "engine/core/Math.h"

namespace velkor::ExtensionMethods {

// The (x, y) of a 3D vector; z is dropped.
constexpr engine::Vector2 toVector2(engine::Vector3 v) {
    return {v.x, v.y};
}

}  // namespace velkor::ExtensionMethods
