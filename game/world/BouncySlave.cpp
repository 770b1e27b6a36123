/*
 * Starts a newly enabled tile's animation at the phase BouncyMaster last stored in the record,
 * choosing the state by game level.
 */
#include "game/world/BouncySlave.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void BouncySlave::OnEnable() {
    GlobalGameController* c = GlobalGameController::control.get();
    // BouncyMaster stores no phase before the run starts, so there is nothing to join yet.
    if (!c || !c->gameStarted) return;
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) return;
    // Other worlds keep the template's own animation.
    if (c->gameLevel == 0) animator->Play(kState, 0, c->bouncyAnimNormalizedTime);
    if (c->gameLevel == 1) animator->Play(kThickState, 0, c->bouncyAnimNormalizedTime);
}

}  // namespace velkor
