#pragma once
// The HUD bar that shows a powerup's time left in the kind's colour: full width (x scale 600) at
// the pickup, shrinking to nothing as the time runs out. Hidden while the game runs it empties;
// hidden during a pause it keeps its state.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace velkor {

class PowerupLengthBar : public engine::Component {
  public:
    static constexpr float kDefaultXScale = 600;
    float currentXScale = 0;
    float fullTime = 5, currentTime = 5;
    bool powerupActive = false;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void ActivatePowerup(float length, int kind);
    // The bar's colour for a powerup kind (0 freeze, 1 dog shield, 2 magnet, 3 triple bullets).
    static bool KindColor(int kind, engine::Color& out);

  private:
    void SetXScale(float x);
    engine::Ref<engine::Image> image_;
};

}  // namespace velkor
