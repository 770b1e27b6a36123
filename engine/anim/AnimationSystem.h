#pragma once
// The animation subsystem (order 200): advances every active, enabled Animator once a frame in
// its Animate() step, in the order they were enabled.
#include <cstddef>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class Animator;

class AnimationSystem : public Subsystem {
  public:
    int order() const override { return 200; }
    void Animate() override;

    void Add(Animator* a);
    void Remove(Animator* a);
    size_t count() const { return animators_.size(); }

  private:
    std::vector<Animator*> animators_;
};

}  // namespace engine
