#pragma once
// A named rectangle of a texture with a pivot, drawn at a fixed number of pixels per world unit.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Framebuffer.h"

namespace engine {

// Every piece of world art is drawn at this scale (ART.md); the run camera shows 15 units of
// height.
inline constexpr float kPixelsPerUnit = 24.0f;

struct Sprite {
    std::string name;
    TexturePtr texture;
    RectInt rect;               // in texture pixels, top-left origin
    Vector2 pivot{0.5f, 0.5f};  // normalized, (0, 0) = bottom-left corner
    float pixelsPerUnit = kPixelsPerUnit;

    // Size in world units.
    Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // Local bounds in world units relative to the pivot (x, y = bottom-left).
    Rect bounds() const {
        Vector2 s = size();
        return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    }
};

using SpritePtr = std::shared_ptr<const Sprite>;

// A sprite over a whole texture (render textures, solid pictures).
SpritePtr MakeSprite(TexturePtr texture, std::string name, Vector2 pivot = {0.5f, 0.5f},
                     float pixelsPerUnit = kPixelsPerUnit);

}  // namespace engine
