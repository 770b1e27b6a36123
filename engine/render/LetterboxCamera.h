#pragma once
// Keeps its camera's viewport at a fixed aspect ratio, centred with bars (the bars are the colour
// of barColor, drawn before the cameras). Turned off, the camera gets its whole target back.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;

class LetterboxCamera : public Component {
  public:
    float targetAspect = 16.0f / 9.0f;
    Color barColor = Color::black();
    bool letterbox = true;

    // Applies now (also done every frame before drawing while enabled).
    void Apply();
    void LateUpdate() override;
    void OnDisable() override;
};

}  // namespace engine
