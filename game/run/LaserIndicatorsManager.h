#pragma once
// The HUD pips of the laser energy: one per shot the energy holds (30 each), three, or four with
// the four-floppies boost. Reads the tutorial hero in the tutorial.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace velkor {

class LaserIndicatorsManager : public engine::Component {
  public:
    engine::Ref<engine::Image> firstShotFull, secondShotFull, thirdShotFull, fourthShotFull;
    // A pip's picture when its shot is ready and when it is not.
    engine::SpritePtr fullSprite, emptySprite;
    // The tutorial hero's energy, given by the tutorial scene.
    std::function<float()> tutorialLaserEnergy;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    bool shown(int pip) const { return active_[pip]; }

  private:
    void Set(int pip, bool on);
    engine::Image* Pip(int pip) const;

    bool tutorial_ = false;
    float laserEnergy_ = 0;
    bool active_[4] = {true, true, true, true};
};

}  // namespace velkor
