/*
 * Drives the hub's picture in two separate ways. A menu switch puts static on the television
 * settings at once and a delayed call settles them again; without a CameraEffects component TV
 * returns null and these steps do nothing. The fades are two independent opacities that OnGUI
 * moves and draws: the fade-in is set going by Start, the fade-out by FadeOut.
 */
#include "game/hub/AptCameraController.h"

#include "engine/core/Application.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/GUI.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

// The hub is a still room: 30 frames a second is plenty, and less on slow devices. The loop
// paces itself (no vertical sync to turn off) and the pixel art is never smoothed.
void AptCameraController::Awake() {
    engine::Application::SetTargetFrameRate(30);
    effects_ = GetComponent<engine::CameraEffects>();
}

void AptCameraController::Start() {
    engine::Application::SetTargetFrameRate(30);
    if (engine::RetroTVSettings* tv = TV()) {
        tv->staticNoise = false;
        tv->compositeSignal = true;
        tv->sharpness = 0;
        tv->scanlines = true;
    }
    // alphaIn begins at 1, so the fade texture starts at full opacity and clears from there.
    fadeIn = true;
}

engine::RetroTVSettings* AptCameraController::TV() {
    return effects_ ? &effects_->settings.tv : nullptr;
}

void AptCameraController::DefaultFrameRate() {
    engine::Application::SetTargetFrameRate(30);
}
void AptCameraController::HalfFrameRate() {
    engine::Application::SetTargetFrameRate(30);
}
void AptCameraController::ThirdFrameRate() {
    engine::Application::SetTargetFrameRate(20);
}
void AptCameraController::LowerFrameRate() {
    engine::Application::SetTargetFrameRate(10);
}

void AptCameraController::SwitchEffect() {
    if (engine::RetroTVSettings* tv = TV()) {
        tv->staticNoise = true;
        tv->staticMagnitude = 2;
        tv->dirtMagnitude = 1;
        tv->compositeSignal = false;
        tv->scanlines = false;
    }
}

// Ends the static that SwitchEffect began, brings back the composite signal and scanlines, and
// takes the sharpness the picture should end with.
void AptCameraController::Settle(float sharpness) {
    if (engine::RetroTVSettings* tv = TV()) {
        tv->staticNoise = false;
        tv->compositeSignal = true;
        tv->sharpness = sharpness;
        tv->scanlines = true;
    }
}

void AptCameraController::MenuOn() {
    SwitchEffect();
    // ProceedMenuOn runs 0.3 game seconds later, so the static stays up until then.
    Invoke(&AptCameraController::ProceedMenuOn, kMenuSwitchLength);
}

void AptCameraController::MenuOff() {
    SwitchEffect();
    Invoke(&AptCameraController::ProceedMenuOff, kMenuSwitchLength);
}

// An open menu is drawn a little softer than the room behind it.
void AptCameraController::ProceedMenuOn() {
    Settle(-0.5f);
}
void AptCameraController::ProceedMenuOff() {
    Settle(0);
}

void AptCameraController::FadeOut() {
    if (GlobalGameController* c = Record()) c->justLaunched = false;
    fadeOut = true;
}

void AptCameraController::FadeOutDone() {
    fadeOut = false;
}

void AptCameraController::DrawFade(float alpha) {
    // Without a texture nothing is drawn, but the opacities in OnGUI still advance and the fades
    // still finish.
    if (!fadeTexture) return;
    engine::GUI::SetColor({1, 1, 1, alpha});
    engine::GUI::SetDepth(drawDepth);
    engine::GUI::DrawTexture({0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())},
                             fadeTexture);
    // Put back to white so that later GUI drawing isn't tinted with the fade's opacity.
    engine::GUI::SetColor(engine::Color::white());
}

void AptCameraController::OnGUI() {
    const float dt = engine::Time::deltaTime();
    if (fadeIn) {
        // Clamp01 lands on exactly 0, so the equality test is reliable. At speed 1 and 0.25 s a
        // pass, alphaIn goes 0.75, 0.5, 0.25, 0, and the fifth pass ends the fade.
        if (alphaIn == 0) {
            fadeIn = false;
        } else {
            alphaIn = engine::Mathf::Clamp01(alphaIn + fadeDirIn * fadeSpeedIn * dt);
            DrawFade(alphaIn);
        }
    }
    if (fadeOut && alphaOut != 1) {
        alphaOut = engine::Mathf::Clamp01(alphaOut + fadeDirOut * fadeSpeedOut * dt);
        DrawFade(alphaOut);
    }
}

}  // namespace velkor
