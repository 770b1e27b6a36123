#pragma once
// A text in its rectangle: UTF-8, Terminus by default, rendered solid so every glyph pixel is
// either on or off. Lines break at '\n' (callers turn a written "\n" into one) and, with
// Wrap, between words that would pass the right edge. The pixel size is fontSize times the
// canvas scale, rounded, so scaled canvases still draw whole-pixel glyphs.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Framebuffer.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold };

class Text : public Graphic {
  public:
    std::string text;
    std::shared_ptr<Font> font;  // null: the default font
    int fontSize = 16;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;

    // Pixel size of the laid-out text at the current scale (0 x 0 when empty).
    int renderedWidth();
    int renderedHeight();
    // Lines after wrapping, as last laid out.
    const std::vector<std::string>& lines();

  protected:
    void DrawGraphic(UIDrawContext& ctx, Vector2 offset, const Color* override) override;

  private:
    struct Key {
        std::string text;
        std::shared_ptr<Font> font;
        int pixels = 0;
        bool bold = false;
        bool wrap = false;
        int width = 0;
        int maxHeight = -1;
        float spacing = 1;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool operator==(const Key&) const = default;
    };
    void Rebuild();
    Key CurrentKey() const;

    Key key_;
    bool built_ = false;
    std::vector<std::string> lines_;
    std::unique_ptr<Framebuffer> block_;  // white glyphs on clear, the whole laid-out text
    std::vector<int> lineWidths_;
};

}  // namespace engine
