/*
 * Plays the step table once for each enabling under the dead menu: a routine applies a step to the
 * image, waits its real seconds, then goes on to the next.
 */
#include "game/ui/ButtonAppearAnimation.h"

#include "game/ui/DeadMenuGate.h"

namespace velkor {

void ButtonAppearAnimation::OnEnable() {
    if (RunDeadMenuOn()) StartCoroutine(&ButtonAppearAnimation::ButtonAnimation);
}

engine::Routine ButtonAppearAnimation::ButtonAnimation() {
    for (const Step& step : kSteps) {
        Apply(step);
        // The nine waits add up to 0.22 s; the last step has none, so the routine ends as soon as
        // it is applied.
        if (step.thenWait > 0) co_await engine::WaitRealtime{step.thenWait};
    }
}

void ButtonAppearAnimation::Apply(const Step& step) {
    engine::Image* image = myImage_.get();
    if (!image) return;
    switch (step.color) {
        case Look::Keep:
            break;
        case Look::NotTransparent:
            image->color = kNotTransparent;
            break;
        case Look::HalfTransparent:
            image->color = kHalfTransparent;
            break;
        case Look::AlmostTransparent:
            image->color = kAlmostTransparent;
            break;
    }
    if (step.show >= 0) image->SetEnabled(step.show == 1);
}

}  // namespace velkor
