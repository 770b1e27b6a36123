#pragma once
// A row of copies of one sprite that scrolls at a share of the camera's speed and wraps, so a
// short skyline fills any run.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace velkor {

class Parallax : public engine::Component {
  public:
    float factor = 0.5f;  // 0 sticks to the world, 1 to the camera
    float width = 10;
    float y = 0;
    engine::Ref<engine::Transform> camera;
    std::vector<engine::Ref<engine::Transform>> copies;

    void LateUpdate() override;
};

}  // namespace velkor
