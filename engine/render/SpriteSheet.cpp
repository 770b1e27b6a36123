/*
 * Parses a text pixel map into named sprites that share one texture. Parse first walks the lines,
 * with the current section deciding what a line means, and gathers palette entries and pending
 * sprites. It then applies the override palette, drops malformed or oversized sprites, and paints
 * the rest side by side. Colours are looked up only in that last step, so a palette may come after
 * the sprites that use it. Problems are recorded and parsing goes on.
 */
#include "engine/render/SpriteSheet.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

// A sprite as read, held back until the texture's size is known. The line is that of its header,
// for error messages.
struct PendingSprite {
    std::string name;
    Vector2 pivot{0.5f, 0.5f};
    std::vector<std::string> rows;
    int line = 0;
};

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> out;
    std::string w;
    for (char c : line) {
        if (c == ' ' || c == '\t') {
            // A moved-from string has an unspecified value, so clear() is needed before reuse.
            if (!w.empty()) out.push_back(std::move(w)), w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty()) out.push_back(std::move(w));
    return out;
}

bool ParseFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word must be used up, which refuses "24px"; from_chars also accepts "inf" and
    // "nan", hence the finite test.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// "#rrggbb", "rrggbb", "#rrggbbaa" or "transparent".
bool ParseColor(std::string s, Pixel& out) {
    if (s == "transparent") {
        out = 0;
        return true;
    }
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    // At most eight hex digits, so the value fits in 32 bits.
    if (s.size() != 6 && s.size() != 8) return false;
    uint32_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    // With eight digits the last two are alpha: "ff000080" splits into 0xff0000 and 0x80.
    out = s.size() == 6 ? PixelFromHex(v) : PixelFromHex(v >> 8, v & 0xff);
    return true;
}

bool IsKeyword(const std::string& w) {
    return w == "sheet" || w == "ppu" || w == "palette" || w == "sprite" || w == "base";
}

}  // namespace

SpritePtr SpriteSheet::Find(std::string_view spriteName) const {
    for (const auto& s : sprites_)
        if (s->name == spriteName) return s;
    return nullptr;
}

std::shared_ptr<SpriteSheet> SpriteSheet::Parse(std::string_view text, std::string name,
                                                std::vector<std::string>* errors,
                                                const std::map<char, Pixel>* paletteOverride) {
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->name_ = std::move(name);
    auto fail = [&](int line, const std::string& what) {
        if (errors) errors->push_back("line " + std::to_string(line) + ": " + what);
    };

    std::map<char, Pixel> palette;
    float ppu = kPixelsPerUnit;
    std::vector<PendingSprite> pending;
    enum class Section { None, Palette, Sprite } section = Section::None;

    int lineNo = 0;
    size_t pos = 0;
    // Text that ends in a newline still gives one last empty line. The body breaks once a line
    // reaches the end of the text, including before each continue.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A '#' in the first column makes a comment even among pixel rows, and does not end the
        // sprite; a blank line does.
        if (line.empty() || line[0] == '#') {
            if (line.empty() && section == Section::Sprite) section = Section::None;
            if (nl == text.size()) break;
            continue;
        }
        auto words = Words(line);
        if (words.empty()) {
            if (section == Section::Sprite) section = Section::None;
            if (nl == text.size()) break;
            continue;
        }
        const std::string& kw = words[0];
        // A lone "base" or "ppu" is not a keyword, so it can be a pixel row. A lone "palette"
        // always starts a palette.
        if (words.size() >= 1 && IsKeyword(kw) && (words.size() > 1 || kw == "palette")) {
            if (kw == "sheet") {
                section = Section::None;
            } else if (kw == "base") {
                section = Section::None;  // resolved by the loader
            } else if (kw == "ppu") {
                float v = 0;
                if (words.size() != 2 || !ParseFloat(words[1], v) || v <= 0)
                    fail(lineNo, "ppu needs a positive number");
                else
                    ppu = v;
                section = Section::None;
            } else if (kw == "palette") {
                section = Section::Palette;
            } else if (kw == "sprite") {
                PendingSprite s;
                s.name = words[1];
                s.line = lineNo;
                if (words.size() == 5 && words[2] == "pivot") {
                    if (!ParseFloat(words[3], s.pivot.x) || !ParseFloat(words[4], s.pivot.y))
                        fail(lineNo, "bad pivot");
                } else if (words.size() != 2) {
                    fail(lineNo, "expected: sprite <name> [pivot <x> <y>]");
                }
                // Kept even after a header error, so that its rows are collected instead of each
                // being reported as unexpected.
                pending.push_back(std::move(s));
                section = Section::Sprite;
            }
        } else if (section == Section::Palette) {
            Pixel p = 0;
            if (words.size() != 2 || words[0].size() != 1 || !ParseColor(words[1], p))
                fail(lineNo, "expected: <character> <#rrggbb|#rrggbbaa|transparent>");
            else
                palette[words[0][0]] = p;
        } else if (section == Section::Sprite && words.size() == 1) {
            // The section becomes Sprite only after a push, so pending is not empty here. Rows
            // hold no blanks, since a blank would split them into several words.
            pending.back().rows.push_back(words[0]);
        } else {
            fail(lineNo, "unexpected '" + std::string(line) + "'");
        }
        if (nl == text.size()) break;
    }
    // Applied after the whole text is read, so the override wins wherever the palette stands. It
    // can also add characters the sheet lacks.
    if (paletteOverride)
        for (auto& [c, p] : *paletteOverride) palette[c] = p;

    // Lay sprites side by side on one texture.
    int width = 0, height = 1;
    std::vector<PendingSprite> good;
    for (auto& s : pending) {
        if (s.rows.empty()) {
            fail(s.line, "sprite '" + s.name + "' has no rows");
            continue;
        }
        size_t w = s.rows[0].size();
        bool ok = true;
        for (auto& r : s.rows)
            if (r.size() != w) ok = false;
        if (!ok) {
            fail(s.line, "sprite '" + s.name + "' has rows of different lengths");
            continue;
        }
        // Side by side, a few lines of text could ask for gigabytes of texture.
        const int64_t wide = static_cast<int64_t>(width) + static_cast<int64_t>(w);
        // Widths add up while the tallest sprite sets the height: 100x10 and then 20x30 need
        // 120x30, or 3600 pixels. The product is taken in 64 bits so that it cannot wrap before
        // the test.
        const int64_t tall = std::max<int64_t>(height, static_cast<int64_t>(s.rows.size()));
        if (wide * tall > kMaxSheetPixels) {
            fail(s.line, "sprite '" + s.name + "' would make the sheet larger than " +
                             std::to_string(kMaxSheetPixels) + " pixels");
            continue;
        }
        // Updated only once the sprite is accepted, so a refused one takes no room and a smaller
        // one after it may still fit.
        width = static_cast<int>(wide);
        height = static_cast<int>(tall);
        good.push_back(std::move(s));
    }
    auto tex = std::make_shared<Framebuffer>(std::max(1, width), height, 0);
    int x = 0;
    for (auto& s : good) {
        int w = static_cast<int>(s.rows[0].size()), h = static_cast<int>(s.rows.size());
        for (int ry = 0; ry < h; ++ry)
            for (int rx = 0; rx < w; ++rx) {
                char c = s.rows[ry][rx];
                auto it = palette.find(c);
                if (it == palette.end()) {
                    fail(s.line + 1 + ry, std::string("colour '") + c + "' is not in the palette");
                    palette[c] = 0;  // report each missing colour once
                    continue;
                }
                tex->Set(x + rx, ry, it->second);
            }
        auto sp = std::make_shared<Sprite>();
        sp->name = s.name;
        // Each sprite shares ownership of the texture, so it stays usable after the sheet is gone.
        sp->texture = tex;
        sp->rect = {x, 0, w, h};
        sp->pivot = s.pivot;
        // One scale serves the whole sheet: the last valid ppu line wins, even for sprites listed
        // before it.
        sp->pixelsPerUnit = ppu;
        sheet->sprites_.push_back(std::move(sp));
        x += w;
    }
    sheet->texture_ = std::move(tex);
    return sheet;
}

}  // namespace engine
