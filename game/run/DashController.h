#pragma once
// A dash pickup laid on the course: the living hero that touches it dashes. It removes itself in
// the bonus level and on a lava floor, and when a kill box (layer 18) reaches it.
#include "engine/core/Component.h"

namespace velkor {

class DashController : public engine::Component {
  public:
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace velkor
