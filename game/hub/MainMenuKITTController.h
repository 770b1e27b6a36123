#pragma once
// The car that drives across the main menu at random intervals.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace velkor {

struct MainMenuKITTTuning {
    // Anchored positions where a drive starts and where the car rests.
    engine::Vector3 startPosition{-420, -148, 0};
    engine::Vector3 endPosition{420, -148, 0};
    // Past this x the car snaps to endPosition and stops.
    engine::Vector3 setPosition{400, -148, 0};
    float minTimeToWait = 6;  // s, the random pause between drives (bounds included)
    float maxTimeToWait = 14;
    float timeForDrive = 3;  // s
};

class MainMenuKITTController : public engine::Component {
  public:
    MainMenuKITTTuning tuning;
    float currentTime = 0;  // s into the current drive
    bool lerpObject = false;

    void Start() override;
    void Update() override;
    void StartMovingKITT();
    engine::Routine KITTDriveBy();

  private:
    engine::RectTransform* rect_ = nullptr;
};

}  // namespace velkor
