#pragma once
// Finds by type over active objects of the loaded scenes, in creation order.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    Runtime::Current().ForEachLiveObject([&](GameObject& g) {
        if (found || !g.activeInHierarchy()) return;
        found = g.GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    Runtime::Current().ForEachLiveObject([&](GameObject& g) {
        if (!g.activeInHierarchy()) return;
        for (T* t : g.GetComponents<T>()) out.push_back(t);
    });
    return out;
}

}  // namespace engine
