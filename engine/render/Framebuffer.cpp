/*
 * Draws in software on 32-bit RGBA pixels held by an SDL surface. Fills and blits first cut their
 * area to the clip rectangle, which is kept inside the buffer, so destination pixels need no
 * further bounds test in the inner loops. Blits work backwards, from a destination pixel to the
 * source pixel that covers it, then tint and blend it. The surface, the pixel pointer into it and
 * a software renderer made on demand belong together: Release ends all three.
 */
#include "engine/render/Framebuffer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Clamps and then rounds to the nearest step: 0.5 gives 127.5, which becomes 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// x / 255 rounded, exact for 0..255*255.
inline uint32_t Div255(uint32_t x) {
    // Replaces a division in the blend loops. For 255 * 128 = 32640, adding 128 gives 32768, its
    // high part adds another 128, and 32896 >> 8 is 128.
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// Tint as 0..256 multipliers so that white is an exact no-op.
struct Tint {
    uint32_t r, g, b, a;
    bool identity;
};
Tint MakeTint(Color c) {
    // The scale is 256 and not 255 so that ApplyTint can divide by a shift: 0.5 becomes 128 and
    // turns a channel of 200 into (200 * 128 + 128) >> 8 = 100.
    auto m = [](float v) { return static_cast<uint32_t>(std::lround(Mathf::Clamp01(v) * 256.0f)); };
    Tint t{m(c.r), m(c.g), m(c.b), m(c.a), false};
    t.identity = t.r == 256 && t.g == 256 && t.b == 256 && t.a == 256;
    return t;
}

inline Pixel ApplyTint(Pixel p, const Tint& t) {
    if (t.identity) return p;
    return PackRGBA(static_cast<uint8_t>((PixelR(p) * t.r + 128) >> 8),
                    static_cast<uint8_t>((PixelG(p) * t.g + 128) >> 8),
                    static_cast<uint8_t>((PixelB(p) * t.b + 128) >> 8),
                    static_cast<uint8_t>((PixelA(p) * t.a + 128) >> 8));
}

// Mixes one source pixel into the target by straight, not premultiplied, alpha. Opaque ignores the
// source's alpha and stores 255; Additive adds the colour weighted by alpha, stops at 255 and
// leaves the target's alpha alone.
inline void Blend(Pixel& dst, Pixel src, BlendMode mode) {
    uint32_t a = PixelA(src);
    if (mode == BlendMode::Opaque) {
        dst = src | 0xff000000u;
        return;
    }
    if (a == 0) return;
    if (mode == BlendMode::Additive) {
        uint32_t r = std::min<uint32_t>(255, PixelR(dst) + Div255(PixelR(src) * a));
        uint32_t g = std::min<uint32_t>(255, PixelG(dst) + Div255(PixelG(src) * a));
        uint32_t b = std::min<uint32_t>(255, PixelB(dst) + Div255(PixelB(src) * a));
        dst = PackRGBA(r, g, b, PixelA(dst));
        return;
    }
    // A shortcut with the same result as the full formula, since the target's share is zero.
    if (a == 255) {
        dst = src;
        return;
    }
    // White at alpha 128 over opaque black gives Div255(255 * 128) = 128 per channel and alpha 128
    // + 127 = 255, so an opaque target stays opaque. The alpha sum cannot pass 255, because the
    // second part is at most ia.
    uint32_t ia = 255 - a;
    uint32_t r = Div255(PixelR(src) * a + PixelR(dst) * ia);
    uint32_t g = Div255(PixelG(src) * a + PixelG(dst) * ia);
    uint32_t b = Div255(PixelB(src) * a + PixelB(dst) * ia);
    uint32_t da = a + Div255(PixelA(dst) * ia);
    dst = PackRGBA(r, g, b, da);
}

// One destination row of a blit, made for each blend mode and tint so that the pixel loop has no
// per-pixel mode tests.
template <BlendMode kMode, bool kTinted>
void BlitRow(Pixel* __restrict drow, const Pixel* __restrict srow, const int* __restrict cols,
             int n, const Tint& t) {
    // cols maps a destination column to its source column and must hold only columns inside the
    // source, as nothing is checked here. The __restrict pointers also promise that the source and
    // destination rows do not overlap.
    for (int x = 0; x < n; ++x) {
        Pixel p = srow[cols[x]];
        // Tested before tinting, as a tint cannot make a transparent pixel visible. Opaque still
        // has to copy such a pixel's colour.
        if (kMode != BlendMode::Opaque && PixelA(p) == 0) continue;
        if constexpr (kTinted) p = ApplyTint(p, t);
        Blend(drow[x], p, kMode);
    }
}

using BlitRowFn = void (*)(Pixel*, const Pixel*, const int*, int, const Tint&);

// Called once per blit, so the mode and tint are decided before the row loop starts. An unlisted
// mode is drawn as Alpha.
BlitRowFn PickBlitRow(BlendMode mode, bool plainTint) {
    switch (mode) {
        case BlendMode::Additive:
            return plainTint ? BlitRow<BlendMode::Additive, false>
                             : BlitRow<BlendMode::Additive, true>;
        case BlendMode::Opaque:
            return plainTint ? BlitRow<BlendMode::Opaque, false> : BlitRow<BlendMode::Opaque, true>;
        case BlendMode::Alpha:
        default:
            return plainTint ? BlitRow<BlendMode::Alpha, false> : BlitRow<BlendMode::Alpha, true>;
    }
}

}  // namespace

Pixel PixelFromColor(Color c) {
    return PackRGBA(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}
Color ColorFromPixel(Pixel p) {
    return {PixelR(p) / 255.0f, PixelG(p) / 255.0f, PixelB(p) / 255.0f, PixelA(p) / 255.0f};
}

// Rectangles that only touch give a zero size, never a negative one: {0, 0, 10, 10} and {8, 8, 5,
// 5} give {8, 8, 2, 2}.
RectInt RectInt::Intersect(const RectInt& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

Framebuffer::Framebuffer(int width, int height, Pixel fill) {
    Allocate(width, height);
    Clear(fill);
}

// The copy gets a surface of its own plus the same clip; the other buffer's software renderer is
// not shared, since it draws on the other surface.
Framebuffer::Framebuffer(const Framebuffer& other) {
    Allocate(other.width_, other.height_);
    std::memcpy(pixels_, other.pixels_, sizeof(Pixel) * width_ * height_);
    clip_ = other.clip_;
}

Framebuffer& Framebuffer::operator=(const Framebuffer& other) {
    if (this == &other) return *this;
    // With equal sizes the surface is kept, so a software renderer already made for it stays
    // usable.
    if (width_ != other.width_ || height_ != other.height_) {
        Release();
        Allocate(other.width_, other.height_);
    }
    std::memcpy(pixels_, other.pixels_, sizeof(Pixel) * width_ * height_);
    clip_ = other.clip_;
    return *this;
}

Framebuffer::Framebuffer(Framebuffer&& other) noexcept {
    *this = std::move(other);
}

Framebuffer& Framebuffer::operator=(Framebuffer&& other) noexcept {
    if (this == &other) return *this;
    Release();
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    surface_ = other.surface_;
    renderer_ = other.renderer_;
    clip_ = other.clip_;
    // The source gives up its pointers, or its destructor would free the surface now owned here.
    other.width_ = other.height_ = 0;
    other.pixels_ = nullptr;
    other.surface_ = nullptr;
    other.renderer_ = nullptr;
    other.clip_ = {};
    return *this;
}

Framebuffer::~Framebuffer() {
    Release();
}

void Framebuffer::Allocate(int width, int height) {
    // Sizes below 1 are raised to 1, so even a request for 0 by 0 gives a surface with one pixel.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_ || surface_->pitch != width_ * 4) {
        // Every later access relies on tightly packed rows; without them there is nothing to draw.
        Log::Error(std::string("Framebuffer: cannot make a surface: ") + SDL_GetError());
        std::abort();
    }
    pixels_ = static_cast<Pixel*>(surface_->pixels);
    clip_ = {0, 0, width_, height_};
}

// The renderer goes first because it draws on the surface. Clearing the pointers lets this run
// twice without freeing anything twice.
void Framebuffer::Release() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
    pixels_ = nullptr;
}

std::shared_ptr<Framebuffer> Framebuffer::Solid(int width, int height, Color c) {
    return std::make_shared<Framebuffer>(width, height, PixelFromColor(c));
}

// Copies the pixels, so the caller still owns the surface passed in and has to free it. Null comes
// back for a null surface or a failed conversion.
std::shared_ptr<Framebuffer> Framebuffer::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!conv) {
        Log::Error(std::string("Framebuffer: cannot convert a surface: ") + SDL_GetError());
        return nullptr;
    }
    auto fb = std::make_shared<Framebuffer>(conv->w, conv->h);
    // Copied row by row, because the converted surface may pad its rows while the buffer's are
    // tightly packed.
    for (int y = 0; y < conv->h; ++y)
        std::memcpy(fb->row(y), static_cast<uint8_t*>(conv->pixels) + y * conv->pitch,
                    sizeof(Pixel) * conv->w);
    SDL_FreeSurface(conv);
    return fb;
}

Pixel Framebuffer::Get(int x, int y) const {
    // Reads ignore the clip; outside the buffer the answer is 0, a fully transparent pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return row(y)[x];
}

void Framebuffer::Set(int x, int y, Pixel p) {
    // The clip never reaches beyond the buffer, so this test also keeps the write within memory.
    if (x < clip_.x || y < clip_.y || x >= clip_.x + clip_.width || y >= clip_.y + clip_.height)
        return;
    row(y)[x] = p;
}

// Compares size and raw pixels, alpha included; the clip does not count.
bool Framebuffer::operator==(const Framebuffer& o) const {
    return width_ == o.width_ && height_ == o.height_ &&
           std::memcmp(pixels_, o.pixels_, sizeof(Pixel) * width_ * height_) == 0;
}

void Framebuffer::SetClip(const RectInt& r) {
    // Cutting to the buffer is what lets the drawing methods index rows after testing the clip
    // alone.
    clip_ = r.Intersect({0, 0, width_, height_});
}
void Framebuffer::ResetClip() {
    clip_ = {0, 0, width_, height_};
}

void Framebuffer::Clear(Pixel p) {
    // Fills the whole buffer, whatever the clip is.
    std::fill(pixels_, pixels_ + size_t(width_) * height_, p);
}

void Framebuffer::FillRect(const RectInt& r, Color c, BlendMode mode) {
    RectInt d = r.Intersect(clip_);
    if (d.empty()) return;
    Pixel src = PixelFromColor(c);
    // A solid colour replaces what is there, so whole rows are filled without blending. Additive
    // is left out, because it needs the old value even at full alpha.
    if (mode == BlendMode::Opaque || PixelA(src) == 255) {
        if (mode != BlendMode::Additive) {
            for (int y = d.y; y < d.y + d.height; ++y)
                std::fill(row(y) + d.x, row(y) + d.x + d.width, src | 0xff000000u);
            return;
        }
    }
    for (int y = d.y; y < d.y + d.height; ++y) {
        Pixel* p = row(y) + d.x;
        for (int x = 0; x < d.width; ++x) Blend(p[x], src, mode);
    }
}

void Framebuffer::BlendPixel(int x, int y, Pixel src, BlendMode mode) {
    if (x < clip_.x || y < clip_.y || x >= clip_.x + clip_.width || y >= clip_.y + clip_.height)
        return;
    Blend(row(y)[x], src, mode);
}

// Fills the pixels whose centres lie inside the shape, one span per row. The points must form a
// convex outline in either direction, since only the leftmost and rightmost crossings of a row are
// used.
void Framebuffer::FillConvex(const Vector2* pts, int count, Color c, BlendMode mode) {
    if (!pts || count < 3) return;
    float minY = pts[0].y, maxY = pts[0].y;
    for (int i = 1; i < count; ++i) {
        minY = std::min(minY, pts[i].y);
        maxY = std::max(maxY, pts[i].y);
    }
    // An infinite or NaN height cannot be cast to a row number.
    if (!std::isfinite(minY) || !std::isfinite(maxY)) return;
    Pixel src = PixelFromColor(c);
    // Rows count by their centres: a shape from y = 0 to y = 2 gives ceil(-0.5) = 0 and floor(1.5)
    // = 1, so rows 0 and 1.
    int y0 = std::max(clip_.y, static_cast<int>(std::ceil(minY - 0.5f)));
    int y1 = std::min(clip_.y + clip_.height - 1, static_cast<int>(std::floor(maxY - 0.5f)));
    for (int y = y0; y <= y1; ++y) {
        float cy = y + 0.5f;
        float lo = INFINITY, hi = -INFINITY;
        for (int i = 0; i < count; ++i) {
            Vector2 a = pts[i], b = pts[(i + 1) % count];
            // One end is included and the other not, so a corner lying exactly on the row's centre
            // is not missed. Horizontal edges never pass, which keeps the division below from
            // hitting zero.
            if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy)) {
                float x = a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x);
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        }
        // With no crossing, lo is still +infinity and hi -infinity, and the row is skipped.
        if (!(lo <= hi)) continue;
        int x0 = std::max(clip_.x, static_cast<int>(std::ceil(lo - 0.5f)));
        int x1 = std::min(clip_.x + clip_.width - 1, static_cast<int>(std::floor(hi - 0.5f)));
        Pixel* p = row(y);
        for (int x = x0; x <= x1; ++x) Blend(p[x], src, mode);
    }
}

void Framebuffer::Blit(const Framebuffer& src, const RectInt& srcRect, int dx, int dy,
                       const BlitOptions& o) {
    // At equal sizes the scaling formula maps each column and row to itself, so this is an exact
    // copy with clipping.
    BlitScaled(src, srcRect, {dx, dy, srcRect.width, srcRect.height}, o);
}

void Framebuffer::BlitScaled(const Framebuffer& src, const RectInt& sr, const RectInt& dst,
                             const BlitOptions& o) {
    if (sr.empty() || dst.empty()) return;
    // Only a check on what may be read. The scaling below keeps using sr, so a source rectangle
    // that hangs over the edge does not stretch its valid part.
    const RectInt valid = sr.Intersect({0, 0, src.width(), src.height()});
    if (valid.empty()) return;
    RectInt d = dst.Intersect(clip_);
    if (d.empty()) return;
    Tint t = MakeTint(o.tint);
    if (t.a == 0 && o.blend != BlendMode::Opaque) return;
    // Source column of every destination column, sampled at pixel centres (exact integers).
    // They only grow (or only shrink, flipped), so the valid ones form one run.
    thread_local std::vector<int> cols;
    // The buffer is reused between calls on a thread, and the loop below rewrites the entries in
    // use.
    cols.resize(d.width);
    int first = d.width, last = -1;
    for (int x = 0; x < d.width; ++x) {
        // Doubling both sides expresses the half-pixel centre in integers. From 2 source columns
        // to 4, x = 0..3 gives 2/8, 6/8, 10/8 and 14/8, which truncate to 0, 0, 1 and 1.
        int64_t u = (int64_t(2 * (d.x + x - dst.x) + 1) * sr.width) / (2 * int64_t(dst.width));
        int sx = o.flipX ? sr.x + sr.width - 1 - int(u) : sr.x + int(u);
        if (sx >= valid.x && sx < valid.x + valid.width) first = std::min(first, x), last = x;
        cols[x] = sx;
    }
    // No destination column falls on a valid source column.
    if (last < first) return;
    const BlitRowFn blitRow = PickBlitRow(o.blend, t.identity);
    for (int y = d.y; y < d.y + d.height; ++y) {
        int64_t v = (int64_t(2 * (y - dst.y) + 1) * sr.height) / (2 * int64_t(dst.height));
        int sy = o.flipY ? sr.y + sr.height - 1 - int(v) : sr.y + int(v);
        if (sy < valid.y || sy >= valid.y + valid.height) continue;
        blitRow(row(y) + d.x + first, src.row(sy), cols.data() + first, last - first + 1, t);
    }
}

// Draws the source rectangle as a parallelogram: origin is where its first corner lands, and axisU
// and axisV are the destination steps for one source pixel across and down. They may rotate,
// scale, skew or mirror.
void Framebuffer::BlitAffine(const Framebuffer& src, const RectInt& srcRectIn, Vector2 origin,
                             Vector2 axisU, Vector2 axisV, const BlitOptions& o) {
    RectInt s = srcRectIn.Intersect({0, 0, src.width(), src.height()});
    if (s.empty()) return;
    float det = axisU.x * axisV.y - axisU.y * axisV.x;
    // Axes that are parallel or almost zero squash the picture to a line and have no usable
    // inverse.
    if (std::fabs(det) < 1e-6f || !std::isfinite(det)) return;
    Tint t = MakeTint(o.tint);
    if (t.a == 0 && o.blend != BlendMode::Opaque) return;
    // Taken from the uncut rectangle, so that a part outside the source leaves a hole and does not
    // shift the rest.
    float w = float(srcRectIn.width), h = float(srcRectIn.height);
    Vector2 corners[4] = {origin, origin + axisU * w, origin + axisV * h,
                          origin + axisU * w + axisV * h};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (auto& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    if (!std::isfinite(minX + maxX + minY + maxY)) return;
    // The box around the four corners, cut to the clip, limits the pixels to try; those outside
    // the parallelogram are rejected one by one below.
    int x0 = std::max(clip_.x, int(std::floor(minX)));
    int x1 = std::min(clip_.x + clip_.width - 1, int(std::ceil(maxX)));
    int y0 = std::max(clip_.y, int(std::floor(minY)));
    int y1 = std::min(clip_.y + clip_.height - 1, int(std::ceil(maxY)));
    // Inverse of [axisU axisV].
    float iux = axisV.y / det, iuy = -axisV.x / det, ivx = -axisU.y / det, ivy = axisU.x / det;
    for (int y = y0; y <= y1; ++y) {
        Pixel* drow = row(y);
        for (int x = x0; x <= x1; ++x) {
            float px = x + 0.5f - origin.x, py = y + 0.5f - origin.y;
            // Maps the pixel's centre back into the source. With axes (2, 0) and (0, 2), det is 4
            // and iux is 0.5, so a centre 3.5 right of origin gives u = 1.75, source column 1.
            float u = px * iux + py * iuy, v = px * ivx + py * ivy;
            if (u < 0 || v < 0 || u >= w || v >= h) continue;
            int iu = int(u), iv = int(v);
            int sx = o.flipX ? srcRectIn.x + srcRectIn.width - 1 - iu : srcRectIn.x + iu;
            int sy = o.flipY ? srcRectIn.y + srcRectIn.height - 1 - iv : srcRectIn.y + iv;
            if (sx < s.x || sy < s.y || sx >= s.x + s.width || sy >= s.y + s.height) continue;
            Pixel p = src.row(sy)[sx];
            if (PixelA(p) == 0 && o.blend != BlendMode::Opaque) continue;
            Blend(drow[x], ApplyTint(p, t), o.blend);
        }
    }
}

SDL_Renderer* Framebuffer::softwareRenderer() {
    // Made at the first request and kept until Release. It draws straight onto this buffer's
    // surface, so the caller must not destroy it. After a failure null is returned, and the next
    // call tries again.
    if (!renderer_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Log::Error(std::string("Framebuffer: no software renderer: ") + SDL_GetError());
    return renderer_;
}

bool Framebuffer::SavePNG(const std::string& path) const {
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::Error("Framebuffer: cannot write '" + path + "': " + IMG_GetError());
        return false;
    }
    return true;
}

std::shared_ptr<Framebuffer> Framebuffer::LoadPNG(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        Log::Error("Framebuffer: cannot read '" + path + "': " + IMG_GetError());
        return nullptr;
    }
    auto fb = FromSurface(s);
    // FromSurface made its own copy, so the loaded surface is freed whether or not that worked.
    SDL_FreeSurface(s);
    return fb;
}

}  // namespace engine
