/*
 * Times one logo part by the show's shared clock: it moves towards its target before timeToFade
 * and fades after it. Awake fetches the image first because Start derives both fade colours from
 * it.
 */
#include "game/intro/LogoFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace velkor {

void LogoFade::Awake() {
    myImage = GetComponent<engine::Image>();
}

void LogoFade::Start() {
    if (!FindClock("LogoFade")) return;
    startColor = myImage ? myImage->color : engine::Color::white();
    endColor = startColor;
    endColor.a -= 1;
}

void LogoFade::Update() {
    const float t = clock();
    const float dt = engine::Time::deltaTime();
    if (t > kJingleTime && isTopPart && !soundStarted) {
        soundStarted = true;
        if (quorrelLogoSound) quorrelLogoSound->Play();
    }
    if (t < timeToFade && targetPosition)
        transform().SetPosition(engine::Vector3::MoveTowards(
            transform().position(), targetPosition->position(), speed * dt));
    if (t > timeToFade) {
        engine::Color c = engine::Color::Lerp(startColor, endColor, lerpTimeOut);
        // The end alpha is the start alpha minus 1, so a start of 0.6 aims at -0.4 and is held at
        // 0 from lerp 0.6 on.
        if (c.a < 0) c.a = 0;
        if (myImage) myImage->color = c;
        lerpTimeOut = Grow(lerpTimeOut, fadeTime, dt);
    }
}

}  // namespace velkor
