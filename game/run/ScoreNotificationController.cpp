#include "game/run/ScoreNotificationController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/run/RunLinks.h"
#include "game/run/ScoreManager.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {


}  // namespace

void ScoreNotificationController::OnEnable() {
    lerpObject_ = particlesFired_ = false;
    GlobalGameController* c = Record();
    if (c && c->gameStarted && !scaleChecked_) {
        float k = 1;
        if (auto& scaled = RunLinks::Instance().uiScaled; scaled && scaled(k)) {
            endPosition.y *= k;
            fireParticlesPosition.y *= k;
            disappearPosition.y *= k;
            scaleChecked_ = true;
        }
    }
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
        p = engine::Vector3::Lerp(p, endPosition, kEase * engine::Time::deltaTime());
        t.SetLocalPosition(p);
    } else if (p.y > disappearPosition.y || p.x < disappearPosition.x) {
        gameObject().SetActive(false);
        return;
    }
    if (!particlesFired_ && (p.y > fireParticlesPosition.y || p.x < fireParticlesPosition.x)) {
        particlesFired_ = true;
        Fire(RunLinks::Instance().fireScoreParticles);
    }
}

void ScoreNotificationController::OnDisable() {
    GlobalGameController* c = Record();
    if (c && c->gameStarted) {
        if (ScoreManager* score = c->theScoreManager.get()) score->AddShowScoreEnemy(scoreToGive);
        Fire(RunLinks::Instance().shakeScoreText);
    }
    // A copy handed out again must wait its own delay before flying.
    CancelInvoke(&ScoreNotificationController::LerpObject);
    lerpObject_ = particlesFired_ = false;
}

}  // namespace velkor
