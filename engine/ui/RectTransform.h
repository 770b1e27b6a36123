#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle. It sits beside the
// object's Transform: scale and rotation are the Transform's, and the Transform's local position
// (canvas units, relative to the parent's pivot) follows the anchored position at every layout.
// Code may move either: a changed local position is taken back as the new anchored position.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class RectTransform : public Component {
  public:
    enum class Axis { Horizontal, Vertical };

    // Normalised points of the parent rectangle; equal anchors give a fixed-size element.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // Normalised point of this rectangle that the anchored position places; (0, 0) bottom left.
    Vector2 pivot{0.5f, 0.5f};
    // Size beyond the span of the anchors (the size itself with equal anchors).
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // Anchors and size in one go: both anchors at `anchor`, pivot there too.
    void SetAnchorsAndPivot(Vector2 anchor);
    // Fills the parent with the given insets.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Vector3 localScale() const;
    void SetLocalScale(Vector3 s);
    float localRotationZ() const;
    void SetLocalRotationZ(float degrees);

    // Local rectangle relative to the pivot, in canvas units, from the last layout.
    Rect rect() const { return rect_; }
    // Screen pixels (origin bottom left): bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Whether a screen point lies inside the rectangle (rotation and scale included).
    bool ContainsScreenPoint(Vector2 p) const;

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    // Layout, done by the UI system from the canvas down.
    void LayoutIn(const Rect& parentRect);
    void LayoutAsRoot(Vector2 size, Vector2 screenCentre, float scale);

  private:
    Vector2 anchored_{};
    Vector2 reference_{};  // where the pivot sits with a zero anchored position
    Vector3 lastLocal_{};
    bool placed_ = false;
    Rect rect_{-50, -50, 100, 100};
};

}  // namespace engine
