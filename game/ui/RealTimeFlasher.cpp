/*
 * Enabling takes the graphic, then starts an endless routine that adds up unscaled frame time
 * until the interval is reached, calls the derived class's Flash and begins again.
 */
#include "game/ui/RealTimeFlasher.h"

#include "engine/core/Time.h"
#include "game/ui/DeadMenuGate.h"

namespace velkor {

void RealTimeFlasher::OnEnable() {
    TakeGraphic();
    // The dead menu is checked only here, so a flasher enabled before the menu shows stays still.
    if (!activateOnDeadMenu || RunDeadMenuOn()) InvokeRealTime(FlashInterval());
}

void RealTimeFlasher::OnDisable() {
    StopAllCoroutines();
}

void RealTimeFlasher::InvokeRealTime(float repeatRate) {
    StartCoroutine(InvokeRealTimeHelper(repeatRate));
}

engine::Routine RealTimeFlasher::InvokeRealTimeHelper(float repeatRate) {
    for (;;) {
        if (!(repeatRate > 0)) {
            // Without a wait the loop would never leave the frame.
            co_await engine::NextFrame{};
        } else {
            float elapsed = 0;
            while (elapsed < repeatRate) {
                elapsed += engine::Time::unscaledDeltaTime();
                co_await engine::NextFrame{};
            }
        }
        Flash();
    }
}

}  // namespace velkor
