/*
 * Turns a kill's score and world point into a pooled pop-up on the HUD. Start reads the canvas
 * scale once, and ShowEnemyKilledScore divides camera pixels by it, so Start has to run first for
 * the placing to match. Once activated, the pop-up is left to its own controller.
 */
#include "game/run/ScoreNotificationsManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/run/ScoreNotificationController.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void ScoreNotificationsManager::Start() {
    engine::Canvas* canvas = hudCanvas.get();
    // Without the HUD's canvas, the one the pop-ups are drawn in.
    if (!canvas && scoreNotificationsPool)
        canvas = scoreNotificationsPool->GetComponentInParent<engine::Canvas>();
    if (canvas && canvas->scaleFactor() > 0) scaleFactor_ = canvas->scaleFactor();
}

void ScoreNotificationsManager::ShowEnemyKilledScore(int score, engine::Vector3 position) {
    if (!scoreNotificationsPool) return;
    engine::Vector3 screen = myCamera ? myCamera->WorldToScreenPoint(position) : position;
    // Camera pixels become canvas units: at scale 2, x = 640 gives 320. The scale stays 1 until
    // Start finds a positive one, so this does not divide by zero.
    screen = screen / scaleFactor_;
    GlobalGameController* c = GlobalGameController::control.get();
    // With no global controller the aspect counts as 0, which picks the narrow-screen offset.
    float aspect = c ? c->cameraAspect : 0;
    // Narrow screens show more of the world around the HUD's corner.
    engine::Vector3 local = aspect > 1.6f ? engine::Vector3{screen.x, screen.y + 64, 0}
                                          : engine::Vector3{screen.x + 85, screen.y + 24, 0};

    engine::GameObject* popup = scoreNotificationsPool->GetPooledObject();
    popup->transform().SetLocalPosition(local);
    popup->transform().SetRotationZ(transform().rotationZ());
    if (auto* text = popup->GetComponentInChildren<engine::Text>(true)) {
        currentNewScoreText_ = text;
        text->text = std::to_string(score);
        bool big = score >= kBigScore;
        text->fontSize = big ? kBigFont : kSmallFont;
        text->color = big ? bigScoreColor : defaultColor;
    }
    popup->SetActive(true);
    if (auto* controller = popup->GetComponent<ScoreNotificationController>())
        controller->SetScore(score);
}

}  // namespace velkor
