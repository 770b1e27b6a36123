/*
 * Works out which part of the rectangle and which part of the sprite to show, then hands both to
 * DrawUIQuad in one call. Aspect fitting changes only the rectangle, while filling cuts the
 * rectangle and the texture source by the same fraction, so the picture is cropped and not
 * squashed. The two never combine, since fitting needs Type::Simple.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDraw.h"

namespace engine {

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rt = rectTransform();
    // Equal anchors span nothing, so sizeDelta becomes the whole size.
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = {static_cast<float>(sprite->rect.width),
                    static_cast<float>(sprite->rect.height)};
}

void Image::DrawGraphic(UIDrawContext& ctx, Vector2 offset, const Color* override) {
    Rect r = rectTransform().rect();
    const Framebuffer* tex = sprite && sprite->texture ? sprite->texture.get() : nullptr;
    RectInt src = tex ? sprite->rect : RectInt{};

    if (tex && preserveAspect && type == Type::Simple && src.width > 0 && src.height > 0) {
        const float aspect = static_cast<float>(src.width) / static_cast<float>(src.height);
        // A 32x16 sprite has aspect 2; in a 100x40 rectangle 2.5 > 2, so the width becomes 80 with
        // 10 spare on each side.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float hgt = r.width / aspect;
            r.y += (r.height - hgt) * 0.5f;
            r.height = hgt;
        }
    }
    if (type == Type::Filled) {
        const float f = std::isfinite(fillAmount) ? Mathf::Clamp01(fillAmount) : 0.0f;
        if (f <= 0) return;
        const bool fromEnd = fillOrigin == 1;
        if (fillMethod == FillMethod::Horizontal) {
            const float w = r.width * f;
            // With width 100 and f 0.25 the strip starts 75 further right; a 16-wide source moves
            // by 12 and keeps 4 columns.
            if (fromEnd) r.x += r.width - w;
            r.width = w;
            if (tex) {
                int sw = std::max(1, static_cast<int>(std::lround(src.width * f)));
                if (fromEnd) src.x += src.width - sw;
                src.width = sw;
            }
        } else {
            const float hgt = r.height * f;
            if (fromEnd) r.y += r.height - hgt;
            r.height = hgt;
            if (tex) {
                // Texture rows run top to bottom: the bottom of the picture is its last rows.
                int sh = std::max(1, static_cast<int>(std::lround(src.height * f)));
                if (!fromEnd) src.y += src.height - sh;
                src.height = sh;
            }
        }
    }
    DrawUIQuad(ctx.target, ctx.screenHeight, transform(), r, offset, tex, src,
               FinalColor(ctx, override));
}

}  // namespace engine
