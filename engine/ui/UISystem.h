#pragma once
// The UI service (order 400). In the input step it lays the canvases out and delivers pointer
// events for this frame's touches; in Render, after the cameras, it draws every canvas into the
// framebuffer. Reach it with Runtime::Current().Service<UISystem>() (a Canvas does so itself).
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Framebuffer;
class Graphic;
class Transform;

class UISystem : public Subsystem {
  public:
    UISystem();
    int order() const override { return 400; }
    void PollInput() override;
    void Render() override;

    // Lays out and draws every canvas for a screen the size of `target`.
    void DrawInto(Framebuffer& target);
    // Lays out every canvas for a screen of that size (pixels).
    void Layout(int screenWidth, int screenHeight);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    bool IsPointerOverGameObject(int pointerId) const;
    // The live state of a touch being tracked (null when none).
    const PointerEventData* pointer(int pointerId) const;

    // Pixels a touch must move before it starts a drag.
    float dragThreshold = 5;

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

  private:
    struct VisitState {
        float alpha = 1;
        bool blocks = true;
    };
    using GraphicVisitor = std::function<void(Graphic&, const VisitState&)>;
    std::vector<Canvas*> CanvasesInOrder() const;
    void Visit(Transform& t, VisitState state, const GraphicVisitor& fn);
    void LayoutChildren(Transform& t, const Rect& parentRect);
    void ProcessTouches();

    std::vector<Canvas*> canvases_;
    std::map<int, PointerEventData> pointers_;
    int screenWidth_ = 640;
    int screenHeight_ = 360;
};

}  // namespace engine
