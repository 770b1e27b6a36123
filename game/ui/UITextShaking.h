#pragma once
// A counter's shake and colour flash when something is added to it: the text jitters around its
// place for `shakeTime` and shows `blinkingColor` for `blinkTime`, both on game time (a pause holds
// them). A newer shake is not cut short by an older one's end; the colour is not so guarded, so an
// older shake's end restores the colour during a newer one. The bonus level ends a shake at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/UIJitter.h"

namespace velkor {

struct UITextShakingTuning {
    float magnitude = 2;     // canvas units
    float shakeTime = 0.3f;  // game seconds
    float blinkTime = 0.3f;  // game seconds
    engine::Color blinkingColor = engine::Color::white();
    // The colour a blink returns to.
    engine::Color defaultColor{49 / 255.0f, 1, 196 / 255.0f, 1};
};

class UITextShaking : public engine::Component {
  public:
    UITextShakingTuning tuning;

    void Start() override;
    void Update() override;

    void ShakeText();
    void StopShakeText();
    void StopTextBlinking();
    void StopShakeTextNow();

    bool shaking() const { return shouldShake_; }

  private:
    void SetColor(engine::Color c);

    bool shouldShake_ = false;
    int startShakeCounter_ = 0;
    int stopShakeCounter_ = 0;
    engine::Vector3 startPos_{};
    engine::Ref<engine::Text> textObj_;
    UIJitter jitter_;
};

}  // namespace velkor
