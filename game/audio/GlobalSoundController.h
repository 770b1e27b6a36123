#pragma once
// The sound service: one persistent component on the first scene's record object. For now it
// keeps the looping-sound flags the run sets (a loop plays while its flag is set), so a pause can
// tell which loops to stop and which to bring back.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace velkor {

class GlobalSoundController : public engine::Component {
  public:
    // The one instance; empty until the first one wakes.
    static engine::Ref<GlobalSoundController> sound;

    // The twelve looping-sound flags, in their declared order.
    bool dogAlertShouldPlay = false;
    bool slidingWiresShouldPlay = false;
    bool bikeyMikeShouldPlay = false;
    bool stepShouldPlay = false;
    bool hoverboardShouldPlay = false;
    bool prismFlyingShouldPlay = false;
    bool prismChargingShouldPlay = false;
    bool dogRunningShouldPlay = false;
    bool lavaLoopShouldPlay = false;
    bool rainLoopShouldPlay = false;
    bool windLoopShouldPlay = false;
    bool kittCarShouldPlay = false;

    void Awake() override;
    // At run and tutorial start: every flag but the wind's is cleared (the wind carries over).
    void ResetGame();
};

// The sound service's flag, or false without the service.
inline bool LoopFlag(bool GlobalSoundController::*flag) {
    GlobalSoundController* s = GlobalSoundController::sound.get();
    return s && s->*flag;
}
// Sets one of the service's flags; nothing without the service.
inline void SetLoopFlag(bool GlobalSoundController::*flag, bool on) {
    if (GlobalSoundController* s = GlobalSoundController::sound.get()) s->*flag = on;
}

}  // namespace velkor
