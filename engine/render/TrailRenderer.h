#pragma once
// A fading ribbon behind a moving object. Points are sampled from the object's position each frame
// and live `time` seconds of game time; disabling the component hides and forgets the trail.
#include <deque>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
  public:
    float time = 0.5f;         // seconds a point lives
    float startWidth = 0.25f;  // world units at the head
    float endWidth = 0.0f;     // at the tail
    Color startColor = Color::white();
    Color endColor = Color::clear();
    float minVertexDistance = 0.1f;  // world units between samples
    bool emitting = true;            // false: no new points, the old ones fade out

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }

    Rect bounds() const override;
    void Draw(DrawContext& ctx) override;
    void PrepareFrame() override;
    void OnEnable() override;

  private:
    struct Point {
        Vector2 position;
        double born;
    };
    std::deque<Point> points_;
    Vector2 head_;  // current position, always the ribbon's first vertex
    double now_ = 0;
};

}  // namespace engine
