/*
 * Draws a graphic in up to two passes through the subclass's DrawGraphic, the shadow beneath and
 * the graphic on top, and supplies the colour, rectangle and hit test that subclasses share.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Color Graphic::FinalColor(const UIDrawContext& ctx, const Color* override) const {
    Color c = override ? *override : color;
    if (override) c.a *= color.a;  // a faded text fades its shadow with it
    return {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a * ctx.alpha};
}

void Graphic::Draw(UIDrawContext& ctx) {
    if (auto* s = GetComponent<Shadow>(); s && s->enabled()) {
        Vector3 scale = transform().lossyScale();
        // The y is negated because framebuffer rows run downward: distance {1, -1} at scale 2
        // gives {2, 2}, right and down. Rounding keeps the shadow on whole pixels.
        Vector2 off{std::round(s->effectDistance.x * scale.x),
                    std::round(-s->effectDistance.y * scale.y)};
        DrawGraphic(ctx, off, &s->effectColor);
    }
    DrawGraphic(ctx, {}, nullptr);
}

bool Graphic::Raycast(Vector2 p) const {
    return rectTransform().ContainsScreenPoint(p);
}

}  // namespace engine
