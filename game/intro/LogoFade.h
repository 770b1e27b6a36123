#pragma once
// One part of the maker's logo: slides into place, then fades out. The top part plays the jingle.
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/intro/ShowPart.h"

namespace velkor {

class LogoFade : public ShowPart {
  public:
    static constexpr float kJingleTime = 1;  // seconds into the show

    float timeToFade = 3;
    float fadeTime = 1;
    float lerpTimeOut = 0;
    engine::Color startColor, endColor;
    engine::Ref<engine::AudioSource> quorrelLogoSound;
    bool isTopPart = false;
    bool soundStarted = false;
    engine::Ref<engine::Transform> targetPosition;
    float speed = 3;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::Image> myImage;
};

}  // namespace velkor
