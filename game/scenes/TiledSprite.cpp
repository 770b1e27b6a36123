/*
 * Draws a horizontal strip of one-unit tiles rightwards from the object's position, with filler
 * rows hanging below. Draw() skips columns outside the camera's view, and bounds() reports the
 * whole strip's rectangle; both take the object's y as the top edge.
 */
#include "game/scenes/TiledSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace velkor {

engine::Rect TiledSprite::bounds() const {
    engine::Vector3 p = transform().position();
    // A missing sprite counts as one unit high, so the bounds keep a usable height.
    float tileH = middle ? middle->size().y : 1.0f;
    float rowH = filler ? filler->size().y : 1.0f;
    float h = tileH + depth * rowH;
    return {p.x, p.y - h, width, h};
}

void TiledSprite::Draw(engine::DrawContext& ctx) {
    if (!middle) return;
    engine::Vector3 p = transform().position();
    engine::Rect view = ctx.camera().worldView();
    int count = std::max(1, static_cast<int>(std::lround(width)));
    // One spare column is kept on each side. For a strip at x 0 and a view from 100.4 to 120.4,
    // columns 99 to 122 are drawn.
    int first = std::max(0, static_cast<int>(std::floor(view.x - p.x)) - 1);
    int last = std::min(count - 1, static_cast<int>(std::ceil(view.x + view.width - p.x)) + 1);
    engine::BlitOptions o;
    o.tint = color;
    float tileH = middle->size().y;
    for (int i = first; i <= last; ++i) {
        // The left cap is tested first, so a strip one tile wide shows the left cap.
        const engine::SpritePtr& top =
            (i == 0 && left) ? left : ((i == count - 1 && right) ? right : middle);
        // Pivots sit on the tile's top edge, centred across it.
        ctx.DrawSprite(*top, {p.x + i + 0.5f, p.y}, {1, 1}, 0, o);
        if (!filler) continue;
        for (int row = 0; row < depth; ++row)
            ctx.DrawSprite(*filler, {p.x + i + 0.5f, p.y - tileH - row * filler->size().y}, {1, 1},
                           0, o);
    }
}

}  // namespace velkor
