/*
 * Finds a TrueType font on disk, opens it at the pixel sizes asked for and keeps each opened face
 * until the Font is destroyed. Default builds on FindDefaultPath and Load, and Load tries one face
 * through At before handing the font out. At is the one place that opens faces, so its cache also
 * serves HasGlyph.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The static runs once, so a failed start is logged once and its false result stays for the rest
// of the run.
bool EnsureTtf() {
    static const bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error(std::string("Cannot start the font renderer: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

}  // namespace

Font::~Font() {
    for (auto& [key, face] : faces_)
        if (face) TTF_CloseFont(face);
}

std::string Font::FindDefaultPath() {
    if (const char* env = std::getenv("VELKOR_FONT"); env && *env) return env;
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::error_code ec;
    for (const char* root : {"/usr/share/fonts/truetype/terminus", "/usr/share/fonts"}) {
        if (!fs::is_directory(root, ec)) continue;
        for (fs::recursive_directory_iterator it(root, ec), end; it != end && !ec;
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            const std::string ext = it->path().extension().string();
            if (name.find("erminus") == std::string::npos || (ext != ".ttf" && ext != ".TTF"))
                continue;
            // The upright regular face, not the bold or italic ones.
            if (name.find("Bold") != std::string::npos || name.find("Italic") != std::string::npos)
                continue;
            found.push_back(it->path().string());
        }
        if (!found.empty()) break;
    }
    // Directory iteration order is unspecified; sorting makes the choice the same on each run with
    // the same files.
    std::sort(found.begin(), found.end());
    return found.empty() ? std::string() : found.front();
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    if (!EnsureTtf() || path.empty()) return nullptr;
    auto font = std::shared_ptr<Font>(new Font(path));
    // Open once now so a bad file is reported at load, not at the first draw.
    if (!font->At(16)) return nullptr;
    return font;
}

// The result of the first call is kept, null included, so installing a font or setting VELKOR_FONT
// later has no effect until restart.
std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = [] {
        std::string path = FindDefaultPath();
        if (path.empty()) {
            Log::Error("No Terminus TTF font found (install fonts-terminus or set VELKOR_FONT)");
            return std::shared_ptr<Font>();
        }
        return Load(path);
    }();
    return font;
}

_TTF_Font* Font::At(int pixels, bool bold) {
    pixels = std::clamp(pixels, 1, 512);
    auto key = std::make_pair(pixels, bold);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    TTF_Font* face = TTF_OpenFont(path_.c_str(), pixels);
    if (!face) {
        Log::Error("Cannot open font " + path_ + ": " + TTF_GetError());
    } else {
        TTF_SetFontHinting(face, TTF_HINTING_MONO);
        if (bold) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
    }
    // A null face is stored too, so a size that failed is neither retried nor logged again.
    // Returned faces belong to this Font and are closed with it.
    faces_[key] = face;
    return face;
}

bool Font::HasGlyph(char32_t codepoint) {
    TTF_Font* face = At(16);
    return face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(codepoint)) != 0;
}

}  // namespace engine
