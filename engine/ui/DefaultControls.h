#pragma once
// Ready-made UI objects for scene builders and tests. Positions and sizes are canvas units;
// elements are anchored at their parent's centre unless moved afterwards.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class Transform;

struct DefaultControls {
    // A screen-space canvas with a scaler at the 640x360 reference.
    static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0,
                                float matchWidthOrHeight = 1);
    static Image* CreateImage(Transform& parent, const std::string& name, Color color,
                              Vector2 position, Vector2 size);
    // A full-parent ray-cast target that draws nothing: it swallows touches beneath it.
    static Image* CreateTouchBlocker(Transform& parent, const std::string& name = "TouchBlocker");
    static Text* CreateText(Transform& parent, const std::string& name, const std::string& text,
                            int fontSize, Color color, Vector2 position, Vector2 size,
                            TextAnchor alignment = TextAnchor::MiddleCenter);
    // An image with a Button and a centred label child named "Text".
    static Button* CreateButton(Transform& parent, const std::string& name,
                                const std::string& label, Vector2 position, Vector2 size,
                                Color face, Color labelColor, int fontSize = 16);
};

}  // namespace engine
