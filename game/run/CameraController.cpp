/*
 * Places the camera once per LateUpdate in a fixed order: smoothed follow, shake offset, then
 * fixed depth and lowest height. Start subscribes to the generators' shake events, reads the
 * stored shake setting and begins the fade that OnGUI runs down. The methods for the screen states
 * set looks and frame-rate targets; a change of screen shows the switch look first and the final
 * one after a short wait. The shake presets all go through Shake, which the setting can block.
 */
#include "game/run/CameraController.h"

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/SmoothDamp.h"
#include "engine/platform/Settings.h"
#include "engine/render/GUI.h"
#include "game/run/CameraPPController.h"
#include "game/run/PlayerController.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ExplosionGenerator.h"
#include "game/world/MiscGenerator.h"

namespace velkor {

namespace {
constexpr float kLookDelay = 0.3f;  // real seconds of the switch effect between two looks
}  // namespace

void CameraController::Awake() {
    // Vertical sync and smoothing are already off in our renderer; the target alone paces.
    engine::Application::SetTargetFrameRate(60);
}

void CameraController::Start() {
    // LateUpdate reads this working copy. PlayerDead overwrites it with 2 and leaves the authored
    // tuning alone.
    dampTime = tuning.dampTime;
    if (heightTresholdObject) heightTreshold_ = heightTresholdObject->transform().position();
    currentCamera_ = GetComponent<engine::Camera>();
    if (cameraPP) cameraPP->VHSDefault();
    GlobalGameController* c = Record();
    if (ExplosionGenerator* explosions = c ? c->theExplosionGenerator.get() : nullptr)
        explosions->onShakeCamera.Connect(this, &CameraController::ShakeFor);
    if (MiscGenerator* misc = c ? c->theMiscGenerator.get() : nullptr)
        misc->onShakeCameraSmall.Connect(this, &CameraController::ShakeCameraSmall);
    // A stored choice wins. Without one the shake is on, and the 1 is written so that the next
    // start finds the key.
    if (engine::Settings::HasKey("CameraShake")) {
        if (c) c->cameraShakeActive = engine::Settings::GetInt("CameraShake");
    } else {
        if (c) c->cameraShakeActive = 1;
        engine::Settings::SetInt("CameraShake", 1);
    }
    fadeIn_ = true;
}

void CameraController::OnGUI() {
    if (!fadeIn_) return;
    // Tested before the step, so the call that reaches 0 still finishes normally and the next one
    // ends the fade.
    if (alpha_ == 0) {
        fadeIn_ = false;
        return;
    }
    // Unscaled time keeps the fade going when the time scale is 0. With fadeSpeed 1 a step of 0.02
    // s takes alpha from 1 to 0.98.
    alpha_ = engine::Mathf::Clamp01(alpha_ + fadeDir_ * tuning.fadeSpeed *
                                                 engine::Time::unscaledDeltaTime());
    // The texture is checked after the step, so the fade also comes to its end without one.
    if (!fadeTextureLoading) return;
    engine::GUI::SetColor({1, 1, 1, alpha_});
    engine::GUI::SetDepth(drawDepth);
    engine::GUI::DrawTexture({0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())},
                             fadeTextureLoading);
    // Back to white, so the fading alpha does not tint what is drawn next.
    engine::GUI::SetColor(engine::Color::white());
}

void CameraController::LateUpdate() {
    engine::Camera* cam = currentCamera_.get();
    engine::Vector3 pos = transform().position();
    if (target && cam) {
        engine::Vector3 targetPos = target->transform().position();
        engine::Vector3 p = targetPos + engine::Vector3{7.5f, 4.71f, -4};
        engine::Vector3 v = cam->WorldToViewportPoint(p);
        // This is the world point now seen at the middle of the width and 1.4 view heights up, at
        // the depth of p. Moving the camera by p - a brings p to that spot. For an unrotated
        // camera a hero at x 10 gives p.x 17.5, and the camera aims at x 17.5.
        engine::Vector3 a = cam->ViewportToWorldPoint({0.5f, 1.4f, v.z});
        engine::Vector3 destination = pos + (p - a);
        // A low hero gets a raised camera so the floor row and the hero stay in view.
        if (lastPlayerPosition_.y < heightTreshold_.y) destination.y = LowTargetY();
        pos = engine::Mathf::SmoothDamp(pos, destination, velocity_, dampTime);
    }
    GlobalGameController* c = Record();
    bool paused = c && c->gamePaused;
    if (shake_intensity > 0 && (!paused || ShakesWhilePaused())) {
        engine::Vector3 ball;
        // Draws a point in the cube and draws again while it lies outside the unit ball, which
        // happens for nearly half of them. The offset therefore favours no direction and is not
        // longer than shake_intensity.
        do {
            ball = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                    engine::Random::Range(-1.0f, 1.0f)};
        } while (ball.x * ball.x + ball.y * ball.y + ball.z * ball.z > 1.0f);
        pos += ball * shake_intensity;
        // Decay is taken per frame, not per second: 0.2 with a decay of 0.005 lasts about 40
        // frames, which is longer on the clock at a lower frame rate.
        shake_intensity -= shake_decay;
    }
    // The limits come after the follow and the shake, so neither can push the camera off its depth
    // or below the floor height.
    pos.z = kCameraZ;
    if (pos.y < kFloorY) pos.y = kFloorY;
    transform().SetPosition(pos);
    // Stored last, so the low-hero test above works with the hero's position of the frame before.
    if (target) lastPlayerPosition_ = target->transform().position();
}

void CameraController::DefaultFrameRate() {
    engine::Application::SetTargetFrameRate(60);
}
void CameraController::HalfFrameRate() {
    engine::Application::SetTargetFrameRate(30);
}
void CameraController::ThirdFrameRate() {
    engine::Application::SetTargetFrameRate(20);
}
void CameraController::LowerFrameRate() {
    engine::Application::SetTargetFrameRate(10);
}

void CameraController::MenuActive() {
    if (cameraPP) cameraPP->VHSMenu();
    HalfFrameRate();
}

void CameraController::MenuInactive() {
    if (cameraPP) cameraPP->VHSDefault();
    DefaultFrameRate();
}

// The final look waits in real seconds because GameManager::PauseGame sets the time scale to 0.
void CameraController::StartPause() {
    if (cameraPP) cameraPP->VHSSwitch();
    StartCoroutine(&CameraController::InvokeRealtimePauseContinue);
}

void CameraController::EndPause() {
    if (cameraPP) cameraPP->VHSSwitch();
    StartCoroutine(&CameraController::InvokeRealtimeCancelPauseContinue);
}

void CameraController::StartEndBonus() {
    if (cameraPP) cameraPP->VHSSwitch();
    Invoke(&CameraController::PPVHSDefault, 0.5f);
}

void CameraController::PPVHSDefault() {
    if (cameraPP) cameraPP->VHSDefault();
}

// Besides the look, this slows the follow to a damping of 2. In this class only Start sets
// dampTime back to the tuned value.
void CameraController::PlayerDead() {
    HalfFrameRate();
    if (cameraPP) cameraPP->VHSDead();
    dampTime = 2;
}

void CameraController::DeadMenuStart() {
    HalfFrameRate();
    if (cameraPP) cameraPP->VHSSwitch();
    StartCoroutine(&CameraController::InvokeRealtimeVHSMenu);
}

void CameraController::DeadMenuNext() {
    HalfFrameRate();
    if (cameraPP) cameraPP->VHSSwitch();
    StartCoroutine(&CameraController::InvokeRealtimeVHSMenuNoStatic);
}

engine::Routine CameraController::InvokeRealtimePauseContinue() {
    co_await engine::WaitRealtime{kLookDelay};
    MenuActive();
}

engine::Routine CameraController::InvokeRealtimeCancelPauseContinue() {
    co_await engine::WaitRealtime{kLookDelay};
    MenuInactive();
}

engine::Routine CameraController::InvokeRealtimeVHSMenu() {
    co_await engine::WaitRealtime{kLookDelay};
    if (cameraPP) cameraPP->VHSMenu();
}

engine::Routine CameraController::InvokeRealtimeVHSMenuNoStatic() {
    co_await engine::WaitRealtime{kLookDelay};
    if (cameraPP) cameraPP->VHSMenuNoStatic();
}

engine::Routine CameraController::InvokeRealtimeLowerFramerate() {
    co_await engine::WaitRealtime{kLookDelay};
    LowerFrameRate();
}

// A new shake replaces the running one and is not added to it, so a small one of 0.05 also cuts a
// big one of 0.4 short. The setting must be exactly 1; with any other value, or without the
// record, the request is dropped.
void CameraController::Shake(float intensity, float decay) {
    GlobalGameController* c = Record();
    if (!c || c->cameraShakeActive != 1) return;
    shake_intensity = intensity;
    shake_decay = decay;
}

void CameraController::ShakeCameraSmall() {
    Shake(0.05f, 0.005f);
}
void CameraController::ShakeCameraStandard() {
    Shake(0.2f, 0.005f);
}
void CameraController::ShakeCameraMedium() {
    Shake(0.3f, 0.003f);
}
void CameraController::ShakeCameraBig() {
    Shake(0.4f, 0.003f);
}
// A short kick: 0.25 falls by 0.03 a frame and is used up after nine frames. It ends slightly
// below 0, which LateUpdate treats as no shake.
void CameraController::ShakeCameraBouncy() {
    Shake(0.25f, 0.03f);
}

void CameraController::ShakeFor(CameraShake kind) {
    switch (kind) {
        case CameraShake::Standard:
            ShakeCameraStandard();
            break;
        case CameraShake::Medium:
            ShakeCameraMedium();
            break;
        case CameraShake::Big:
            ShakeCameraBig();
            break;
    }
}

engine::Transform* CameraController::Hero() const {
    GlobalGameController* c = Record();
    return c && c->thePlayer ? &c->thePlayer->transform() : nullptr;
}

engine::Vector3 CameraController::ReturnPlayerPosInScreenPoint() const {
    engine::Camera* cam = currentCamera_.get();
    engine::Transform* hero = Hero();
    if (!hero || !cam) return {};
    return cam->WorldToScreenPoint(hero->position());
}

engine::Vector3 CameraController::ReturnDogPosInScreenPoint() const {
    engine::Camera* cam = currentCamera_.get();
    engine::GameObject* dog = engine::GameObject::FindWithTag("dog");
    // Without a dog or a camera the caller gets the zero vector, as it does in
    // ReturnPlayerPosInScreenPoint.
    if (!dog || !cam) return {};
    return cam->WorldToScreenPoint(dog->transform().position());
}

engine::Vector3 CameraController::ReturnMiddleCameraPointInWorld() const {
    engine::Camera* cam = currentCamera_.get();
    return cam ? cam->ViewportToWorldPoint(middleCameraPoint_) : transform().position();
}

}  // namespace velkor
