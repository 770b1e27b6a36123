#pragma once
// A dash pickup laid on the course: the living hero that touches it dashes. It removes itself in
// the bonus level and on a lava floor, and when a kill box (layer 18) reaches it.
#include "engine/core/Component.h"

namespace velkor {

class PlayerController;

class DashController : public engine::Component {
  public:
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  protected:
    // The hero that dashes when `toucher`, on the hero's layer, touches the pickup; none leaves
    // the pickup where it is.
    virtual PlayerController* Dasher(const engine::GameObject& toucher) const;
};

}  // namespace velkor
