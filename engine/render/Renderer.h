#pragma once
// Base of everything the cameras draw. A renderer is drawn while it is active and enabled, ordered
// by sorting layer, then sortingOrder, then the order renderers were enabled.
// Subclass it (particles, custom meshes) and implement Draw() with the helpers of DrawContext.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;
class Framebuffer;

// What a renderer needs to draw itself for one camera.
class DrawContext {
  public:
    DrawContext(Framebuffer& target, const Camera& camera);
    Framebuffer& target() { return target_; }
    const Camera& camera() const { return camera_; }
    // World point to target pixels (top-left origin, y down), not rounded.
    Vector2 WorldToPixel(Vector2 world) const;
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // A sprite with its pivot at `position`; scale may be negative (mirrors), rotation in degrees.
    void DrawSprite(const Sprite& sprite, Vector2 position, Vector2 scale, float rotationZ,
                    const BlitOptions& o);

  private:
    Framebuffer& target_;
    const Camera& camera_;
    Vector2 origin_;        // pixel of world (0, 0)
    float pixelsPerUnit_;   // camera pixels per world unit, vertically
    float pixelsPerUnitX_;  // and across
};

class Renderer : public Component {
  public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    Material material;

    // World-space bounds for culling; empty (zero size) when there is nothing to draw.
    virtual Rect bounds() const = 0;
    virtual void Draw(DrawContext& ctx) = 0;
    // Called once a frame before the cameras draw (after LateUpdate).
    virtual void PrepareFrame() {}

    // Seen by any camera in the last drawn frame.
    bool isVisible() const { return visible_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderSystem;
    bool visible_ = false;
    uint64_t sequence_ = 0;  // enable order, the last sorting key
    int slot_ = -1;          // in the drawing subsystem's list of renderers
    int drawSlot_ = -1;      // and in this frame's draw order
};

}  // namespace engine
