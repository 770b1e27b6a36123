#pragma once
// The animation subsystem (order 200): advances every active, enabled Animator once a frame in
// its Animate() step, in the order they were enabled. Joining and leaving cost O(1), so pools
// that switch thousands of animated copies on and off never search the list.
#include <cstddef>

#include "engine/anim/Animator.h"
#include "engine/core/SlotList.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AnimationSystem : public Subsystem {
  public:
    int order() const override { return 200; }
    void Animate() override;

    void Add(Animator* a);
    void Remove(Animator* a);
    size_t count() const { return animators_.size(); }

  private:
    SlotList<Animator, &Animator::slot_> animators_;
    bool walking_ = false;
};

}  // namespace engine
