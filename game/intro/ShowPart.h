#pragma once
// What the logo show's parts share: the first scene's clock. None keeps a clock of its own, so
// the show and the hand-over to the intro stay in step.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/state/StartSceneManager.h"

namespace velkor {

class ShowPart : public engine::Component {
  public:
    engine::Ref<StartSceneManager> manager;  // found at the start step when the builder left it

  protected:
    // Takes the clock; a part without one logs and switches itself off. False then.
    bool FindClock(const char* part);
    float clock() const { return manager ? manager->timeSinceStart : 0; }
    // One step of a fade parameter over `fadeTime`; a fade time of 0 or less ends it at once.
    static float Grow(float lerp, float fadeTime, float dt);
};

}  // namespace velkor
