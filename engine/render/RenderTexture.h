#pragma once
// A texture a camera draws into (Camera::targetTexture) and other renderers show as a sprite.
#include <memory>

#include "engine/render/Framebuffer.h"
#include "engine/render/Sprite.h"

namespace engine {

class RenderTexture {
  public:
    RenderTexture(int width, int height)
        : texture_(std::make_shared<Framebuffer>(width < 1 ? 1 : width, height < 1 ? 1 : height)) {}
    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    Framebuffer& framebuffer() { return *texture_; }
    const std::shared_ptr<Framebuffer>& texture() const { return texture_; }
    // A sprite showing the whole texture; it follows later drawing into it.
    SpritePtr AsSprite(Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = kPixelsPerUnit) const {
        return MakeSprite(texture_, "RenderTexture", pivot, pixelsPerUnit);
    }

  private:
    std::shared_ptr<Framebuffer> texture_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
