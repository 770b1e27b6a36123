#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"

namespace engine {

void AnimationSystem::Animate() {
    const TimeState& t = Runtime::Current().time();
    // Events may enable or disable animators; walk a copy and skip those that left.
    std::vector<Animator*> list = animators_;
    for (Animator* a : list) {
        if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) continue;
        if (!a->isActiveAndEnabled()) continue;
        float dt =
            a->updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime;
        Runtime::Guard("Animator", [&] { a->Advance(dt); });
    }
}

void AnimationSystem::Add(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end())
        animators_.push_back(a);
}

void AnimationSystem::Remove(Animator* a) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), a), animators_.end());
}

}  // namespace engine
