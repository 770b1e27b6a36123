#pragma once
// The scene's haptics: plays a cue only while the player has vibration on. The setting
// "Vibration" is read when the component starts; a missing one is stored as on.
#include "engine/core/Component.h"

namespace engine {
enum class HapticCue;
}  // namespace engine

namespace velkor {

class VibrationManager : public engine::Component {
  public:
    void Start() override;
    // Nothing while vibration is off or not supported.
    void Play(engine::HapticCue cue);
};

}  // namespace velkor
