#pragma once
// A TrueType font opened at whole pixel sizes on demand. The default is Terminus (the
// fonts-terminus package), which has Latin and Cyrillic and stays crisp when rendered solid.
#include <map>
#include <memory>
#include <string>

struct _TTF_Font;

namespace engine {

class Font {
  public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Terminus, or null (logged once) when it cannot be found or opened.
    static std::shared_ptr<Font> Default();
    // Null (logged) when the file cannot be opened as a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    // $VELKOR_FONT if set, else the Terminus TTF under /usr/share/fonts; empty if none.
    static std::string FindDefaultPath();

    // The face at `pixels` high (bold synthesised when asked); null if it cannot be opened.
    _TTF_Font* At(int pixels, bool bold = false);
    // Whether the font draws this character itself (no replacement box).
    bool HasGlyph(char32_t codepoint);
    const std::string& path() const { return path_; }

  private:
    explicit Font(std::string path) : path_(std::move(path)) {}
    std::string path_;
    std::map<std::pair<int, bool>, _TTF_Font*> faces_;
};

}  // namespace engine
