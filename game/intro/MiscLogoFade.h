#pragma once
// An image (MiscLogoFade) or a text (MiscTextFade) of the show, authored transparent: it fades in
// over its window and back out after it.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/intro/ShowPart.h"

namespace velkor {

// The twins' shared window; `graphic` is the image or the text they fade.
class MiscFade : public ShowPart {
  public:
    float TimeUntilFade = 0;  // start of the fade-in window
    float timeToFadeOut = 1;  // end of the fade-in window, start of the fade-out
    float fadeTime = 1;
    float lerpTimeIn = 0, lerpTimeOut = 0;
    engine::Color startColor, fullColor;

    void Start() override;
    void Update() override;

  protected:
    engine::Ref<engine::Graphic> graphic;
};

class MiscLogoFade : public MiscFade {
  public:
    void Awake() override;
};

class MiscTextFade : public MiscFade {
  public:
    void Awake() override;
};

}  // namespace velkor
