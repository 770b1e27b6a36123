#pragma once
// Shows the friend button while a friend is ready, the friends scheme is the button and the run
// is in play. Stands in for the meet card and the friend-power hide, which will show and hide it
// through the run screens; the button layouts themselves are the run screens' already.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace velkor {

class RunControlsVisibility : public engine::Component {
  public:
    engine::Ref<engine::GameObject> friendsButtonControls;
    void Update() override;
};

}  // namespace velkor
