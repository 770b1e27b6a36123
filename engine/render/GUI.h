#pragma once
// The immediate-mode GUI, called from a component's OnGUI. Rectangles are in screen pixels with
// the origin at the top-left, scaled by the GUI scale. Draws are recorded with the GUI depth in
// force and painted once per frame after every OnGUI, larger depths first (so -1000 is in front).
// Depth, colour and scale go back to 0, white and 1 at the start of each frame's pass.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Framebuffer.h"

namespace engine {

enum class ScaleMode : uint8_t { StretchToFill, ScaleToFit, ScaleAndCrop };

class GUI {
  public:
    static int depth();
    static void SetDepth(int depth);
    // Multiplies everything drawn after it (alpha included).
    static Color color();
    static void SetColor(Color c);
    // Design-space scale, e.g. (screen width / 800, screen height / 600).
    static Vector2 scale();
    static void SetScale(Vector2 s);

    static void DrawTexture(const Rect& r, const TexturePtr& texture,
                            ScaleMode mode = ScaleMode::StretchToFill);
    static void Label(const Rect& r, const std::string& text);
    // True on the frame a press that began inside the button is released inside it.
    static bool Button(const Rect& r, const std::string& text);
    // A clipped, scrollable region; returns the new scroll position (dragging and the wheel).
    static Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition,
                                   const Rect& viewRect);
    static void EndScrollView();

    // Pointer state in screen pixels (top-left origin), fed by the input layer once a frame.
    static void SetPointer(Vector2 position, bool pressed);
    static void AddScrollWheel(float lines);

    // Text drawing; the default is the engine's small built-in pixel font. A text module can
    // install a better one: draw `text` inside `area` of `target` (already clipped) in `color`,
    // centred when `centred`, else from the top-left. An empty drawer restores the default.
    using TextDrawer = std::function<void(Framebuffer& target, const RectInt& area,
                                          const std::string& text, Color color, bool centred)>;
    static void SetTextDrawer(TextDrawer drawer);
};

// The screen the game draws to: the framebuffer's size in pixels.
class Screen {
  public:
    static int width();
    static int height();
};

}  // namespace engine
