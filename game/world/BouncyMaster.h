#pragma once
// Bouncy tiles pulse together: this object's animator plays the tile animation, and its phase
// is published on the record for each new tile to start from.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace velkor {

class BouncyMaster : public engine::Component {
  public:
    engine::Ref<engine::Animator> myAnimator;

    void Start() override;
    void Update() override;
};

}  // namespace velkor
