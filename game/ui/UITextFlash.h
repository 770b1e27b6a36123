#pragma once
// Alternates the colour of its object's text between two colours on real time; the first flash
// gives the start colour.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/RealTimeFlasher.h"

namespace velkor {

struct UITextFlashTuning {
    float flashInterval = 0.5f;  // real seconds, above 0
    engine::Color startColor = engine::Color::white();
    engine::Color otherColor = engine::Color::white();
};

class UITextFlash : public RealTimeFlasher {
  public:
    UITextFlashTuning tuning;

    void Flash() override;

  protected:
    float FlashInterval() const override { return tuning.flashInterval; }
    void TakeGraphic() override { myText_ = GetComponent<engine::Text>(); }

  private:
    engine::Ref<engine::Text> myText_;
    bool currentlyStartColor_ = false;
};

}  // namespace velkor
