/*
 * Takes the car's speed once on enabling, from the hero's moveSpeed at that moment; Update then
 * drives the car right until it switches itself off.
 */
#include "game/run/KittControler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/audio/GlobalSoundController.h"
#include "game/run/PlayerController.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void KittControler::OnEnable() {
    GlobalGameController* c = Record();
    PlayerController* hero = RecordRef(&GlobalGameController::thePlayer);
    if (!c || !c->gameStarted) {
        speed_ = 0;
        return;
    }
    // A hero at 10 with a difference of 4 gives 14, kept even if the hero speeds up later.
    speed_ = (hero ? hero->moveSpeed : 0) + tuning.speedDifference;
    Sound(&GlobalSoundController::KittCarPlay);
    SetLoopFlag(&GlobalSoundController::kittCarShouldPlay, true);
}

void KittControler::Update() {
    GlobalGameController* c = Record();
    if (!c || !c->gameStarted) return;
    engine::Vector3 at = transform().position();
    at.x += speed_ * engine::Time::deltaTime();
    transform().SetPosition(at);
    engine::Transform* hero = c->heroTransform.get();
    // With the hero at x 100 the car goes once it is past 126.
    if (c->bonusLevelActive || (hero && at.x > hero->position().x + kLeaveAhead))
        gameObject().SetActive(false);
}

}  // namespace velkor
