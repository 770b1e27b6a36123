#pragma once
// One of the hero's laser floppies in flight (single or triple). Tagged "bullet", which is what
// enemies read to die; it flies through platforms and enemies alike and goes back to its pool at
// a kill box, past the friendly-laser destruction point ahead of the camera, or in the bonus
// level.
#include "engine/core/Component.h"

namespace velkor {

class LaserFloppyController : public engine::Component {
  public:
    // A floppy that somehow never meets the destruction point still returns to its pool.
    float maxLifetime = 4;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    int frames_ = 0;
    float age_ = 0;
};

}  // namespace velkor
