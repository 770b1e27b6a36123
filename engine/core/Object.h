#pragma once
// Base of everything that lives in a scene: a name, an id and a liveness token that Ref<T> watches.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
  public:
    struct Life {
        bool alive = true;
    };

    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int64_t GetInstanceID() const { return id_; }
    bool alive() const { return life_->alive; }
    const std::shared_ptr<Life>& lifeToken() const { return life_; }

  protected:
    void MarkDead() { life_->alive = false; }

  private:
    int64_t id_;
    std::shared_ptr<Life> life_;
};

class GameObject;
class Component;

// Destroys an object or component (now, or after `delay` seconds of game time). The object stops
// receiving callbacks at once; its memory is freed at the end of the frame.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
// Moves an object's root to the persistent scene so it survives scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
