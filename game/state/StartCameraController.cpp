/*
 * Sets up the first scene's picture and frame rate, then lowers the fade's opacity from 1 towards
 * 0 with each OnGUI call.
 */
#include "game/state/StartCameraController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/state/ScreenFade.h"

namespace velkor {

void StartCameraController::Awake() {
    effects_ = GetComponent<engine::CameraEffects>();
    // Without the effects component only the static is lost; the fade does not use it.
    if (!effects_) return;
    engine::RetroTVSettings& tv = effects_->settings.tv;
    tv.staticNoise = true;
    tv.staticMagnitude = 0.05f;
    tv.dirtMagnitude = 0.1f;
}

void StartCameraController::Start() {
    engine::Application::SetTargetFrameRate(30);
}

void StartCameraController::OnGUI() {
    alpha = StepFade(alpha, fadeDir, fadeSpeed, engine::Time::deltaTime());
    DrawScreenFade(fadeTexture, alpha, drawDepth);
}

}  // namespace velkor
