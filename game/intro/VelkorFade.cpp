/*
 * Both title parts read one shared clock each frame and act when it passes their own times: the
 * halves slide inside a window, the star scales up. Their soundStarted flags keep each sound to
 * one play, and are set even when no audio source is assigned.
 */
#include "game/intro/VelkorFade.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace velkor {

void VelkorFade::Start() {
    FindClock("VelkorFade");
}

void VelkorFade::Update() {
    const float t = clock();
    const engine::Ref<engine::Transform>& target =
        isLeftPart ? targetPositionLeft : targetPositionRight;
    // Both bounds are exclusive, and MoveTowards stops at the target instead of passing it. At
    // speed 12 a 0.02 s frame moves at most 0.24 units.
    if (TimeUntilFade < t && t < timeToMove && target)
        transform().SetPosition(engine::Vector3::MoveTowards(
            transform().position(), target->position(), speed * engine::Time::deltaTime()));
    if (isLeftPart && t > kConnectedTime && !soundStarted) {
        soundStarted = true;
        if (velkorConnectedSound) velkorConnectedSound->Play();
    }
}

void StarFade::Start() {
    FindClock("StarFade");
}

void StarFade::Update() {
    if (clock() <= TimeUntilFade) return;
    if (!soundStarted) {
        soundStarted = true;
        if (starSound) starSound->Play();
    }
    // The scale uses the parameter before it grows, so the first frame past TimeUntilFade shows
    // startScale exactly.
    currentScale = engine::Mathf::Lerp(startScale, finalScale, lerpTimeIn);
    transform().SetLocalScale({currentScale, currentScale, currentScale});
    lerpTimeIn = Grow(lerpTimeIn, fadeTime, engine::Time::deltaTime());
}

}  // namespace velkor
