/*
 * Start stores a missing setting as 1, then copies the setting into the record if there is one;
 * Play passes its cue straight to PlayHaptic.
 */
#include "game/state/VibrationManager.h"

#include "engine/platform/Settings.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void VibrationManager::Start() {
    using engine::Settings;
    if (!Settings::HasKey("Vibration")) Settings::SetInt("Vibration", 1);
    if (GlobalGameController* c = Record()) c->vibrationEnabled = Settings::GetInt("Vibration", 1);
}

void VibrationManager::Play(engine::HapticCue cue) {
    PlayHaptic(cue);
}

}  // namespace velkor
