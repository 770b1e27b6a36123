#pragma once
// Slides the apartment view and the main buttons; the menu music's volume and cut-off follow.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioHighPassFilter;
class AudioSource;
class RectTransform;
}  // namespace engine

namespace velkor {

class AptGUIManager;

struct MovingMenusTuning {
    // Targets the panel eases towards, and the y thresholds at which a slide ends.
    engine::Vector3 endPositionUp{0, 360, 0};
    engine::Vector3 endPositionDown{0, 0, 0};
    engine::Vector3 setPositionUp{0, 358, 0};
    engine::Vector3 setPositionDown{0, 2, 0};
    // This panel tells the hub GUI when a slide ends and drives the music.
    bool notifyGuiManagerAndSound = true;
    float speed = 4;             // top easing rate, per second
    float acceleration = 1;      // easing rate gained per second
    float hpFreqApt = 2000;      // Hz, the cut-off with the panel fully up
    float volumeDefault = 0.7f;  // music volume with the panel down
    float volumeApt = 0.3f;      // music volume with the panel up
};

class MainMenuMovingMenusController : public engine::Component {
  public:
    MovingMenusTuning tuning;
    bool lerpObjectUp = false;
    bool lerpObjectDown = false;
    float currentSpeed = 0;
    engine::Ref<engine::AudioSource> menuMusic;
    engine::Ref<engine::AudioHighPassFilter> menuMusicHpFilter;  // taken from menuMusic at start
    engine::Ref<AptGUIManager> theAptGUIManager;

    void Start() override;
    void Update() override;
    void StartMovingUp();
    void StartMovingDown();

    // The music's volume and cut-off with the panel at height y.
    float VolumeAt(float y) const;
    float CutoffAt(float y) const;

  private:
    // One eased step towards `end`, the music following.
    void Slide(engine::Vector3 end);
    void Finish(engine::Vector3 end);
    float Ratio(float y) const;
    engine::RectTransform* rect_ = nullptr;
};

}  // namespace velkor
