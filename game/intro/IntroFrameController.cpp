/*
 * Moves and scales a comic panel through coroutines that hand over to each other. Enabling the
 * panel starts FlyIn, which calls ZoomIn near the target; ZoomInRoutine grows the panel, holds it
 * and calls ZoomOut. Both calls are virtual, so a last frame swaps the shrinking for an endless
 * zoom with a colour fade, and the shock frame adds a shake during the hold. Flight and zoom
 * overlap, one writing the position and the other the scale.
 */
#include "game/intro/IntroFrameController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace velkor {
namespace {

// Picks points in the cube around the sphere and rejects those outside it, which keeps the spread
// even. About half the picks pass, so the loop is short.
engine::Vector3 InsideUnitSphere() {
    for (;;) {
        engine::Vector3 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                          engine::Random::Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
    }
}

}  // namespace

void IntroFrameController::OnEnable() {
    StartMovement();
}

void IntroFrameController::StartMovement() {
    // Two flights at once would both move the panel and both raise its speed.
    if (flyIn_) StopCoroutine(flyIn_);
    flyIn_ = StartCoroutine(&IntroFrameController::FlyIn);
}

// The largest gap on a single axis, not the straight distance: gaps of 90, 80 and 0 give 90, which
// is already inside kZoomDistance.
float IntroFrameController::MaxDifferenceBetweenVectors(engine::Vector3 a, engine::Vector3 b) const {
    return std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.z - b.z)});
}

void IntroFrameController::ZoomIn() {
    StartCoroutine(&IntroFrameController::ZoomInRoutine);
}

void IntroFrameController::ZoomOut() {
    StartCoroutine(&IntroFrameController::ZoomOutRoutine);
}

engine::Routine IntroFrameController::FlyIn() {
    bool zoomStarted = false;
    // Ends only on exact equality, so it relies on MoveTowards landing on the target. A panel that
    // is already there when enabled gets neither whoosh nor zoom.
    while (transform().localPosition() != targetPosition) {
        if (!zoomStarted &&
            MaxDifferenceBetweenVectors(transform().localPosition(), targetPosition) <
                kZoomDistance) {
            if (whooshIn) whooshIn->Play();
            ZoomIn();
            zoomStarted = true;
        }
        transform().SetLocalPosition(engine::Vector3::MoveTowards(
            transform().localPosition(), targetPosition, speed * engine::Time::deltaTime()));
        speed += acceleration;
        co_await engine::NextFrame{};
    }
}

engine::Routine IntroFrameController::ZoomInRoutine() {
    while (transform().localScale().x < zoomScale) {
        engine::Vector3 s = transform().localScale();
        const float step = zoomInSpeed * engine::Time::deltaTime();
        transform().SetLocalScale({s.x + step, s.y + step, s.z});
        co_await engine::NextFrame{};
    }
    // From scale 1 the defaults take 1.25 s to reach 1.5, hold for 1.9 s, then need about 3.3 s to
    // shrink back.
    co_await engine::WaitSeconds{zoomDuration};
    ZoomOut();
}

engine::Routine IntroFrameController::ZoomOutRoutine() {
    while (transform().localScale().x > 1) {
        engine::Vector3 s = transform().localScale();
        const float step = zoomOutSpeed * engine::Time::deltaTime();
        transform().SetLocalScale({s.x - step, s.y - step, s.z});
        co_await engine::NextFrame{};
    }
}

// Does not call the base version, so the panel never shrinks back to scale 1.
void IntroSceneLastFrameController::ZoomOut() {
    if (whooshOut) whooshOut->Play();
    if (veryLastFrame) PlayEndVoices();
    const engine::Camera* camera = engine::Camera::main();
    fadeColor = camera ? camera->backgroundColor : engine::Color::black();
    // Full opacity, so the panel ends as a solid background colour even if the camera's colour is
    // transparent.
    fadeColor.a = 1;
    mImage = GetComponent<engine::Image>();
    StartCoroutine(&IntroSceneLastFrameController::FinalZoom);
}

// Runs until the hub replaces the scene.
engine::Routine IntroSceneLastFrameController::FinalZoom() {
    fadeT_ = 0;
    for (;;) {
        const float dt = engine::Time::deltaTime();
        engine::Vector3 s = transform().localScale();
        transform().SetLocalScale({s.x + finalZoomSpeed * dt, s.y + finalZoomSpeed * dt, s.z});
        fadeT_ = std::min(1.0f, fadeT_ + dt * fadeSpeed);
        // Blends from the current colour, not the first one, so the steps add up and the fade runs
        // ahead of fadeT_. At the default rate fadeT_ reaches 1 after 10 s, and the image then
        // equals fadeColor.
        if (mImage) mImage->color = engine::Color::Lerp(mImage->color, fadeColor, fadeT_);
        finalZoomSpeed += finalZoomAcceleration;
        co_await engine::NextFrame{};
    }
}

void IntroSceneLastFrameController::PlayEndVoices() {
    ZudizEndVoice();
    Invoke(&IntroSceneLastFrameController::ViruvEndVoice, 0.5f);
}

void IntroSceneLastFrameController::ZudizEndVoice() {
    if (zudizEndVoice) zudizEndVoice->Play();
}

void IntroSceneLastFrameController::ViruvEndVoice() {
    if (viruvEndVoice) viruvEndVoice->Play();
}

void IntroShockFrameController::ZoomIn() {
    // ZoomInRoutine reads this only once its growth is done, so the longer hold applies to this
    // zoom. With the defaults the shake starts at 1.75 s and the hold ends at about 4.25 s.
    zoomDuration = kShockHold;
    IntroFrameController::ZoomIn();
    Invoke(&IntroShockFrameController::Shake, timeUntilShake);
}

void IntroShockFrameController::ZoomOut() {
    IntroSceneLastFrameController::ZoomOut();
    shake = false;
}

void IntroShockFrameController::Update() {
    if (!shake) return;
    // Offsets from targetPosition rather than the current place, so the shaking cannot drift away.
    // The decay is per update: 5 falls to 4.25 after 150 updates.
    transform().SetLocalPosition(targetPosition + InsideUnitSphere() * shake_intensity);
    shake_intensity -= shake_decay;
}

void IntroShockFrameController::Shake() {
    shake = true;
    if (electrocute) electrocute->Play();
}

void IntroShockFrameController::StopShake() {
    shake = false;
}

}  // namespace velkor
