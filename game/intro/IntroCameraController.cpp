/*
 * Draws the fade texture over the intro while alphaIn steps along fadeDirIn; reaching exactly 0
 * ends the drawing.
 */
#include "game/intro/IntroCameraController.h"

#include "engine/core/Time.h"
#include "game/state/ScreenFade.h"

namespace velkor {

void IntroCameraController::OnGUI() {
    if (!fadeIn) return;
    if (alphaIn == 0) {
        fadeIn = false;
        return;
    }
    alphaIn = StepFade(alphaIn, fadeDirIn, fadeSpeedIn, engine::Time::deltaTime());
    DrawScreenFade(fadeTexture, alphaIn, drawDepth);
}

}  // namespace velkor
