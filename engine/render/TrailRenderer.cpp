/*
 * Draws a ribbon through an object's recent positions. PrepareFrame must run first each frame: it
 * stores the time and head position, drops expired samples from the back of points_ and adds new
 * ones at the front. bounds() and Draw() only read that state, so they agree for every camera.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void TrailRenderer::OnEnable() {
    // A trail switched back on starts where the object is now, not where it was.
    points_.clear();
    Renderer::OnEnable();
}

void TrailRenderer::PrepareFrame() {
    now_ = Time::time();
    head_ = transform().position();
    while (!points_.empty() && now_ - points_.back().born >= time) points_.pop_back();
    // Checked after the expiry above, so a trail that stopped emitting still fades out.
    if (!emitting) return;
    // The small floor keeps a still object from adding a sample every frame when minVertexDistance
    // is zero.
    if (points_.empty() ||
        Vector2::Distance(points_.front().position, head_) >= std::max(minVertexDistance, 1e-4f))
        points_.push_front({head_, now_});
}

Rect TrailRenderer::bounds() const {
    if (points_.empty()) return {};
    float minX = head_.x, maxX = head_.x, minY = head_.y, maxY = head_.y;
    for (auto& p : points_) {
        minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
    }
    // Half the wider end covers the ribbon's sides: widths 0.25 and 0 give a pad of 0.125.
    float pad = std::max(startWidth, endWidth) * 0.5f;
    return {minX - pad, minY - pad, maxX - minX + 2 * pad, maxY - minY + 2 * pad};
}

void TrailRenderer::Draw(DrawContext& ctx) {
    // A time of zero must stop here, as the ages below are divided by it.
    if (points_.empty() || time <= 0) return;
    // Vertices: the head, then the samples from newest to oldest.
    std::vector<std::pair<Vector2, float>> verts;  // position, age fraction 0..1
    verts.push_back({head_, 0.0f});
    for (auto& p : points_) {
        // A newest sample lying on the head would make a segment with no length.
        if (verts.size() == 1 && Vector2::Distance(p.position, head_) < 1e-4f) continue;
        verts.push_back(
            {p.position, static_cast<float>(std::clamp((now_ - p.born) / time, 0.0, 1.0))});
    }
    if (verts.size() < 2) return;
    Color mat = material.color;
    for (size_t i = 0; i + 1 < verts.size(); ++i) {
        auto [a, ta] = verts[i];
        auto [b, tb] = verts[i + 1];
        Vector2 dir = (b - a).normalized();
        if (dir == Vector2{}) continue;
        Vector2 n{-dir.y, dir.x};
        // Halved because the ribbon extends to both sides: widths 0.25 to 0 at age 0.5 give 0.0625
        // each way.
        float wa = Mathf::LerpUnclamped(startWidth, endWidth, ta) * 0.5f;
        float wb = Mathf::LerpUnclamped(startWidth, endWidth, tb) * 0.5f;
        // The corners run around the outline, up one side and back along the other, so the quad
        // does not cross itself.
        Vector2 quad[4] = {ctx.WorldToPixel(a + n * wa), ctx.WorldToPixel(b + n * wb),
                           ctx.WorldToPixel(b - n * wb), ctx.WorldToPixel(a - n * wa)};
        Color c = Color::Lerp(startColor, endColor, (ta + tb) * 0.5f);
        c = {c.r * mat.r, c.g * mat.g, c.b * mat.b, c.a * mat.a};
        ctx.target().FillConvex(quad, 4, c, material.blend);
    }
}

}  // namespace engine
