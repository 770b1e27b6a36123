/*
 * Creates objects, attaches their components, pushes active-state changes down the hierarchy and
 * looks objects up by name or tag. SetActive feeds RefreshHierarchyActive, which tells the Runtime
 * about an object before moving on to its children. The lookups see active objects only.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    GameObject* g = Runtime::Current().NewObject(std::move(name));
    if (parent) g->transform().SetParent(parent, false);
    return g;
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t phases) {
    Component* c = component.get();
    // Set before Register and Awaken, since hooks may reach the object through this pointer.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    Runtime& rt = Runtime::Current();
    rt.Register(c, phases);
    if (!rt.constructing() && activeInHierarchy_ && !destroyed_) rt.Awaken(c);
}

void GameObject::SetLayer(int layer) {
    // Only a real change moves the counter, so writing the same layer again costs followers
    // nothing.
    if (layer_ != layer) ++layerChanges_;
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    // A root object has no parent to switch it off, so it counts as having an active one.
    Transform* p = transform_->parent();
    RefreshHierarchyActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshHierarchyActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Stops the walk where nothing changes: a child with activeSelf_ false stays inactive when its
    // parent is switched on, and its subtree is not visited.
    if (now == activeInHierarchy_) return;
    // Stored before the Runtime is told, so hooks already see the new state.
    activeInHierarchy_ = now;
    Runtime& rt = Runtime::Current();
    if (now)
        rt.OnBecameActive(*this);
    else
        rt.OnBecameInactive(*this);
    // Children in order; a hook above may have reparented or destroyed some, so copy first.
    auto kids = transform_->children();
    // The check on now ends the work if a hook toggled this object again, because that nested call
    // has already updated the children.
    for (Transform* child : kids)
        if (child->parent() == transform_ && activeInHierarchy_ == now)
            child->gameObject().RefreshHierarchyActive(now);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (Transform* child : transform_->children()) child->gameObject().SetSceneRecursive(scene);
}

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    Runtime::Current().ForEachLiveObject([&](GameObject& g) {
        // The walk has no early exit, so the test on found keeps the first match.
        if (!found && g.activeInHierarchy() && g.name() == name) found = &g;
    });
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    Runtime::Current().ForEachLiveObject([&](GameObject& g) {
        if (!found && g.activeInHierarchy() && g.tag() == tag) found = &g;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    Runtime::Current().ForEachLiveObject([&](GameObject& g) {
        if (g.activeInHierarchy() && g.tag() == tag) out.push_back(&g);
    });
    return out;
}

}  // namespace engine
