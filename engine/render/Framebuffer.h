#pragma once
// An RGBA pixel image backed by an SDL_Surface: the screen, render textures and sprite sheets all
// use it. Origin top-left, y down. Drawing clips to the clip rectangle; nothing reads out of
// bounds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

// A pixel as stored: r in the lowest byte, then g, b, a (SDL_PIXELFORMAT_RGBA32).
using Pixel = uint32_t;
constexpr Pixel PackRGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
}
constexpr uint8_t PixelR(Pixel p) {
    return p & 0xff;
}
constexpr uint8_t PixelG(Pixel p) {
    return (p >> 8) & 0xff;
}
constexpr uint8_t PixelB(Pixel p) {
    return (p >> 16) & 0xff;
}
constexpr uint8_t PixelA(Pixel p) {
    return p >> 24;
}
// 0xRRGGBB as written in the art palette.
constexpr Pixel PixelFromHex(uint32_t rgb, uint8_t a = 255) {
    return PackRGBA((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, a);
}
Pixel PixelFromColor(Color c);
Color ColorFromPixel(Pixel p);

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const RectInt&) const = default;
    RectInt Intersect(const RectInt& o) const;
};

enum class BlendMode : uint8_t {
    Alpha,     // src over dst by src alpha
    Additive,  // dst + src * src alpha (glows, lasers)
    Opaque,    // copy, alpha ignored
};

// How a blit treats its source pixels. Tint multiplies colour and alpha.
struct BlitOptions {
    Color tint = Color::white();
    BlendMode blend = BlendMode::Alpha;
    bool flipX = false;
    bool flipY = false;
};

class Framebuffer {
  public:
    Framebuffer(int width, int height, Pixel fill = 0);
    Framebuffer(const Framebuffer& other);
    Framebuffer& operator=(const Framebuffer& other);
    Framebuffer(Framebuffer&& other) noexcept;
    Framebuffer& operator=(Framebuffer&& other) noexcept;
    ~Framebuffer();

    // A solid texture, e.g. a full-screen fade picture.
    static std::shared_ptr<Framebuffer> Solid(int width, int height, Color c);
    // Copies any SDL surface (converted to RGBA); null when the surface is null.
    static std::shared_ptr<Framebuffer> FromSurface(SDL_Surface* surface);

    int width() const { return width_; }
    int height() const { return height_; }
    Pixel* pixels() { return pixels_; }
    const Pixel* pixels() const { return pixels_; }
    Pixel* row(int y) { return pixels_ + static_cast<size_t>(y) * width_; }
    const Pixel* row(int y) const { return pixels_ + static_cast<size_t>(y) * width_; }
    // Out-of-bounds reads give 0, writes do nothing.
    Pixel Get(int x, int y) const;
    void Set(int x, int y, Pixel p);
    bool operator==(const Framebuffer& o) const;

    // Drawing is limited to this rectangle (scroll views, camera viewports).
    void SetClip(const RectInt& r);
    void ResetClip();
    const RectInt& clip() const { return clip_; }

    void Clear(Pixel p);
    void Clear(Color c) { Clear(PixelFromColor(c)); }
    void FillRect(const RectInt& r, Color c, BlendMode mode = BlendMode::Alpha);
    void BlendPixel(int x, int y, Pixel src, BlendMode mode);
    // A filled convex polygon (trails, ribbons); pixels whose centre is inside are painted.
    void FillConvex(const Vector2* points, int count, Color c, BlendMode mode = BlendMode::Alpha);
    // Copies src's srcRect to (dx, dy) at one pixel per pixel.
    void Blit(const Framebuffer& src, const RectInt& srcRect, int dx, int dy,
              const BlitOptions& o = {});
    // Nearest-neighbour scaled copy of srcRect into dst.
    void BlitScaled(const Framebuffer& src, const RectInt& srcRect, const RectInt& dst,
                    const BlitOptions& o = {});
    // Nearest-neighbour copy under an affine map: a source pixel (u, v) relative to the source
    // rectangle lands at origin + u * axisU + v * axisV (in destination pixels).
    void BlitAffine(const Framebuffer& src, const RectInt& srcRect, Vector2 origin, Vector2 axisU,
                    Vector2 axisV, const BlitOptions& o = {});

    // The surface sharing these pixels, for SDL blits and SDL_ttf glyphs.
    SDL_Surface* surface() const { return surface_; }
    // SDL's software renderer drawing into this buffer (made on first use).
    SDL_Renderer* softwareRenderer();

    // PNG in and out; failures are logged and reported as false / null.
    bool SavePNG(const std::string& path) const;
    static std::shared_ptr<Framebuffer> LoadPNG(const std::string& path);

  private:
    void Allocate(int width, int height);
    void Release();

    int width_ = 0;
    int height_ = 0;
    Pixel* pixels_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    RectInt clip_;
};

using Texture = Framebuffer;
using TexturePtr = std::shared_ptr<const Framebuffer>;

}  // namespace engine
