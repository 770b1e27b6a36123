#pragma once
// A strip of one-unit tiles across a width: a left cap, repeated middles and a right cap, with
// `depth` further rows of a filler tile underneath. Only the tiles a camera sees are drawn, so a
// floor hundreds of units long costs what its visible part does.
#include "engine/render/Renderer.h"

namespace velkor {

class TiledSprite : public engine::Renderer {
  public:
    engine::SpritePtr left, middle, right;  // a missing cap draws the middle
    engine::SpritePtr filler;               // rows below the top row
    float width = 1;                        // world units, from the object's x to the right
    int depth = 0;
    engine::Color color = engine::Color::white();

    engine::Rect bounds() const override;
    void Draw(engine::DrawContext& ctx) override;
};

}  // namespace velkor
