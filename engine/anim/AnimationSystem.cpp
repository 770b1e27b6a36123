#include "engine/anim/AnimationSystem.h"

#include "engine/core/Runtime.h"

namespace engine {

void AnimationSystem::Animate() {
    const TimeState& t = Runtime::Current().time();
    animators_.Compact();
    // Events may enable or disable animators: those that join wait for the next frame, those
    // that leave are skipped.
    walking_ = true;
    const size_t n = animators_.span();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (!a || !a->isActiveAndEnabled()) continue;
        float dt =
            a->updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime;
        Runtime::Guard("Animator", [&] { a->Advance(dt); });
    }
    walking_ = false;
}

void AnimationSystem::Add(Animator* a) {
    // Holes left by a long stretch without frames are closed as they pile up.
    if (!walking_ && animators_.span() > 2 * animators_.size() + 64) animators_.Compact();
    animators_.Add(a);
}

void AnimationSystem::Remove(Animator* a) {
    animators_.Remove(a);
}

}  // namespace engine
