/*
 * Gives each object its id and liveness token and routes destruction to the current Runtime: a
 * positive delay goes to DestroyLater, zero or less acts at once. Null targets and ones already
 * marked dead are ignored.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
int64_t NextId() {
    static int64_t next = 1;
    return next++;
}
}  // namespace

Object::Object() : id_(NextId()), life_(std::make_shared<Life>()) {}
// Refs share the token and may outlive this object, so they can still read it as dead after the
// object's memory is gone.
Object::~Object() {
    life_->alive = false;
}

void Destroy(GameObject* object, float delay) {
    if (!object || !object->alive()) return;
    if (delay > 0)
        Runtime::Current().DestroyLater(object, true, delay);
    else
        Runtime::Current().DestroyObject(object);
}

void Destroy(Component* component, float delay) {
    if (!component || !component->alive()) return;
    if (delay > 0)
        Runtime::Current().DestroyLater(component, false, delay);
    else
        Runtime::Current().DestroyComponent(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->alive()) return;
    GameObject& root = object->transform().root()->gameObject();
    root.SetSceneRecursive(&Runtime::Current().persistentScene());
}

}  // namespace engine
