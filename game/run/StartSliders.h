#pragma once
// The start menu sliding up and away when the run begins, and the HUD parts sliding up into
// place. Both start slowly and speed up (on game time), each frame closing a share of what is
// left of the way; the menu hides once past its line, a HUD part snaps to its place once past
// its own.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace velkor {

// The scene's slide values: both sliders' top speed and gain, and how the HUD parts are laid
// out for theirs (authored this far below their place, snapping once within the last units).
struct StartSlidesTuning {
    float speed = 4;
    float acceleration = 1;
    float riseBy = 40;     // canvas units
    float snapWithin = 4;  // canvas units
};

class StartMenuController : public engine::Component {
  public:
    static constexpr engine::Vector3 kEndPosition{0, 340, 0};       // local canvas units
    static constexpr engine::Vector3 kDisappearPosition{0, 320, 0};  // hidden once past this y

    float speed = 4;         // top speed, share of the way per second
    float acceleration = 1;  // gain per second

    // Starts the slide; the menu lets touches through from now on.
    void HideStartMenu();
    void Update() override;

    bool lerpObject() const { return lerpObject_; }
    float currentSpeed() const { return currentSpeed_; }

  private:
    bool lerpObject_ = false;
    float currentSpeed_ = 0;
};

class StartUIController : public engine::Component {
  public:
    engine::Vector3 endPosition{};  // the anchored position it ends at; scene-authored
    engine::Vector3 setPosition{};  // past this y it snaps there; scene-authored (below endPosition)
    bool lerpObject = false;
    float speed = 4;
    float acceleration = 1;

    void StartMovingUI();
    void Update() override;

    float currentSpeed() const { return currentSpeed_; }

  private:
    float currentSpeed_ = 0;
};

}  // namespace velkor
