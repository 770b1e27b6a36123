#pragma once
// The tutorial's camera: the run camera's follow, shakes and pause looks, plus the fade for
// leaving the scene and the short glitch that marks every page change and rewind.
#include "game/run/CameraController.h"

namespace velkor {

struct TutorialCameraTuning {
    CameraControllerTuning follow{.dampTime = 0.15f, .fadeSpeed = 1.5f};
    float fadeSpeedOut = 1.5f;  // opacity per game second of the leaving fade; above 0
    float alphaOut = 0;         // the leaving fade's start
};

class TutorialCameraController : public CameraController {
  public:
    static constexpr float kSwitchLength = 0.4f;  // real seconds at any running time scale

    bool fadeOut = false;
    float fadeSpeedOut = 1.5f;
    float alphaOut = 0;
    float fadeDirOut = 1;

    void OnGUI() override;

    void FadeOut();
    void FadeOutDone();
    // The switch look now, the default look 0.4 s of real time later.
    void SwitchScreen();
    void VHSDefault();

  protected:
    float LowTargetY() const override { return 0; }
    bool ShakesWhilePaused() const override { return true; }
    engine::Transform* Hero() const override;
};

}  // namespace velkor
