/*
 * Each frame of a started run, copies the fractional part of the animator's normalized time to the
 * record, where BouncySlave reads it.
 */
#include "game/world/BouncyMaster.h"

#include <cmath>

#include "game/state/GlobalGameController.h"

namespace velkor {

void BouncyMaster::Start() {
    myAnimator = GetComponent<engine::Animator>();
}

void BouncyMaster::Update() {
    GlobalGameController* c = GlobalGameController::control.get();
    engine::Animator* a = myAnimator.get();
    if (!c || !c->gameStarted || !a) return;
    float t = std::fmod(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    // fmod keeps the sign of its input, so -0.25 stays negative and becomes 0.75 here.
    c->bouncyAnimNormalizedTime = t < 0 ? t + 1 : t;
}

}  // namespace velkor
