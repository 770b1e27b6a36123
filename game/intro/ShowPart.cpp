/*
 * Gives the show's parts their common clock source and fade step.
 */
#include "game/intro/ShowPart.h"

#include <algorithm>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace velkor {

bool ShowPart::FindClock(const char* part) {
    if (!manager) manager = engine::FindObjectOfType<StartSceneManager>();
    if (manager) return true;
    engine::Log::Warning(std::string(part) + " on '" + gameObject().name() +
                         "' found no StartSceneManager; it stays as authored");
    // Disabling the part keeps its Update from reading a clock that was not found.
    SetEnabled(false);
    return false;
}

float ShowPart::Grow(float lerp, float fadeTime, float dt) {
    if (lerp >= 1) return lerp;
    // A zero or negative time finishes the fade in one step and avoids the division.
    if (fadeTime <= 0) return 1;
    return std::min(1.0f, lerp + dt / fadeTime);
}

}  // namespace velkor
