#pragma once
// The run screens' small effects: the counters' shakes, the death notice's jitter, the start
// menu's colour-cycling title and blinking hint, the dead menu's new-best blink, flickering
// buttons and prompt cursor, the now-playing label and the loading screen's tips. The dead menu
// stops time, so what moves there runs on real time.
#include "engine/core/Math.h"
#include "game/scenes/RunBuild.h"
#include "game/ui/OldschoolColorRotator.h"
#include "game/ui/UIImageFlash.h"
#include "game/ui/UITextFlash.h"
#include "game/ui/UITextShaking.h"
#include "game/ui/UITextShakingSimple.h"

namespace velkor {

struct RunUIEffectsTuning {
    // A counter returns to its own colour after the blink; these set the rest.
    UITextShakingTuning scoreShake{.magnitude = 2,
                                   .shakeTime = 0.25f,
                                   .blinkTime = 0.15f,
                                   .blinkingColor = engine::Color::FromHex(0xffd23f)};
    UITextShakingTuning moneyShake{.magnitude = 2,
                                   .shakeTime = 0.25f,
                                   .blinkTime = 0.15f,
                                   .blinkingColor = engine::Color::FromHex(0xfff4d6)};
    UITextShakingSimpleTuning deadTextShake{.magnitude = 1.5f};
    UITextFlashTuning startHintFlash{.flashInterval = 0.5f,
                                     .startColor = engine::Color::FromHex(0x4a4e69),
                                     .otherColor = engine::Color::FromHex(0x8d99ae)};
    UITextFlashTuning newBestFlash{.flashInterval = 0.25f,
                                   .startColor = engine::Color::FromHex(0xfff4d6),
                                   .otherColor = engine::Color::FromHex(0xe93d82)};
    UIImageFlashTuning restartCursorFlash{.flashInterval = 0.4f};
    // Slower than a palette cycle could go: the title stays readable.
    OldschoolColorRotatorTuning titleCycle{.RotateTimeDelay = 0.12f};
};

// Call after BuildRunScreens: it decorates what the screens builder made.
void BuildRunUIEffects(const RunBuild& build, const RunUIEffectsTuning& t);

}  // namespace velkor
