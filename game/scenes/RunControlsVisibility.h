#pragma once
// Shows the on-screen button layout of the chosen control scheme: layouts 1 and 2 from the
// scene's start, layout 3 only while playing, none for touch gestures; the friend button while a
// friend is ready and the friends scheme is the button. Stands in for the run screens until they
// take this over.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace velkor {

class RunControlsVisibility : public engine::Component {
  public:
    engine::Ref<engine::GameObject> buttonControls1, buttonControls2, buttonControls3;
    engine::Ref<engine::GameObject> friendsButtonControls;
    void Update() override;
};

}  // namespace velkor
