#pragma once
// A sprite (or a plain colour when it has none) stretched over its rectangle, tinted by color.
// Filled images show only fillAmount of it, from the left/bottom (fillOrigin 0) or the
// right/top (fillOrigin 1): progress and time bars.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    // Keeps the sprite's shape, centred in the rectangle.
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's pixels (one pixel per canvas unit).
    void SetNativeSize();

  protected:
    void DrawGraphic(UIDrawContext& ctx, Vector2 offset, const Color* override) override;
};

}  // namespace engine
