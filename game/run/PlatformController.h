#pragma once
// A platform template's smoke and fire: each time a copy is laid during play it may burn at one
// of its spots, with the level generator's smokeFireVfxTreshold as the chance. The effects come
// from the record's smoke and fire pools. In the bonus level the platform leaves play.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/run/PropDice.h"

namespace velkor {

class PlatformController : public engine::Component {
  public:
    // Spots where smoke or fire may appear; scene-authored.
    std::vector<engine::Ref<engine::Transform>> vfxTransforms;
    PropDicePtr dice;  // the scene's props stream; one of its own when unset

    void OnEnable() override;
    void Update() override;

    // Smoke (vfxChooser 0) or fire (1) at spot transformChooser, unless the seasonal event is on.
    void SpawnSmokeFire();

    int transformChooser() const { return transformChooser_; }
    int vfxChooser() const { return vfxChooser_; }

  private:
    int transformChooser_ = 0;
    int vfxChooser_ = 0;
};

}  // namespace velkor
