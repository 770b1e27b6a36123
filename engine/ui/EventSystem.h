#pragma once
// Pointer events. Every touch (the mouse is touch 0) is ray-cast against the canvases; the
// top-most ray-cast target under it is what it hits, and the event goes to the first object
// from there up the hierarchy with a component that handles it. Events are delivered in the
// input step, before Start and Update.
//   down:  when the touch begins, to the IPointerDownHandler above the hit.
//   up:    when it ends, to the object that took the press.
//   click: after up, when it ends over the same handler it began on (and was not dragged off).
//   drag:  begin/drag/end to the IDragHandler above the first hit, once it moves past
//          dragThreshold pixels.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Graphic;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;  // screen pixels, origin bottom left
    Vector2 delta;     // since the previous frame
    Vector2 pressPosition;
    Ref<GameObject> pointerEnter;     // what the last ray cast hit
    Ref<GameObject> rawPointerPress;  // what it hit when it began
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
};

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int sortingOrder = 0;
    int depth = 0;  // drawing order across all canvases; larger is in front
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

// Ray casts and pointer state of the current runtime's UI.
class EventSystem {
  public:
    // Every ray-cast target under a screen point, top-most first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    // Whether the mouse (or first finger) is over a ray-cast target now.
    static bool IsPointerOverGameObject();
    // Whether that touch was over a ray-cast target at its last update.
    static bool IsPointerOverGameObject(int pointerId);
};

}  // namespace engine
