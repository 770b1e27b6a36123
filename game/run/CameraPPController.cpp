/*
 * Switches the camera between fixed looks by writing bloom and television values into the settings
 * of one effects component. Each preset first notes its name, then fetches the settings through
 * Settings and gives up if there are none. The helpers above the class hold the values that
 * several presets share.
 */
#include "game/run/CameraPPController.h"

#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {

void MenuBloom(engine::BloomSettings& b) {
    b = {true, 0.2f, 0.15f, 1.0f, 4};
}

// The filter on with the television at `saturation` and no chromatic aberration: every preset
// but the default shares this.
void Television(engine::RetroTVSettings& tv, float saturation) {
    tv.enabled = true;
    tv.television = true;
    tv.saturation = saturation;
    tv.chromaticAberration = false;
}

// Switching the noise off leaves both magnitudes as they were, so the zeros that VHSMenuNoStatic
// passes are not stored.
void Static(engine::RetroTVSettings& tv, bool on, float magnitude, float dirt) {
    tv.staticNoise = on;
    if (!on) return;
    tv.staticMagnitude = magnitude;
    tv.dirtMagnitude = dirt;
}

}  // namespace

void CameraPPController::Start() {
    currentCamera = GetComponent<engine::Camera>();
    effects_ = GetComponent<engine::CameraEffects>();
    VHSDefault();
}

engine::PostProcessSettings* CameraPPController::Settings() {
    // A preset asked for before the first frame still finds the effects.
    if (!effects_) effects_ = GetComponent<engine::CameraEffects>();
    // Null means that the camera has no effects component. The presets then change currentLook and
    // nothing else.
    return effects_ ? &effects_->settings : nullptr;
}

void CameraPPController::VHSDefault() {
    currentLook = "VHSDefault";
    engine::PostProcessSettings* s = Settings();
    if (!s) return;
    GlobalGameController* c = Record();
    // Only the value 1 turns the bloom on; a missing record counts as off.
    if (c && c->postProcessingActive == 1) {
        s->bloom = {true, 0.25f, 0.15f, 2.0f, 2};
    } else {
        s->bloom.enabled = false;
    }
    // Only the switch is cleared. The other filter values stay, which does no harm because the
    // remaining presets set the shared ones again through Television.
    s->tv.enabled = false;
}

void CameraPPController::VHSMenu() {
    currentLook = "VHSMenu";
    engine::PostProcessSettings* s = Settings();
    if (!s) return;
    MenuBloom(s->bloom);
    Television(s->tv, 0.6f);
    Static(s->tv, true, 0.1f, 0.0f);
    s->tv.compositeSignal = true;
    s->tv.scanlines = true;
}

void CameraPPController::VHSSwitch() {
    currentLook = "VHSSwitch";
    engine::PostProcessSettings* s = Settings();
    if (!s) return;
    s->bloom.enabled = false;
    Television(s->tv, 0.6f);
    Static(s->tv, true, 2.0f, 1.0f);
    s->tv.compositeSignal = false;
    s->tv.scanlines = false;
}

void CameraPPController::VHSDead() {
    currentLook = "VHSDead";
    engine::PostProcessSettings* s = Settings();
    if (!s) return;
    Television(s->tv, 0.4f);
    Static(s->tv, true, 0.1f, 0.3f);
    s->tv.compositeSignal = false;
    s->tv.scanlines = false;
}

void CameraPPController::VHSMenuNoStatic() {
    currentLook = "VHSMenuNoStatic";
    engine::PostProcessSettings* s = Settings();
    if (!s) return;
    MenuBloom(s->bloom);
    Television(s->tv, 0.6f);
    Static(s->tv, false, 0, 0);
    s->tv.compositeSignal = true;
    s->tv.scanlines = true;
}

}  // namespace velkor
