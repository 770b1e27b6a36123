/*
 * Keeps a bottom-row runner near where it was placed by turning it at two bounds.
 */
#include "game/tutorial/TutorialRunnerController.h"

#include "engine/core/Transform.h"

namespace velkor {

void TutorialRunnerController::OnDisable() {
    CancelInvoke(&TutorialRunnerController::AllowRotate);
    rotateBlocked = false;
}

void TutorialRunnerController::ChooseFacing() {
    facing = 1;
    const float x = transform().position().x;
    // Placed at x 50 with a distance of 3, it patrols from 47 to 53.
    leftXTreshold = x - maxDistanceFromOrigin;
    rightXTreshold = x + maxDistanceFromOrigin;
}

void TutorialRunnerController::AfterTurns() {
    const engine::Vector3 p = transform().position();
    if (rotateBlocked || p.y >= kBottomRowBelow) return;
    if (p.x <= rightXTreshold && p.x >= leftXTreshold) return;
    RotateEnemy();
    // Gives it time to walk back inside before the bounds can turn it again.
    rotateBlocked = true;
    Invoke(&TutorialRunnerController::AllowRotate, kRotateBlock);
}

}  // namespace velkor
