#pragma once
// One half of the game's title: slides towards its place over its window; the left half plays
// the sound of the two joining.
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/intro/ShowPart.h"

namespace velkor {

class VelkorFade : public ShowPart {
  public:
    static constexpr float kConnectedTime = 5.2f;  // seconds into the show

    float TimeUntilFade = 0;
    float timeToMove = 1;
    bool isLeftPart = false;
    bool soundStarted = false;
    engine::Ref<engine::AudioSource> velkorConnectedSound;
    engine::Ref<engine::Transform> targetPositionLeft, targetPositionRight;
    float speed = 12;

    void Start() override;
    void Update() override;
};

// The star behind the title: grows from its start scale to its final scale with its sound.
class StarFade : public ShowPart {
  public:
    float TimeUntilFade = 0;
    float fadeTime = 1;
    float startScale = 0, finalScale = 1;
    float lerpTimeIn = 0;
    float currentScale = 0;
    engine::Ref<engine::AudioSource> starSound;
    bool soundStarted = false;

    void Start() override;
    void Update() override;
};

}  // namespace velkor
