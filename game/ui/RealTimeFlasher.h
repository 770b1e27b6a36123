#pragma once
// What the image and text flashers share: when enabled they flash every interval of real time, so
// they keep blinking while the game is paused; a flasher meant for the dead menu stays still
// anywhere else. Disabling ends the blinking.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace velkor {

class RealTimeFlasher : public engine::Component {
  public:
    bool activateOnDeadMenu = false;

    void OnEnable() override;
    void OnDisable() override;
    // Starts flashing every `repeatRate` real seconds; the first flash comes one interval later.
    // A rate of 0 or less (or not a number) flashes once a frame.
    void InvokeRealTime(float repeatRate);
    // One step of the blink.
    virtual void Flash() = 0;

  protected:
    virtual float FlashInterval() const = 0;
    // Takes the graphic of the object, once it is enabled.
    virtual void TakeGraphic() = 0;

  private:
    engine::Routine InvokeRealTimeHelper(float repeatRate);
};

}  // namespace velkor
