#pragma once
// Plays an AnimatorController on its object: advances the current state's clip, fires its frame
// events, follows transitions as parameters change, and puts the frame's sprite on the object's
// SpriteRenderer. Animators advance in frame step 8, after routines and before LateUpdate, so a
// LateUpdate sees (and may replace) the sprite chosen this frame.
//
// Deactivating the object resets the state and parameters (a pooled object starts afresh) unless
// keepAnimatorStateOnDisable is set; disabling only the component freezes it where it is.
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // whole loops + fraction; a finished one-shot clip stays >= 1
    float length = 0;          // seconds of the clip at speed 1
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
  public:
    const AnimatorControllerPtr& runtimeAnimatorController() const { return controller_; }
    // Replaces the controller: default state, default parameter values.
    void SetController(AnimatorControllerPtr controller);

    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    // Stays set until a transition uses it (or it is reset).
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;

    // Jumps to a state; without a time the state restarts only if it is not the current one.
    void Play(const std::string& state, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    const std::string& currentState() const;
    float normalizedTime() const { return GetCurrentAnimatorStateInfo().normalizedTime; }

    // Frame events call these by the name the clip gives; a handler whose component is gone is
    // skipped. An event with no handler is reported once.
    template <class C>
    void BindEvent(const std::string& function, C* target, void (C::*method)()) {
        Ref<C> ref(target);
        handlers_[function] = [ref, method] {
            if (C* t = ref.get()) (t->*method)();
        };
    }
    void BindEvent(const std::string& function, std::function<void()> handler) {
        handlers_[function] = std::move(handler);
    }

    // Where frames go; by default the SpriteRenderer on this object. UI images set their own.
    void SetSpriteTarget(std::function<void(const SpritePtr&)> target) {
        target_ = std::move(target);
    }

    // Advances by `dt` seconds of this animator's clock (the animation subsystem calls it).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AnimationSystem;
    int Param(const std::string& name, ParameterType type) const;
    void ResetToDefault();
    void EnterState(int state, float time);
    void FireEvents(float from, float to);
    bool TryTransitions();
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ApplySprite();

    AnimatorControllerPtr controller_;
    std::vector<float> values_;
    int state_ = -1;
    float time_ = 0;  // seconds into the current state's clip
    float speed_ = 1;
    uint64_t entered_ = 0;  // counts state entries, so events can see a change they caused
    std::map<std::string, std::function<void()>> handlers_;
    std::function<void(const SpritePtr&)> target_;
    mutable std::set<std::string> warned_;
    bool registered_ = false;
    int slot_ = -1;  // in the animation subsystem's list
};

}  // namespace engine
