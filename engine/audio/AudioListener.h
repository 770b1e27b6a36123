#pragma once
// The ears of the scene. The master volume and the pause switch are global, as the game uses
// them; the component itself only marks the camera that hears.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
  public:
    // Master volume 0..1 over every source.
    static float volume();
    static void SetVolume(float volume);
    // Pausing holds every playing source where it is; unpausing resumes exactly those.
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
