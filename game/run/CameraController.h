#pragma once
// The run camera: follows the hero with a fixed offset and smoothing, keeps above a floor,
// shakes when the player allows it, fades the scene in, sets the frame-rate target of each
// screen state and asks the post-processing looks for each state.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Framebuffer.h"

namespace velkor {

enum class CameraShake;

class CameraPPController;

// The run camera's tuning, authored with the scene and assigned whole by its builder.
struct CameraControllerTuning {
    float dampTime = 0.15f;
    float fadeSpeed = 1;  // of the fade-in, per real second
};

class CameraController : public engine::Component {
  public:
    static constexpr float kFloorY = -0.75f;
    static constexpr float kLowCameraY = -0.2f;
    static constexpr float kCameraZ = -5.0f;

    // Authored with the scene.
    engine::Ref<engine::GameObject> target;
    CameraControllerTuning tuning;
    float dampTime = 0.15f;  // the follow's damping now: the death sequence slows it
    engine::Ref<engine::GameObject> heightTresholdObject;
    engine::Ref<CameraPPController> cameraPP;  // the run's looks
    engine::TexturePtr fadeTextureLoading;
    int drawDepth = -1000;

    float shake_intensity = 0;
    float shake_decay = 0;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnGUI() override;

    void DefaultFrameRate();
    void HalfFrameRate();
    void ThirdFrameRate();
    void LowerFrameRate();
    void MenuActive();
    void MenuInactive();
    void StartPause();
    void EndPause();
    void StartEndBonus();
    void PPVHSDefault();
    void PlayerDead();
    void DeadMenuStart();
    void DeadMenuNext();

    void ShakeCameraSmall();
    void ShakeCameraStandard();
    void ShakeCameraMedium();
    void ShakeCameraBig();
    void ShakeCameraBouncy();
    // The shake an explosion asks for.
    void ShakeFor(CameraShake kind);

    engine::Vector3 ReturnPlayerPosInScreenPoint() const;
    engine::Vector3 ReturnDogPosInScreenPoint() const;
    engine::Vector3 ReturnMiddleCameraPointInWorld() const;

    engine::Routine InvokeRealtimePauseContinue();
    engine::Routine InvokeRealtimeCancelPauseContinue();
    engine::Routine InvokeRealtimeVHSMenu();
    engine::Routine InvokeRealtimeVHSMenuNoStatic();
    engine::Routine InvokeRealtimeLowerFramerate();

    bool fadeIn() const { return fadeIn_; }
    float fadeAlpha() const { return alpha_; }
    CameraPPController* looks() const { return cameraPP.get(); }

  protected:
    // Where another scene's camera differs from the run's: the aim of a low hero, the shake
    // during a pause and the hero whose screen point is asked for.
    virtual float LowTargetY() const { return kLowCameraY; }
    virtual bool ShakesWhilePaused() const { return false; }
    virtual engine::Transform* Hero() const;
    engine::Ref<engine::Camera> currentCamera_;

  private:
    void Shake(float intensity, float decay);

    engine::Vector3 lastPlayerPosition_{};
    engine::Vector3 heightTreshold_{};
    engine::Vector3 velocity_{};
    bool fadeIn_ = false;
    float alpha_ = 1;
    float fadeDir_ = -1;
    engine::Vector3 middleCameraPoint_{0.5f, 0.5f, 0};
};

}  // namespace velkor
