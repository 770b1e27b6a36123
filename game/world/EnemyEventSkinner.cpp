/*
 * On start during the event, builds an asset path from the name of the enemy's current animator
 * controller and swaps in the controller loaded from it. A missing animator, controller or asset
 * leaves things as they are and logs a warning.
 */
#include "game/world/EnemyEventSkinner.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/world/EnvironmentManager.h"

namespace velkor {

void EnemyEventSkinner::Start() {
    if (CurrentEvent() != kHalloweenEvent) return;
    auto* animator = GetComponent<engine::Animator>();
    engine::AnimatorControllerPtr own = animator ? animator->runtimeAnimatorController() : nullptr;
    if (!own) {
        engine::Log::Warning("EnemyEventSkinner: " + gameObject().name() +
                             " has no animator to dress");
        return;
    }
    // A controller named "Bat" leads to "Art/Animations/Bat_halloween", so renaming either asset
    // breaks the match.
    engine::AnimatorControllerPtr dressed =
        engine::AnimatorController::Load("Art/Animations/" + own->name + "_halloween");
    if (!dressed) {
        engine::Log::Warning("EnemyEventSkinner: " + gameObject().name() + " keeps '" + own->name +
                             "', it has no event look");
        return;
    }
    animator->SetController(dressed);
}

}  // namespace velkor
