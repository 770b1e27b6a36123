/*
 * Computes a sprite's world box for culling and hands the sprite to the draw context. Both methods
 * read the same transform and flips, so a change to the placement in one must be matched in the
 * other.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Rect SpriteRenderer::bounds() const {
    if (!sprite) return {};
    Transform& t = transform();
    Vector3 p = t.position();
    Vector3 sc = t.lossyScale();
    Rect b = sprite->bounds();
    // Mirrors about the pivot: a box from -0.25 to 0.75 becomes -0.75 to 0.25.
    if (flipX) b.x = -(b.x + b.width);
    if (flipY) b.y = -(b.y + b.height);
    float rad = t.rotationZ() * Mathf::Deg2Rad, c = std::cos(rad), s = std::sin(rad);
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    // Bits 0 and 1 of i choose the right and top edges, giving the four corners; taking min and
    // max also copes with negative scales.
    for (int i = 0; i < 4; ++i) {
        float lx = (i & 1 ? b.x + b.width : b.x) * sc.x;
        float ly = (i & 2 ? b.y + b.height : b.y) * sc.y;
        float wx = p.x + lx * c - ly * s, wy = p.y + lx * s + ly * c;
        minX = std::min(minX, wx), maxX = std::max(maxX, wx);
        minY = std::min(minY, wy), maxY = std::max(maxY, wy);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (!sprite) return;
    Transform& t = transform();
    Vector3 sc = t.lossyScale();
    BlitOptions o;
    o.tint = {color.r * material.color.r, color.g * material.color.g, color.b * material.color.b,
              color.a * material.color.a};
    o.blend = material.blend;
    o.flipX = flipX;
    o.flipY = flipY;
    ctx.DrawSprite(*sprite, t.position(), {sc.x, sc.y}, t.rotationZ(), o);
}

}  // namespace engine
