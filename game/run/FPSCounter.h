#pragma once
// The HUD's frame-rate text. It smooths the real frame time, so the rate stays true while the
// game's time stands still, and reads "FPS:PAUSED" from the first frame of a pause. The HUD shows
// its object only when the stored setting "ShowFPS" is 1.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace velkor {

class FPSCounter : public engine::Component {
  public:
    static constexpr float kSmoothing = 0.1f;

    engine::Ref<engine::Text> fpsCounter;  // scene-authored

    void Awake() override;
    void Update() override;
    void OnGUI() override;

    float deltaTime() const { return deltaTime_; }
    // What the counter reads now.
    std::string Reading() const;

  private:
    float deltaTime_ = 0;  // smoothed real frame time, seconds; 0 until a frame was measured
    engine::Color authoredColor_ = engine::Color::white();
};

}  // namespace velkor
