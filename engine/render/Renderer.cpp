#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine {

DrawContext::DrawContext(Framebuffer& target, const Camera& camera)
    : target_(target), camera_(camera) {
    Rect pr = camera.pixelRect();
    float size = camera.orthographicSize > 1e-6f ? camera.orthographicSize : 1e-6f;
    pixelsPerUnit_ = pr.height / (2.0f * size);
    // An aspect forced away from the viewport's shape stretches x, as it would on a phone.
    float aspect = camera.aspect() > 1e-6f ? camera.aspect() : 1.0f;
    pixelsPerUnitX_ = pr.width / (2.0f * size * aspect);
    Vector3 cam = camera.transform().position();
    // Screen space has y up from the bottom; the target's rows run down from the top.
    origin_ = {pr.x + pr.width * 0.5f - cam.x * pixelsPerUnitX_,
               camera.targetHeight() - (pr.y + pr.height * 0.5f) + cam.y * pixelsPerUnit_};
}

Vector2 DrawContext::WorldToPixel(Vector2 w) const {
    return {origin_.x + w.x * pixelsPerUnitX_, origin_.y - w.y * pixelsPerUnit_};
}

void DrawContext::DrawSprite(const Sprite& sprite, Vector2 position, Vector2 scale, float rotationZ,
                             const BlitOptions& in) {
    if (!sprite.texture || sprite.rect.empty()) return;
    BlitOptions o = in;
    if (scale.x < 0) o.flipX = !o.flipX, scale.x = -scale.x;
    if (scale.y < 0) o.flipY = !o.flipY, scale.y = -scale.y;
    if (scale.x < 1e-6f || scale.y < 1e-6f) return;
    float sx = pixelsPerUnitX_ / sprite.pixelsPerUnit * scale.x;
    float sy = pixelsPerUnit_ / sprite.pixelsPerUnit * scale.y;  // target pixels per sprite pixel
    float w = sprite.rect.width * sx, h = sprite.rect.height * sy;
    // Flips mirror about the pivot.
    float px = o.flipX ? 1 - sprite.pivot.x : sprite.pivot.x;
    float py = o.flipY ? 1 - sprite.pivot.y : sprite.pivot.y;
    Vector2 at = WorldToPixel(position);
    float r = std::fmod(rotationZ, 360.0f);
    if (std::fabs(r) < 1e-4f) {
        // Whole pixels only: the art never lands between pixels.
        int left = static_cast<int>(std::floor(at.x - px * w + 0.5f));
        int top = static_cast<int>(std::floor(at.y - (1 - py) * h + 0.5f));
        int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
        target_.BlitScaled(*sprite.texture, sprite.rect, {left, top, iw, ih}, o);
        return;
    }
    float rad = rotationZ * Mathf::Deg2Rad, c = std::cos(rad), s = std::sin(rad);
    // Corner offset from the pivot in y-up pixels, rotated, then flipped to y-down.
    float ox = -px * w, oy = (1 - py) * h;
    Vector2 corner{at.x + (ox * c - oy * s), at.y - (ox * s + oy * c)};
    Vector2 axisU{c * sx, -s * sx};
    Vector2 axisV{s * sy, c * sy};
    target_.BlitAffine(*sprite.texture, sprite.rect, corner, axisU, axisV, o);
}

void Renderer::OnEnable() {
    RenderSystem::Get().Add(this);
}
void Renderer::OnDisable() {
    visible_ = false;
    if (auto* rs =
            Runtime::CurrentOrNull() ? Runtime::Current().FindService<RenderSystem>() : nullptr)
        rs->Remove(this);
}

}  // namespace engine
