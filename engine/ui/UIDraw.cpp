/*
 * Turns a rectangle in an element's local space into framebuffer pixels and paints it. World y
 * grows upward and framebuffer rows grow downward, so the corners are flipped against the screen
 * height before the pixel offset is added. The mapped corners then decide the path: a fill or blit
 * on whole pixels when the edges stay along the axes, a convex fill or affine copy when they
 * don't.
 */
#include "engine/ui/UIDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {
// Rounds halves upward for negative values too: -0.5 gives 0 and -1.5 gives -1.
int Round(float v) {
    return static_cast<int>(std::floor(v + 0.5f));
}
}  // namespace

void DrawUIQuad(Framebuffer& target, int screenHeight, const Transform& t, const Rect& r,
                Vector2 offset, const Framebuffer* texture, const RectInt& source, Color color) {
    if (r.width <= 0 || r.height <= 0 || color.a <= 0) return;
    if (texture && source.empty()) return;
    const float h = static_cast<float>(screenHeight);
    auto toPixels = [&](Vector3 p) { return Vector2{p.x + offset.x, h - p.y + offset.y}; };
    const Vector2 bl = toPixels(t.TransformPoint({r.x, r.y, 0}));
    const Vector2 tl = toPixels(t.TransformPoint({r.x, r.y + r.height, 0}));
    const Vector2 tr = toPixels(t.TransformPoint({r.x + r.width, r.y + r.height, 0}));
    const Vector2 br = toPixels(t.TransformPoint({r.x + r.width, r.y, 0}));
    // Casting NaN or infinity to int is undefined, so such corners stop here.
    for (Vector2 p : {bl, tl, tr, br})
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;

    BlitOptions o;
    o.tint = color;
    const bool aligned = std::fabs(tl.y - tr.y) < 1e-3f && std::fabs(tl.x - bl.x) < 1e-3f;
    if (aligned) {
        // Edges are rounded, not the size: 10.4 to 20.6 becomes 10 to 21, so rectangles sharing an
        // edge meet without a gap.
        const int x0 = Round(std::min(tl.x, tr.x)), x1 = Round(std::max(tl.x, tr.x));
        const int y0 = Round(std::min(tl.y, bl.y)), y1 = Round(std::max(tl.y, bl.y));
        RectInt dst{x0, y0, x1 - x0, y1 - y0};
        if (dst.empty()) return;
        if (!texture) {
            target.FillRect(dst, color);
            return;
        }
        // The min and max above hide mirroring, so it is recovered from the corner order.
        o.flipX = tr.x < tl.x;
        o.flipY = bl.y < tl.y;
        if (dst.width == source.width && dst.height == source.height && !o.flipX && !o.flipY)
            target.Blit(*texture, source, dst.x, dst.y, o);
        else
            target.BlitScaled(*texture, source, dst, o);
        return;
    }
    if (!texture) {
        const Vector2 quad[4] = {tl, tr, br, bl};
        target.FillConvex(quad, 4, color);
        return;
    }
    // Pixel step per texel: 64 pixels across 16 texels gives 4.
    const float sw = static_cast<float>(source.width), sh = static_cast<float>(source.height);
    target.BlitAffine(*texture, source, tl, (tr - tl) / sw, (bl - tl) / sh, o);
}

}  // namespace engine
