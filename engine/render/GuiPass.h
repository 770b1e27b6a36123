#pragma once
// The per-frame state behind engine::GUI: recorded draws, pointer, scroll views.
#include <string>
#include <vector>

#include "engine/render/GUI.h"

namespace engine {

class GuiPass {
  public:
    // Start of a frame's pass: reset depth, colour and scale, take the latest pointer state.
    void BeginFrame();
    // Paints the recorded draws by depth (larger first) into `target`.
    void Flush(Framebuffer& target);
    size_t pendingDraws() const { return draws_.size(); }

    int depth = 0;
    Color color = Color::white();
    Vector2 scale{1, 1};

    void DrawTexture(const Rect& r, const TexturePtr& t, ScaleMode mode);
    void Label(const Rect& r, const std::string& text);
    bool Button(const Rect& r, const std::string& text);
    Vector2 BeginScrollView(const Rect& position, Vector2 scroll, const Rect& view);
    void EndScrollView();

    void SetPointer(Vector2 p, bool pressed) {
        nextPointer_ = p;
        nextPressed_ = pressed;
    }
    void AddScrollWheel(float lines) { nextWheel_ += lines; }
    void SetTextDrawer(GUI::TextDrawer d) { textDrawer_ = std::move(d); }

  private:
    struct Draw {
        enum class Kind { Texture, Fill, Text } kind;
        int depth;
        RectInt dst;
        RectInt clip;
        TexturePtr texture;
        RectInt src;
        Color color;
        std::string text;
        bool centred = false;
    };
    struct Scroll {
        Vector2 offset;  // screen pixels added to content rectangles
        RectInt clip;
    };
    RectInt ToScreen(const Rect& r) const;
    RectInt currentClip() const;
    void Push(Draw d);

    std::vector<Draw> draws_;
    std::vector<Scroll> scrolls_;
    Vector2 pointer_, pressPos_, lastPointer_;
    bool pressed_ = false, wasPressed_ = false;
    Vector2 nextPointer_;
    bool nextPressed_ = false;
    float wheel_ = 0, nextWheel_ = 0;
    GUI::TextDrawer textDrawer_;
};

// The built-in 5x7 pixel font (upper case, digits, punctuation; lower case drawn as upper case).
void DrawPixelText(Framebuffer& target, const RectInt& area, const std::string& text, Color color,
                   bool centred);
int PixelTextWidth(const std::string& text);

}  // namespace engine
