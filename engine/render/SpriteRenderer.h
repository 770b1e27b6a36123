#pragma once
// Draws one sprite at its object's position, scale and z rotation.
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
  public:
    SpritePtr sprite;
    Color color = Color::white();  // tint with alpha
    bool flipX = false;
    bool flipY = false;

    Rect bounds() const override;
    void Draw(DrawContext& ctx) override;
};

}  // namespace engine
