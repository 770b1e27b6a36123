#pragma once
// Prefabs are builder functions that make a fresh object tree; Instantiate runs one.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

using Prefab = std::function<GameObject*()>;

// Builds the prefab in a construction scope. With `inactive` the root is deactivated before any
// hook runs, so the copy wakes only when a caller activates it.
GameObject* Instantiate(const Prefab& prefab, bool inactive = false);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Transform* parent = nullptr,
                        bool inactive = false);

// Groups object creation so hooks run once the whole tree exists.
class ConstructionScope {
  public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace engine
