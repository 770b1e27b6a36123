/*
 * Groups components under one object and answers typed searches on it, down its children or up
 * through its parents. The hierarchy is held by Transform, so those walks go through transform_
 * and back to each neighbour's GameObject. AddComponent builds a component, works out its phase
 * bits and gives ownership to Attach. The searches skip components marked destroyed, which can
 * still sit in the list.
 */
#pragma once
// A scene object: name, tag, layer, active flag, a Transform and its components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
  public:
    // Creates an object in the active scene. Inside a construction scope (a scene build or an
    // Instantiate) its hooks wait for the scope to close; otherwise they run as components are
    // added.
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Bumped whenever any object's layer changes, so followers can skip an unchanged world.
    static uint64_t layerChangeCount() { return layerChanges_; }

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        // Outside a construction scope, Awake can run inside this call, before the caller gets the
        // pointer back. Anything Awake needs must therefore come through the constructor
        // arguments, not from fields set afterwards.
        Attach(std::move(owned), PhasesOf<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        // Components are tried in the order they were attached, and dynamic_cast also accepts
        // derived types, so asking for a base class returns the first component that inherits from
        // it.
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object hides its whole subtree unless includeInactive is set.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        // Depth first: with children A and B, everything under A is searched before B itself.
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        // Starts at this object and climbs to the root. Active state is not checked, so a
        // component on an inactive ancestor is found too.
        for (const GameObject* g = this; g;
             g = g->transform_->parent() ? &g->transform_->parent()->gameObject() : nullptr)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Finds over active objects of the loaded scenes.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    bool destroyed() const { return destroyed_; }

  private:
    friend class Runtime;
    friend class Transform;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);
    // Private, so outside code goes through Create, which gets the object from the Runtime.
    GameObject() = default;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        // The object's own matches go in before those of its children, so the result lists parents
        // ahead of their descendants.
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component, uint8_t phases);
    // Takes the parent's state as an argument, combines it with activeSelf_ and recurses only if
    // the result differs from the cached one.
    void RefreshHierarchyActive(bool parentActive);
    void SetSceneRecursive(Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // One counter shared by all objects; it tells that some layer changed, not which.
    static inline uint64_t layerChanges_ = 0;
    bool activeSelf_ = true;
    // Cached result of activeSelf_ and the state of the parents above. With activeSelf_ true under
    // an inactive parent this is false, and it turns true when the parent is switched on.
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    // Owned through unique_ptr, so the raw pointers returned by AddComponent and the searches stay
    // valid when the vector grows.
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

// Shows or hides an object through a reference that may be empty.
inline void SetActive(const Ref<GameObject>& object, bool on) {
    if (GameObject* g = object.get()) g->SetActive(on);
}

}  // namespace engine
