/*
 * Runs one object's state machine over a shared controller it never alters. Advance moves the
 * clock, fires the events the step crossed, follows at most one transition, then hands the frame's
 * sprite to the target. Event handlers run in the middle of a step and may change state through
 * Play, so entered_, raised on each state entry, is compared before and after them. Every
 * parameter type is held as a float in values_, at the same index as in the controller. Enabling
 * and disabling join and leave the AnimationSystem's list, with registered_ keeping the two in
 * balance.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
// A long hitch must not fire a looping event hundreds of times.
constexpr int kMaxLoopsPerStep = 4;
// currentState returns a reference, so its answer for no state must outlive the call.
const std::string kNoState;
}  // namespace

void Animator::SetController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    ResetToDefault();
}

// Without a controller state_ stays at -1, which Advance, ApplySprite and the state queries test
// before they index states. Otherwise values_ is rebuilt in the order of the controller's
// parameters, so an index from ParameterIndex fits both lists.
void Animator::ResetToDefault() {
    values_.clear();
    state_ = -1;
    time_ = 0;
    if (!controller_) return;
    for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    EnterState(controller_->defaultState, 0);
}

void Animator::EnterState(int state, float time) {
    state_ = state;
    time_ = std::max(0.0f, time);
    // Entering the current state again counts too, so a handler that restarts its own state also
    // ends the step.
    ++entered_;
}

// Gives an index into values_, or -1 for no controller, an unknown name or another type; setters
// then do nothing and getters return zero or false.
int Animator::Param(const std::string& name, ParameterType type) const {
    if (!controller_) return -1;
    int i = controller_->ParameterIndex(name);
    if (i >= 0 && controller_->parameters[i].type == type) return i;
    // The insert succeeds just once per name, so a call repeated every frame does not flood the
    // log.
    if (warned_.insert("param:" + name).second)
        Log::Warning("Animator: '" + controller_->name + "' has no " +
                     (i < 0 ? "parameter" : "parameter of that type") + " '" + name + "'");
    return -1;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Param(name, ParameterType::Bool); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Param(name, ParameterType::Float); i >= 0) values_[i] = value;
}
void Animator::SetInteger(const std::string& name, int value) {
    // A float holds whole numbers exactly up to 16777216; 16777217 would be stored as 16777216.
    if (int i = Param(name, ParameterType::Int); i >= 0) values_[i] = static_cast<float>(value);
}
void Animator::SetTrigger(const std::string& name) {
    if (int i = Param(name, ParameterType::Trigger); i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = Param(name, ParameterType::Trigger); i >= 0) values_[i] = 0;
}
bool Animator::GetBool(const std::string& name) const {
    int i = Param(name, ParameterType::Bool);
    return i >= 0 && values_[i] != 0;
}
float Animator::GetFloat(const std::string& name) const {
    int i = Param(name, ParameterType::Float);
    return i >= 0 ? values_[i] : 0.0f;
}
int Animator::GetInteger(const std::string& name) const {
    int i = Param(name, ParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}

void Animator::Play(const std::string& state, int /*layer*/, float normalizedTime) {
    if (!controller_) return;
    int s = controller_->StateIndex(state);
    if (s < 0) {
        if (warned_.insert("state:" + state).second)
            Log::Warning("Animator: '" + controller_->name + "' has no state '" + state + "'");
        return;
    }
    float length = controller_->states[s].clip.length();
    // Negative infinity is the default argument and leaves a state that is already current
    // running. A finite time is a fraction of the clip: 0.5 of a 2 second clip starts at 1 second.
    if (std::isinf(normalizedTime) && normalizedTime < 0) {
        if (s != state_) EnterState(s, 0);
    } else {
        EnterState(s, std::isfinite(normalizedTime) ? normalizedTime * length : 0.0f);
    }
    // Shown at once, so the new state's sprite does not wait for the next Advance.
    ApplySprite();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    AnimatorStateInfo info;
    if (!controller_ || state_ < 0) return info;
    const auto& st = controller_->states[state_];
    info.name = st.name;
    info.length = st.clip.length();
    info.loop = st.clip.loop;
    // A clip without frames has length 0 and reports 0 here, while TryTransitions counts it as
    // finished.
    info.normalizedTime = info.length > 0 ? time_ / info.length : 0.0f;
    return info;
}

const std::string& Animator::currentState() const {
    return controller_ && state_ >= 0 ? controller_->states[state_].name : kNoState;
}

void Animator::Advance(float dt) {
    if (!controller_ || state_ < 0 || !std::isfinite(dt)) return;
    float step = dt * speed_ * controller_->states[state_].speed;
    float from = time_;
    // A negative speed runs the clock back until it stops at 0; such a step fires no events.
    time_ = std::max(0.0f, time_ + step);
    uint64_t before = entered_;
    if (step > 0) FireEvents(from, time_);
    // An event that changed the state, or destroyed us, ends this step.
    if (entered_ == before && alive()) TryTransitions();
    if (alive()) ApplySprite();
}

// Collects the events due in the span from `from` up to but not including `to`, then calls their
// handlers in time order. With one end left out, an event exactly between two steps fires in the
// second and not in both.
void Animator::FireEvents(float from, float to) {
    const AnimationClip& clip = controller_->states[state_].clip;
    const float length = clip.length();
    if (clip.events.empty() || length <= 0) return;
    struct Due {
        float at;
        size_t index;
    };
    std::vector<Due> due;
    for (size_t i = 0; i < clip.events.size(); ++i) {
        float at = clip.events[i].frame / clip.frameRate;
        if (!clip.loop) {
            // The clock of a one-shot clip runs on past its end, so its events do not come round
            // again.
            if (at >= from && at < to) due.push_back({at, i});
            continue;
        }
        // k is the first loop whose occurrence is not before `from`. With at 0.25, length 1 and a
        // step from 2.5 to 3.5, k is ceil(2.25) = 3, so the event is due at 3.25; the next, 4.25,
        // ends the search.
        float k = std::ceil((from - at) / length);
        for (int n = 0; n < kMaxLoopsPerStep; ++n, k += 1) {
            float t = at + k * length;
            if (t >= to) break;
            if (t >= from) due.push_back({t, i});
        }
    }
    // The list was gathered event by event, so several loops must be merged by time. The stable
    // sort keeps events of the same time in the clip's order.
    std::stable_sort(due.begin(), due.end(),
                     [](const Due& a, const Due& b) { return a.at < b.at; });
    const uint64_t state = entered_;
    for (const Due& d : due) {
        const std::string& fn = clip.events[d.index].function;
        auto it = handlers_.find(fn);
        if (it == handlers_.end()) {
            if (warned_.insert("event:" + fn).second)
                Log::Warning("Animator: event '" + fn + "' of '" + controller_->name +
                             "' has no handler on '" + gameObject().name() + "'");
            continue;
        }
        // The copy keeps the callable alive while it runs, even if the handler binds a new one
        // under its own name.
        std::function<void()> handler = it->second;
        Runtime::Guard("animation event", handler);
        // The events still waiting belong to the state that was left, so they are dropped.
        if (!alive() || entered_ != state) return;
    }
}

// All conditions must hold; an empty list passes, leaving the exit time to decide.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        int i = controller_->ParameterIndex(c.parameter);
        if (i < 0) return false;
        float v = values_[i];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0;
                break;
            case ConditionMode::IfNot:
                ok = v == 0;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes the first transition that passes and returns, so a chain of states advances one link per
// step.
bool Animator::TryTransitions() {
    const float length = controller_->states[state_].clip.length();
    const float normalized = length > 0 ? time_ / length : 1.0f;
    // Any-state transitions come first, then the current state's, each in authored order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : controller_->transitions) {
            if (pass == 0 ? t.from != -1 : t.from != state_) continue;
            if (t.from == -1 && t.to == state_ && !t.canTransitionToSelf) continue;
            if (t.hasExitTime && normalized < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            // Only the transition taken uses up its triggers; those named by rejected ones stay
            // set for a later step.
            for (const auto& c : t.conditions) {
                int i = controller_->ParameterIndex(c.parameter);
                if (controller_->parameters[i].type == ParameterType::Trigger) values_[i] = 0;
            }
            EnterState(t.to, 0);
            return true;
        }
    }
    return false;
}

void Animator::ApplySprite() {
    if (!controller_ || state_ < 0) return;
    const AnimationClip& clip = controller_->states[state_].clip;
    if (clip.frames.empty()) return;
    const int n = static_cast<int>(clip.frames.size());
    // The small offset makes up for rounding: a product of 2.99999 gives frame 3 instead of
    // showing frame 2 again.
    int frame = static_cast<int>(std::floor(time_ * clip.frameRate + 1e-4f));
    // With 5 frames, frame 7 wraps to 2 in a loop and holds at 4 in a one-shot clip.
    frame = clip.loop ? frame % n : std::min(frame, n - 1);
    const SpritePtr& sprite = clip.frames[frame];
    if (!sprite) return;
    if (target_) {
        target_(sprite);
    } else if (auto* sr = GetComponent<SpriteRenderer>()) {
        sr->sprite = sprite;
    }
}

void Animator::OnEnable() {
    // An animator that already has a state keeps it, so switching the component back on resumes
    // where it stopped.
    if (controller_ && state_ < 0) ResetToDefault();
    if (!registered_) Runtime::Current().Service<AnimationSystem>().Add(this);
    registered_ = true;
}

void Animator::OnDisable() {
    if (registered_)
        if (auto* sys = Runtime::Current().FindService<AnimationSystem>()) sys->Remove(this);
    registered_ = false;
    // activeInHierarchy tells a deactivated object from a component switched off alone.
    if (!keepAnimatorStateOnDisable && !gameObject().activeInHierarchy()) ResetToDefault();
}

// Does nothing if OnDisable has already left the list.
void Animator::OnDestroy() {
    if (!registered_) return;
    if (auto* sys = Runtime::Current().FindService<AnimationSystem>()) sys->Remove(this);
    registered_ = false;
}

}  // namespace engine
