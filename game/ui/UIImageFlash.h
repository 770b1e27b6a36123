#pragma once
// Blinks the image of its object on real time: shown, hidden, shown...
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/RealTimeFlasher.h"

namespace velkor {

struct UIImageFlashTuning {
    float flashInterval = 0.5f;  // real seconds, above 0
};

class UIImageFlash : public RealTimeFlasher {
  public:
    UIImageFlashTuning tuning;
    bool flashingOn = false;

    void Flash() override;

  protected:
    float FlashInterval() const override { return tuning.flashInterval; }
    void TakeGraphic() override { myImage_ = GetComponent<engine::Image>(); }

  private:
    engine::Ref<engine::Image> myImage_;
};

}  // namespace velkor
