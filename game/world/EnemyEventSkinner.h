#pragma once
// Dresses an enemy for the "halloween" event: its animator takes the controller named after its
// own with "_halloween" (from "Art/Animations/"). An enemy without one keeps its own look.
#include "engine/core/Component.h"

namespace velkor {

class EnemyEventSkinner : public engine::Component {
  public:
    void Start() override;
};

}  // namespace velkor
