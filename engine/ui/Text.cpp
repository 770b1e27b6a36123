/*
 * Lays text out into lines, renders them into an off-screen block of white pixels and draws that
 * block as one tinted quad. Rebuild compares a Key of the layout inputs with the last one and does
 * the costly work only when they differ; the size getters, lines and DrawGraphic call it first, so
 * they see current settings. Sizes in the Key are in screen pixels, with the Transform's scale
 * applied; DrawGraphic divides that scale out again to place the block in the rectangle. Colour is
 * applied at draw time, so fades and tints need no rebuild.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDraw.h"

namespace engine {

namespace {

int Width(TTF_Font* face, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    return TTF_SizeUTF8(face, s.c_str(), &w, &h) == 0 ? w : 0;
}

// Length of the UTF-8 sequence that starts with byte c (1 for stray bytes).
size_t SequenceLength(unsigned char c) {
    if (c >= 0xf0 && c < 0xf8) return 4;
    if (c >= 0xe0) return 3;
    if (c >= 0xc0) return 2;
    return 1;
}

// Breaks one paragraph into lines no wider than `width`; a word longer than a line is split
// between characters.
void Wrap(TTF_Font* face, const std::string& para, int width, std::vector<std::string>& out) {
    std::string line;
    size_t i = 0;
    while (i < para.size()) {
        size_t sp = para.find(' ', i);
        std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        i = sp == std::string::npos ? para.size() : sp + 1;
        // Leading spaces vanish, since an empty line takes the next word without one; double
        // spaces inside a line survive as an empty word between them.
        std::string candidate = line.empty() ? word : line + " " + word;
        if (Width(face, candidate) <= width) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) out.push_back(line);
        line.clear();
        // The word alone: split it if it still does not fit.
        size_t k = 0;
        while (k < word.size()) {
            size_t len =
                std::min(SequenceLength(static_cast<unsigned char>(word[k])), word.size() - k);
            std::string next = line + word.substr(k, len);
            // An empty line takes its character even when that is too wide, so the loop still
            // advances at width 0. With equal-width characters and room for 5, "ab cdefghi" gives
            // "ab", "cdefg" and "hi".
            if (!line.empty() && Width(face, next) > width) {
                out.push_back(line);
                line.clear();
                continue;
            }
            line = std::move(next);
            k += len;
        }
    }
    // An empty paragraph still yields one empty line, which keeps blank lines in the text.
    out.push_back(line);
}

}  // namespace

Text::Key Text::CurrentKey() const {
    const Vector3 s = transform().lossyScale();
    const Rect r = RectTransform::Of(gameObject()).rect();
    Key k;
    k.text = text;
    k.font = font ? font : Font::Default();
    // Font size 16 at scale 1.5 asks for 24 pixels.
    k.pixels = std::max(1, static_cast<int>(std::lround(fontSize * std::fabs(s.y))));
    k.bold = fontStyle == FontStyle::Bold;
    k.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    k.width =
        k.wrap ? std::max(0, static_cast<int>(std::floor(r.width * std::fabs(s.x) + 0.5f))) : 0;
    k.maxHeight = verticalOverflow == VerticalWrapMode::Truncate
                      ? std::max(0, static_cast<int>(std::floor(r.height * std::fabs(s.y) + 0.5f)))
                      : -1;
    // NaN never equals itself, so without this the keys would never match and each call would
    // rebuild.
    k.spacing = std::isfinite(lineSpacing) ? lineSpacing : 1.0f;
    k.alignment = alignment;
    return k;
}

void Text::Rebuild() {
    Key k = CurrentKey();
    if (built_ && k == key_) return;
    // The key is stored before the early returns below, so an empty text or a font that fails to
    // open is not tried again until an input changes.
    key_ = k;
    built_ = true;
    lines_.clear();
    lineWidths_.clear();
    block_.reset();
    if (!k.font || k.text.empty()) return;
    TTF_Font* face = k.font->At(k.pixels, k.bold);
    if (!face) return;

    size_t start = 0;
    // The <= lets a final newline yield one more empty line.
    while (start <= k.text.size()) {
        size_t nl = k.text.find('\n', start);
        std::string para =
            k.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (k.wrap)
            Wrap(face, para, k.width, lines_);
        else
            lines_.push_back(para);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }

    const int ascent = TTF_FontHeight(face);
    // At least 1, since the fit count below divides by it and a zero or negative spacing would
    // otherwise reach that division.
    const int skip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(face) * k.spacing)));
    // Here ascent holds the full face height. With 16 for it, a skip of 20 and 50 to fill, 1 + 34
    // / 20 gives 2 lines.
    if (k.maxHeight >= 0) {
        // Keep only whole lines that fit.
        size_t fit = k.maxHeight >= ascent ? 1 + (k.maxHeight - ascent) / skip : 0;
        if (lines_.size() > fit) lines_.resize(fit);
    }
    int blockW = 0;
    for (const auto& l : lines_) {
        lineWidths_.push_back(Width(face, l));
        blockW = std::max(blockW, lineWidths_.back());
    }
    if (lines_.empty() || blockW <= 0) return;
    const int blockH = ascent + skip * static_cast<int>(lines_.size() - 1);
    block_ = std::make_unique<Framebuffer>(blockW, blockH, 0);

    // The anchors are listed in rows of three, so the remainder is the column and, in DrawGraphic,
    // the quotient is the row: MiddleRight is 5, column 2, row 1.
    const int column = static_cast<int>(alignment) % 3;
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Solid(face, lines_[i].c_str(), white);
        if (!glyphs) continue;
        const int lx = column == 0   ? 0
                       : column == 1 ? (blockW - lineWidths_[i]) / 2
                                     : blockW - lineWidths_[i];
        const int ly = static_cast<int>(i) * skip;
        // Solid rendering gives an 8-bit surface: index 0 is the background.
        if (SDL_LockSurface(glyphs) == 0) {
            for (int y = 0; y < glyphs->h; ++y) {
                const auto* src = static_cast<const uint8_t*>(glyphs->pixels) + y * glyphs->pitch;
                for (int x = 0; x < glyphs->w; ++x)
                    if (src[x] != 0) block_->Set(lx + x, ly + y, PackRGBA(255, 255, 255, 255));
            }
            SDL_UnlockSurface(glyphs);
        }
        SDL_FreeSurface(glyphs);
    }
}

int Text::renderedWidth() {
    Rebuild();
    return block_ ? block_->width() : 0;
}

int Text::renderedHeight() {
    Rebuild();
    return block_ ? block_->height() : 0;
}

const std::vector<std::string>& Text::lines() {
    Rebuild();
    return lines_;
}

void Text::DrawGraphic(UIDrawContext& ctx, Vector2 offset, const Color* override) {
    Rebuild();
    if (!block_) return;
    const RectTransform& rt = rectTransform();
    const Rect r = rt.rect();
    const Vector3 s = transform().lossyScale();
    if (s.x == 0 || s.y == 0) return;
    // The block's size in local units, placed in the rectangle by the alignment.
    const float bw = block_->width() / std::fabs(s.x);
    const float bh = block_->height() / std::fabs(s.y);
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    Rect place{0, 0, bw, bh};
    place.x = column == 0 ? r.x : column == 1 ? r.x + (r.width - bw) * 0.5f : r.x + r.width - bw;
    place.y = row == 0 ? r.y + r.height - bh : row == 1 ? r.y + (r.height - bh) * 0.5f : r.y;
    // Snap the block's corner to a whole pixel so glyphs are not resampled.
    const float h = static_cast<float>(ctx.screenHeight);
    Vector3 corner = transform().TransformPoint({place.x, place.y + place.height, 0});
    Vector2 px{corner.x, h - corner.y};
    // A corner at 10.3 gives a snap of -0.3. The shadow offset is already in whole pixels, so
    // adding it keeps the alignment.
    Vector2 snap{std::floor(px.x + 0.5f) - px.x, std::floor(px.y + 0.5f) - px.y};
    DrawUIQuad(ctx.target, ctx.screenHeight, transform(), place, offset + snap, block_.get(),
               {0, 0, block_->width(), block_->height()}, FinalColor(ctx, override));
}

}  // namespace engine
