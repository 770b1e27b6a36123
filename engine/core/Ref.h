#pragma once
// A reference to an object or component that reads as empty once its target is destroyed.
// T may be an incomplete type wherever a Ref is only stored, copied or tested.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Thrown when code reaches through an empty reference; the engine logs it and the frame goes on.
class MissingReference : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(U* target) : ptr_(target), life_(target ? target->lifeToken() : nullptr) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other)
        : ptr_(other.get()), life_(other.get() ? other.life_ : nullptr) {}  // NOLINT

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    template <class U>
    bool operator==(const U* p) const {
        return get() == p;
    }

  private:
    template <class U>
    friend class Ref;
    T* checked() const {
        T* p = get();
        if (!p) throw MissingReference("reference to a missing or destroyed object");
        return p;
    }
    T* ptr_ = nullptr;
    std::shared_ptr<Object::Life> life_;
};

}  // namespace engine
