#pragma once
// The few material parameters the game sets on a renderer: a tint and the blend.
#include "engine/core/Math.h"
#include "engine/render/Framebuffer.h"

namespace engine {

struct Material {
    Color color = Color::white();  // multiplies the renderer's own colour
    BlendMode blend = BlendMode::Alpha;

    static Material Additive() { return {Color::white(), BlendMode::Additive}; }
};

}  // namespace engine
