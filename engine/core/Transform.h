#pragma once
// Position, z rotation and scale of an object, relative to its parent.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
  public:
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Changed();
    }

    // Rotation about z in degrees.
    float rotationZ() const;
    void SetRotationZ(float degrees);
    float localRotationZ() const { return localRotationZ_; }
    void SetLocalRotationZ(float degrees) {
        localRotationZ_ = degrees;
        Changed();
    }
    void Rotate(float degrees) { SetLocalRotationZ(localRotationZ_ + degrees); }

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Changed();
    }
    Vector3 lossyScale() const;

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    Vector2 right() const;
    Vector2 up() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* other) const;

    // Bumped on every change here or in an ancestor's setter; followers compare it.
    uint64_t version() const;
    // Bumped on every change of any transform: a follower that saw the same count has nothing
    // to look at.
    static uint64_t changeCount() { return changes_; }

  private:
    friend class GameObject;
    friend class Runtime;
    void Changed() {
        ++version_;
        ++changes_;
    }
    static inline uint64_t changes_ = 0;
    Vector3 localPosition_{};
    float localRotationZ_ = 0;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t version_ = 0;
};

}  // namespace engine
