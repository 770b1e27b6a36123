#pragma once
// Base of what a canvas draws (Image, Text). A graphic with raycastTarget set is what pointer
// ray casts hit, drawn or not: a fully transparent one still swallows touches.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Framebuffer;
class RectTransform;

struct UIDrawContext {
    Framebuffer& target;
    int screenHeight;  // screen y is up, the framebuffer's is down
    float alpha;       // product of the canvas groups above
};

class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    Canvas* canvas() const;

    // A Button's colour transition multiplies in here, leaving `color` as the game set it.
    void SetTransitionTint(Color tint) { tint_ = tint; }
    Color transitionTint() const { return tint_; }

    // Draws the shadow (if any) and the graphic.
    void Draw(UIDrawContext& ctx);
    virtual bool Raycast(Vector2 screenPoint) const;

  protected:
    // `offset` in framebuffer pixels; `override` replaces the colour when non-null (shadows).
    virtual void DrawGraphic(UIDrawContext& ctx, Vector2 offset, const Color* override) = 0;
    Color FinalColor(const UIDrawContext& ctx, const Color* override) const;

  private:
    Color tint_ = Color::white();
};

}  // namespace engine
