/*
 * Turns anchors, pivot, sizeDelta and anchored position into a rectangle around the pivot and a
 * local position on the Transform. LayoutIn works from the parent's rectangle, so parents must be
 * laid out before their children, starting with LayoutAsRoot. The position lives in two places:
 * lastLocal_ records what this class last wrote, and a Transform that differs from it in x or y
 * was moved by other code. Changes to anchors or sizeDelta reach rect and the hit test only at the
 * next layout.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

Vector2 RectTransform::anchoredPosition() const {
    if (!placed_) return anchored_;
    Vector3 lp = transform().localPosition();
    if (lp.x != lastLocal_.x || lp.y != lastLocal_.y)
        return {lp.x - reference_.x, lp.y - reference_.y};
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    anchored_ = p;
    // Recording the new position in lastLocal_ keeps the next layout from taking it for an outside
    // move. Before the first layout there is no reference yet, so only anchored_ is set and
    // LayoutIn applies it.
    if (placed_) {
        Vector3 lp = transform().localPosition();
        lastLocal_ = {reference_.x + p.x, reference_.y + p.y, lp.z};
        transform().SetLocalPosition(lastLocal_);
    }
}

void RectTransform::SetAnchorsAndPivot(Vector2 anchor) {
    anchorMin = anchorMax = pivot = anchor;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    // Left 10 and right 30 in a parent 200 wide give sizeDelta.x -40 and x -10: 160 wide, from -90
    // to 70 around the parent's centre.
    SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // The span the anchors give is the parent's size between them, known from the last layout.
    const int i = axis == Axis::Horizontal ? 0 : 1;
    float current = i == 0 ? rect_.width : rect_.height;
    float delta = i == 0 ? sizeDelta.x : sizeDelta.y;
    float span = current - delta;
    (i == 0 ? sizeDelta.x : sizeDelta.y) = size - span;
}

Vector3 RectTransform::localScale() const {
    return transform().localScale();
}
void RectTransform::SetLocalScale(Vector3 s) {
    transform().SetLocalScale(s);
}
float RectTransform::localRotationZ() const {
    return transform().localRotationZ();
}
void RectTransform::SetLocalRotationZ(float d) {
    transform().SetLocalRotationZ(d);
}

void RectTransform::GetWorldCorners(Vector3 c[4]) const {
    const Rect r = rect_;
    c[0] = transform().TransformPoint({r.x, r.y, 0});
    c[1] = transform().TransformPoint({r.x, r.y + r.height, 0});
    c[2] = transform().TransformPoint({r.x + r.width, r.y + r.height, 0});
    c[3] = transform().TransformPoint({r.x + r.width, r.y, 0});
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    Vector3 s = transform().lossyScale();
    if (s.x == 0 || s.y == 0) return false;  // shrunk to nothing
    Vector3 local = transform().InverseTransformPoint({p.x, p.y, 0});
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    return rect_.Contains({local.x, local.y});
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::LayoutIn(const Rect& p) {
    const Vector2 pmin{p.x, p.y};
    const Vector2 psize{p.width, p.height};
    const Vector2 aMin = pmin + Mul(anchorMin, psize);
    const Vector2 aMax = pmin + Mul(anchorMax, psize);
    const Vector2 size = (aMax - aMin) + sizeDelta;
    const Vector2 reference = aMin + Mul(aMax - aMin, pivot);

    Vector3 lp = transform().localPosition();
    // An outside move is measured against the old reference_, so this must run before the new one
    // is stored; otherwise a resized parent would shift the element.
    if (placed_ && (lp.x != lastLocal_.x || lp.y != lastLocal_.y))
        anchored_ = {lp.x - reference_.x, lp.y - reference_.y};
    reference_ = reference;
    placed_ = true;
    Vector3 next{reference.x + anchored_.x, reference.y + anchored_.y, lp.z};
    if (next != lp) transform().SetLocalPosition(next);
    lastLocal_ = next;
    // A pivot of 0.5 and a width of 600 give a rectangle from -300 to 300; a pivot of 0 makes it
    // start at the origin.
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// The root is forced into place: outside changes to its position, scale or z rotation are
// overwritten at each layout.
void RectTransform::LayoutAsRoot(Vector2 size, Vector2 centre, float scale) {
    anchorMin = anchorMax = pivot = {0.5f, 0.5f};
    sizeDelta = size;
    anchored_ = {};
    reference_ = centre;
    placed_ = true;
    Vector3 next{centre.x, centre.y, 0};
    if (transform().localPosition() != next) transform().SetLocalPosition(next);
    lastLocal_ = next;
    Vector3 s{scale, scale, 1};
    if (transform().localScale() != s) transform().SetLocalScale(s);
    if (transform().localRotationZ() != 0) transform().SetLocalRotationZ(0);
    rect_ = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

}  // namespace engine
