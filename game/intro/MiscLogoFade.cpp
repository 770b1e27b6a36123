/*
 * Fades an image or text in and out by the show's clock. Each subclass supplies the graphic in
 * Awake, before the shared Start reads its colour, and Update picks the fade by comparing the
 * clock with the window.
 */
#include "game/intro/MiscLogoFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace velkor {

void MiscLogoFade::Awake() {
    graphic = GetComponent<engine::Image>();
}

void MiscTextFade::Awake() {
    graphic = GetComponent<engine::Text>();
}

void MiscFade::Start() {
    if (!FindClock("MiscFade")) return;
    startColor = graphic ? graphic->color : engine::Color::clear();
    fullColor = startColor;
    fullColor.a += 1;
}

void MiscFade::Update() {
    const float t = clock();
    const float dt = engine::Time::deltaTime();
    engine::Color c;
    if (TimeUntilFade < t && t < timeToFadeOut) {
        c = engine::Color::Lerp(startColor, fullColor, lerpTimeIn);
        lerpTimeIn = Grow(lerpTimeIn, fadeTime, dt);
    } else if (t > timeToFadeOut) {
        c = engine::Color::Lerp(fullColor, startColor, lerpTimeOut);
        lerpTimeOut = Grow(lerpTimeOut, fadeTime, dt);
    } else {
        return;
    }
    // A start alpha of 0.2 gives a full alpha of 1.2, which is capped here.
    if (c.a > 1) c.a = 1;
    if (graphic) graphic->color = c;
}

}  // namespace velkor
