#pragma once
// On each platform template: when a copy is laid, may cover one of its levels with bouncy
// tiles, from a little before the level's beginning to a little past its end.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace velkor {

class BouncyGenerator : public engine::Component {
  public:
    static constexpr float kTileDrop = 0.65f;  // tiles sit this far below a level's markers

    std::vector<engine::Ref<engine::GameObject>> platformsBeginnings;  // scene-authored
    std::vector<engine::Ref<engine::GameObject>> platformEnds;
    // The level covered with tiles; the coin generator keeps off it even when this copy got no
    // tiles this time.
    int platformChooser = 0;
    float distanceBetweenBouncy = 0.25f;

    void OnEnable() override;
    void OnDisable() override;
    void SpawnBouncy(engine::Vector3 at);
    engine::Routine Bouncy();
};

}  // namespace velkor
