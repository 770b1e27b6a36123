/*
 * Converts between local and world space by walking the chain of parents on each call; no world
 * value is cached. A point is scaled, rotated about z and offset by each transform from the inside
 * out, and the inverse undoes this from the root down. Setters of world values turn them into
 * local ones through the parent, then call Changed() so that followers comparing version() notice.
 * SetParent keeps parent_ and children_ in agreement and passes scene and active state on to the
 * object.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
Vector2 RotateVec(Vector2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 scaled = Vector3::Scale(local, localScale_);
    Vector2 rotated = RotateVec({scaled.x, scaled.y}, localRotationZ_);
    Vector3 inParent{localPosition_.x + rotated.x, localPosition_.y + rotated.y,
                     localPosition_.z + scaled.z};
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 d = inParent - localPosition_;
    Vector2 unrotated = RotateVec({d.x, d.y}, -localRotationZ_);
    // A zero scale cannot be inverted, so that axis is divided by 1 instead: an offset of 3 comes
    // back as 3, not as infinity.
    auto safe = [](float v) { return v == 0 ? 1.0f : v; };
    return {unrotated.x / safe(localScale_.x), unrotated.y / safe(localScale_.y),
            d.z / safe(localScale_.z)};
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Changed();
}

float Transform::rotationZ() const {
    return parent_ ? parent_->rotationZ() + localRotationZ_ : localRotationZ_;
}

void Transform::SetRotationZ(float degrees) {
    localRotationZ_ = parent_ ? degrees - parent_->rotationZ() : degrees;
    Changed();
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector2 Transform::right() const {
    return RotateVec({1, 0}, rotationZ());
}
Vector2 Transform::up() const {
    return RotateVec({0, 1}, rotationZ());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refuses a parent that is this transform or lies below it, since a cycle would make the walks
    // up the parents endless.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // The world pose must be read before parent_ changes, because these getters go through the
    // current parent.
    Vector3 world = position();
    float worldRot = rotationZ();
    Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localRotationZ_ = parent_ ? worldRot - parent_->rotationZ() : worldRot;
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        auto safe = [](float v) { return v == 0 ? 1.0f : v; };
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3.
        localScale_ = {worldScale.x / safe(ps.x), worldScale.y / safe(ps.y),
                       worldScale.z / safe(ps.z)};
        localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    }
    Changed();
    GameObject& g = gameObject();
    if (parent_) g.SetSceneRecursive(parent_->gameObject().scene());
    // Without a parent the hierarchy above counts as active, and the object stays in its present
    // scene.
    g.RefreshHierarchyActive(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().destroyed() || c->gameObject().name() != head) continue;
        if (slash == std::string::npos) return c;
        // A miss below one child does not end the search: with two children named a, the path a/b
        // can still be found under the second.
        if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after this transform has been taken out, so the childCount() passed by
    // SetAsLastSibling, one too many by now, lands at the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

uint64_t Transform::version() const {
    // Summing the chain lets a change in an ancestor show here without the ancestor having to
    // notify its children.
    return version_ + (parent_ ? parent_->version() : 0);
}

}  // namespace engine
