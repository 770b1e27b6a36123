#include "game/audio/GlobalSoundController.h"

#include "engine/core/GameObject.h"

namespace velkor {

engine::Ref<GlobalSoundController> GlobalSoundController::sound;

void GlobalSoundController::Awake() {
    if (sound && sound.get() != this) {
        // A later scene brought its own copy; the first one keeps the flags.
        engine::Destroy(this);
        return;
    }
    sound = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void GlobalSoundController::ResetGame() {
    const bool wind = windLoopShouldPlay;
    dogAlertShouldPlay = slidingWiresShouldPlay = bikeyMikeShouldPlay = stepShouldPlay = false;
    hoverboardShouldPlay = prismFlyingShouldPlay = prismChargingShouldPlay = false;
    dogRunningShouldPlay = lavaLoopShouldPlay = rainLoopShouldPlay = kittCarShouldPlay = false;
    windLoopShouldPlay = wind;
}

}  // namespace velkor
