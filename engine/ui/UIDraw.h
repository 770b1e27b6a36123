#pragma once
// Puts a rectangle of an element on screen: a texture region or a plain colour, axis-aligned
// rectangles on whole pixels, rotated ones through an affine copy.
#include "engine/core/Math.h"
#include "engine/render/Framebuffer.h"

namespace engine {

class Transform;

void DrawUIQuad(Framebuffer& target, int screenHeight, const Transform& transform,
                const Rect& localRect, Vector2 pixelOffset, const Framebuffer* texture,
                const RectInt& source, Color color);

}  // namespace engine
