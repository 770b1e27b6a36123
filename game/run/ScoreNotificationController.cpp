/*
 * Eases a pop-up towards the score counter after a delay, fires the score particles as it passes
 * one mark and switches it off past another. Its points join the shown score in OnDisable, so a
 * pop-up cut short still delivers them as long as the game is started.
 */
#include "game/run/ScoreNotificationController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/run/ScoreManager.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void ScoreNotificationController::OnEnable() {
    lerpObject_ = particlesFired_ = false;
    Invoke(&ScoreNotificationController::LerpObject, kFlightDelay);
}

void ScoreNotificationController::Update() {
    GlobalGameController* c = Record();
    if (!c || !c->gameStarted || c->bonusLevelActive || c->playerDead) {
        gameObject().SetActive(false);
        return;
    }
    engine::Transform& t = transform();
    engine::Vector3 p = t.localPosition();
    if (p.y < disappearPosition.y && lerpObject_) {
        // Each frame covers a share of the remaining distance, so the flight slows near its end.
        p = engine::Vector3::Lerp(p, endPosition, kEase * engine::Time::deltaTime());
        t.SetLocalPosition(p);
    } else if (p.y > disappearPosition.y || p.x < disappearPosition.x) {
        gameObject().SetActive(false);
        return;
    }
    // Passing either limit is enough, and the flag keeps the particles to one burst per flight.
    if (!particlesFired_ && (p.y > fireParticlesPosition.y || p.x < fireParticlesPosition.x)) {
        particlesFired_ = true;
        if (ScoreManager* score = c->theScoreManager.get()) score->onFireScoreParticles.Emit();
    }
}

void ScoreNotificationController::OnDisable() {
    GlobalGameController* c = Record();
    if (c && c->gameStarted) {
        if (ScoreManager* score = c->theScoreManager.get()) {
            score->AddShowScoreEnemy(scoreToGive);
            score->onShakeScoreText.Emit();
        }
    }
    // A copy handed out again must wait its own delay before flying.
    CancelInvoke(&ScoreNotificationController::LerpObject);
    lerpObject_ = particlesFired_ = false;
}

}  // namespace velkor
