/*
 * Lets game code attach behaviour to a scene object: a subclass overrides hooks, and PhasesOf
 * works out at compile time which per-frame ones it has. Timers and routines can be started by
 * member pointer; the pointer is turned into a MethodKey, which the matching cancel, stop and
 * query calls use to find them again. The private flags track the component's lifecycle and are
 * shared with GameObject and Runtime through friendship.
 */
#pragma once
// A component on a scene object. The engine calls its hooks; game code overrides the ones it needs.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/MethodKey.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// Which per-frame hooks a component type overrides; only those are put on the phase lists.
enum PhaseBits : uint8_t {
    // Each hook has its own bit so they can be combined: a type with Update and LateUpdate gets 1
    // | 4 = 5.
    kPhaseUpdate = 1,
    kPhaseFixedUpdate = 2,
    kPhaseLateUpdate = 4,
    kPhaseOnGUI = 8,
};

class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // These three lookups are defined in GameObject.h, because GameObject is only forward-declared
    // here; code that calls them must include that header.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

    // Delayed calls by method, on game time. They fire on an inactive object too; Destroy cancels
    // them.
    template <class C>
    void Invoke(void (C::*method)(), float delay) {
        // The rate of -1 sets a single call apart from InvokeRepeating, which sends the caller's
        // rate down the same path.
        ScheduleInvoke(MethodKey::Of(method), BindMethod(method), delay, -1.0f);
    }
    template <class C>
    void InvokeRepeating(void (C::*method)(), float delay, float rate) {
        ScheduleInvoke(MethodKey::Of(method), BindMethod(method), delay, rate);
    }
    template <class C>
    void CancelInvoke(void (C::*method)()) {
        CancelInvokeKey(MethodKey::Of(method));
    }
    void CancelInvoke();
    template <class C>
    bool IsInvoking(void (C::*method)()) const {
        return IsInvokingKey(MethodKey::Of(method));
    }
    bool IsInvoking() const;

    // Routines. Starting one runs it at once up to its first wait.
    RoutineHandle StartCoroutine(Routine routine) {
        // The routine arrives already built, so no method is known and the key stays default. Stop
        // it through the returned handle or StopAllCoroutines, not by method.
        return StartRoutine(MethodKey{}, std::move(routine));
    }
    template <class C, class... Params, class... Args>
    RoutineHandle StartCoroutine(Routine (C::*method)(Params...), Args&&... args) {
        C* self = static_cast<C*>(this);
        // Calling the method here produces the Routine, which is filed under the method's key so
        // that StopCoroutine with the same method can find it.
        return StartRoutine(MethodKey::Of(method), (self->*method)(std::forward<Args>(args)...));
    }
    void StopCoroutine(RoutineHandle handle);
    template <class C, class... Params>
    void StopCoroutine(Routine (C::*method)(Params...)) {
        StopRoutineKey(MethodKey::Of(method));
    }
    void StopAllCoroutines();

  private:
    friend class GameObject;
    friend class Runtime;

    template <class C>
    std::function<void()> BindMethod(void (C::*method)()) {
        static_assert(std::is_base_of_v<Component, C>);
        // The cast is not checked at run time, so this object must really be a C. The lambda holds
        // the raw pointer and does not keep the component alive.
        C* self = static_cast<C*>(this);
        return [self, method] { (self->*method)(); };
    }
    void ScheduleInvoke(MethodKey key, std::function<void()> fn, float delay, float rate);
    void CancelInvokeKey(const MethodKey& key);
    bool IsInvokingKey(const MethodKey& key) const;
    RoutineHandle StartRoutine(MethodKey key, Routine routine);
    void StopRoutineKey(const MethodKey& key);

    // Null until GameObject::Attach sets it, so a subclass constructor cannot use gameObject(),
    // transform(), name() or tag(); such work belongs in Awake or later.
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyed_ = false;
    uint8_t phases_ = 0;
    uint32_t phaseSlot_[4] = {};
    int pendingInvokes_ = 0;
    int liveRoutines_ = 0;
};

// Computes the phase bits of a component type from the hooks it overrides.
template <class T>
constexpr uint8_t PhasesOf() {
    uint8_t bits = 0;
    // When T inherits a hook unchanged, the member pointer keeps the type void (Component::*)().
    // An override in T, or in a class between it and Component, changes that type and sets the
    // bit. The override must be public and not overloaded, or taking its address here does not
    // compile.
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        bits |= kPhaseUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        bits |= kPhaseFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        bits |= kPhaseLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) bits |= kPhaseOnGUI;
    return bits;
}

}  // namespace engine
