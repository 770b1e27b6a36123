#pragma once
// Keeps its object a set distance ahead of the camera at its own height: a point that rides
// along with the run without following the camera up and down.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace velkor {

class AheadOfCamera : public engine::Component {
  public:
    engine::Ref<engine::Transform> camera;
    float ahead = 0;

    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }

  private:
    void Follow() {
        if (!camera) return;
        engine::Vector3 p = transform().position();
        transform().SetPosition({camera->position().x + ahead, p.y, p.z});
    }
};

}  // namespace velkor
