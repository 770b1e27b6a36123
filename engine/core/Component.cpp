/*
 * Forwards a component's timer, routine and enable requests to the current Runtime, and its
 * identity queries to the owning GameObject. Requests carry this component's pointer and, where a
 * method was named, its key; the overloads without a method pass a null key instead. The accessors
 * dereference gameObject_, so they work only after GameObject::Attach has set it.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    // Setting the same value again returns here, so a hook is not delivered twice in a row.
    if (enabled_ == on || destroyed_) return;
    enabled_ = on;
    // Until awoken_ is set, or while the object is inactive, only the flag changes and no hook is
    // delivered from here.
    if (!awoken_ || !gameObject_->activeInHierarchy()) return;
    Runtime& rt = Runtime::Current();
    if (on)
        rt.DeliverEnable(this);
    else
        rt.DeliverDisable(this);
}

void Component::ScheduleInvoke(MethodKey key, std::function<void()> fn, float delay, float rate) {
    if (destroyed_) return;
    Runtime::Current().ScheduleInvoke(this, key, std::move(fn), delay, rate);
}
void Component::CancelInvokeKey(const MethodKey& key) {
    Runtime::Current().CancelInvokes(this, &key);
}
void Component::CancelInvoke() {
    Runtime::Current().CancelInvokes(this, nullptr);
}
bool Component::IsInvokingKey(const MethodKey& key) const {
    return Runtime::Current().IsInvoking(this, &key);
}
bool Component::IsInvoking() const {
    return Runtime::Current().IsInvoking(this, nullptr);
}

RoutineHandle Component::StartRoutine(MethodKey key, Routine routine) {
    return Runtime::Current().StartRoutine(this, key, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) {
    Runtime::Current().StopRoutine(handle);
}
void Component::StopRoutineKey(const MethodKey& key) {
    Runtime::Current().StopRoutines(this, &key);
}
void Component::StopAllCoroutines() {
    Runtime::Current().StopRoutines(this, nullptr);
}

}  // namespace engine
