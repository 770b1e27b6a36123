/*
 * Draws the leaving fade over the base camera's own GUI and times the glitch look. TutorialManager
 * starts the fade with FadeOut, polls alphaOut until it is nearly opaque, then calls FadeOutDone.
 */
#include "game/tutorial/TutorialCameraController.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/GUI.h"
#include "game/run/CameraPPController.h"
#include "game/state/GlobalGameController.h"
#include "game/tutorial/TutorialPlayerController.h"

namespace velkor {

void TutorialCameraController::OnGUI() {
    CameraController::OnGUI();
    if (!fadeOut || alphaOut == 1) return;
    // The opacity advances before the texture check, so the manager's wait for 0.9 ends even when
    // no texture is set.
    alphaOut = engine::Mathf::Clamp01(alphaOut + fadeDirOut * fadeSpeedOut *
                                                     engine::Time::deltaTime());
    if (!fadeTextureLoading) return;
    engine::GUI::SetColor({1, 1, 1, alphaOut});
    engine::GUI::SetDepth(drawDepth);
    engine::GUI::DrawTexture({0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())},
                             fadeTextureLoading);
    engine::GUI::SetColor(engine::Color::white());
}

void TutorialCameraController::FadeOut() {
    DefaultFrameRate();
    fadeOut = true;
}

void TutorialCameraController::FadeOutDone() {
    fadeOut = false;
}

// A pending return to the default look is cancelled first, so a second switch within 0.4 s keeps
// its full length. At time scale 0.5 the delay is 0.2 game seconds, which last 0.4 real ones.
void TutorialCameraController::SwitchScreen() {
    if (cameraPP) cameraPP->VHSSwitch();
    // Game time scaled by the time scale now: 0.4 real seconds on a slowed page too.
    CancelInvoke(&TutorialCameraController::VHSDefault);
    Invoke(&TutorialCameraController::VHSDefault, engine::Time::timeScale() * kSwitchLength);
}

void TutorialCameraController::VHSDefault() {
    if (cameraPP) cameraPP->VHSDefault();
}

engine::Transform* TutorialCameraController::Hero() const {
    TutorialPlayerController* hero = RecordRef(&GlobalGameController::tutorialPlayer);
    return hero ? &hero->transform() : nullptr;
}

}  // namespace velkor
