#pragma once
// The pixel icon that flies from the hero to the money counter along a curve and, when it goes,
// credits its money and score to the shown counts (so an icon cut short still pays).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace velkor {

class PixelFlyingVFXController : public engine::Component {
  public:
    // Scene-authored per template.
    int scoreToGive = 0;
    int moneyToGive = 1;

    // Canvas units; start corrections by screen shape (wide, 16:10, 4:3).
    engine::Vector3 posCorrectionVector{0, 20, 0};
    engine::Vector3 posCorrectionVector1610{0, -35, 0};
    engine::Vector3 posCorrectionVector43{0, -70, 0};
    engine::Vector3 defaultPosition{0, 0, 0};
    engine::Vector3 startPosition{}, endPosition{95, 281, 0};
    engine::Vector3 p0{}, p1{}, p2{}, p3{};
    float normalizedAnimTime = 0;
    int frameCounter = 0;
    bool spriteEnabled = false;
    bool scaleChecked = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // The curve's point at t (0..1), from the control points last stored.
    engine::Vector3 CurvePoint(float t);

  private:
    void Park();
    void ShowSprite(bool on);

    engine::Ref<engine::RectTransform> myRectTransform_;
    engine::Ref<engine::Graphic> mySpriteRenderer_;
};

}  // namespace velkor
