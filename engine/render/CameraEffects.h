#pragma once
// The image effects of a camera object: the drawing pass applies the settings of the
// highest-depth enabled screen camera that carries this component, after the GUI pass.
#include "engine/core/Component.h"
#include "engine/render/PostProcessing.h"

namespace engine {

class CameraEffects : public Component {
  public:
    PostProcessSettings settings;
};

}  // namespace engine
