/*
 * Runs a builder inside a construction scope and adjusts the new root before that scope closes at
 * the inner brace, ahead of the return. A builder that yields null gives the caller null.
 */
#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

ConstructionScope::ConstructionScope() {
    Runtime::Current().BeginConstruction();
}
ConstructionScope::~ConstructionScope() {
    Runtime::Current().EndConstruction();
}

GameObject* Instantiate(const Prefab& prefab, bool inactive) {
    GameObject* root = nullptr;
    {
        ConstructionScope scope;
        Runtime::Guard("building a prefab", [&] { root = prefab(); });
        if (root && inactive) root->SetActive(false);
    }
    return root;
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Transform* parent, bool inactive) {
    GameObject* root = nullptr;
    {
        ConstructionScope scope;
        Runtime::Guard("building a prefab", [&] { root = prefab(); });
        if (root) {
            if (parent) root->transform().SetParent(parent, false);
            // Position comes after parenting, so it is applied to a transform that already has its
            // final parent.
            root->transform().SetPosition(position);
            if (inactive) root->SetActive(false);
        }
    }
    return root;
}

}  // namespace engine
