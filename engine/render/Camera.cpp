/*
 * Converts points between world, viewport and screen for an orthographic view, and tells which
 * renderers fall inside it. World and viewport are linked by the object's position,
 * orthographicSize and aspect; viewport and screen are linked by pixelRect, and the
 * world-to-screen pair chains the two steps. Drawing is left to the RenderSystem, which an enabled
 * camera joins and a disabled one leaves; main and allCameras read its list.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

int Camera::targetWidth() const {
    return targetTexture ? targetTexture->width() : RenderSystem::kWidth;
}
int Camera::targetHeight() const {
    return targetTexture ? targetTexture->height() : RenderSystem::kHeight;
}

Rect Camera::pixelRect() const {
    // Whole pixels, so that letterbox bars and viewports have crisp edges.
    float tw = float(targetWidth()), th = float(targetHeight());
    // The edges are rounded, not the sizes, so neighbouring viewports neither overlap nor leave a
    // gap. On a target 101 wide, the halves 0..0.5 and 0.5..1 meet at 51 and are 51 and 50 pixels
    // wide.
    float x0 = std::round(Mathf::Clamp01(rect.x) * tw);
    float y0 = std::round(Mathf::Clamp01(rect.y) * th);
    float x1 = std::round(Mathf::Clamp01(rect.x + rect.width) * tw);
    float y1 = std::round(Mathf::Clamp01(rect.y + rect.height) * th);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
int Camera::pixelWidth() const {
    return static_cast<int>(pixelRect().width);
}
int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height);
}

float Camera::aspect() const {
    // Zero means not set, which is how ResetAspect goes back to the viewport's shape.
    if (aspect_ > 0) return aspect_;
    Rect pr = pixelRect();
    return pr.height > 0 ? pr.width / pr.height : 1.0f;
}

// With orthographicSize 7.5 the view is 15 units high, so a point 3.75 above the camera gets y =
// 3.75 / 15 + 0.5 = 0.75.
Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    Vector3 c = transform().position();
    float h = 2 * orthographicSize, wdt = h * aspect();
    // A view of no height would divide by zero; the point is put at the centre instead.
    if (std::fabs(h) < 1e-9f) return {0.5f, 0.5f, w.z - c.z};
    return {(w.x - c.x) / wdt + 0.5f, (w.y - c.y) / h + 0.5f, w.z - c.z};
}

// The inverse of WorldToViewportPoint: y = 0.75 in a view 15 high gives 0.25 * 15 = 3.75 above the
// camera.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector3 c = transform().position();
    float h = 2 * orthographicSize, wdt = h * aspect();
    return {c.x + (v.x - 0.5f) * wdt, c.y + (v.y - 0.5f) * h, c.z + v.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect pr = pixelRect();
    return {pr.x + v.x * pr.width, pr.y + v.y * pr.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    // A viewport without width or height has no position to measure, so that axis reports its
    // centre.
    Rect pr = pixelRect();
    return {pr.width > 0 ? (s.x - pr.x) / pr.width : 0.5f,
            pr.height > 0 ? (s.y - pr.y) / pr.height : 0.5f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    return ViewportToScreenPoint(WorldToViewportPoint(w));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Rect Camera::worldView() const {
    Vector3 c = transform().position();
    float h = 2 * orthographicSize, w = h * aspect();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

bool Camera::IsVisible(const Rect& b) const {
    // Bounds without any extent are not drawn, but a flat line passes. Written as a negation so
    // that NaN sizes are refused too.
    if (!(b.width > 0 || b.height > 0)) return false;
    Rect v = worldView();
    // Touching edges counts: a sprite whose edge sits on the border still has pixels on screen.
    return b.x <= v.x + v.width && v.x <= b.x + b.width && b.y <= v.y + v.height &&
           v.y <= b.y + b.height;
}

bool Camera::IsVisible(const Renderer& r) const {
    int layer = r.gameObject().layer();
    // The range test comes first because a shift by a negative count or by more than 31 is
    // undefined. Layer 3 tests bit 8 of the mask.
    if (layer < 0 || layer > 31 || !(cullingMask & (1 << layer))) return false;
    return IsVisible(r.bounds());
}

void Camera::Render() {
    RenderSystem::Get().RenderCamera(*this);
}

Camera* Camera::main() {
    Runtime* rt = Runtime::CurrentOrNull();
    auto* rs = rt ? rt->FindService<RenderSystem>() : nullptr;
    if (!rs) return nullptr;
    auto cams = rs->CamerasInOrder();
    for (Camera* c : cams)
        if (c->CompareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams.front();
}

std::vector<Camera*> Camera::allCameras() {
    Runtime* rt = Runtime::CurrentOrNull();
    auto* rs = rt ? rt->FindService<RenderSystem>() : nullptr;
    return rs ? rs->CamerasInOrder() : std::vector<Camera*>{};
}

// The render system is handed this raw pointer, so OnDisable must take it back before the camera
// is destroyed.
void Camera::OnEnable() {
    RenderSystem::Get().Add(this);
}
void Camera::OnDisable() {
    // Without a runtime or a render system there is no list to leave.
    if (auto* rs =
            Runtime::CurrentOrNull() ? Runtime::Current().FindService<RenderSystem>() : nullptr)
        rs->Remove(this);
}

}  // namespace engine
