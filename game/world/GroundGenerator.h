#pragma once
// Keeps a floor of ground strips laid ahead of the camera for the whole run.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

class GroundGenerator : public engine::Component {
  public:
    float groundCheckFrames = 0;
    // Scene-authored. Without theGround the width is read off the pool's template.
    engine::Ref<engine::GameObject> theGround;
    engine::Ref<engine::GameObject> groundGenerationPoint;
    engine::Ref<ObjectPooler> theObjectPooler;
    float groundWidth = 0;

    void Start() override;
    void Update() override;
};

}  // namespace velkor
