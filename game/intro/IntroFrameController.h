#pragma once
// One panel ("frame") of the intro comic: flies to its place on the page when it is shown,
// zooming in as it arrives (with a whoosh), holding, then zooming back out. The last frames end
// in a zoom into the screen that fades to the background; the shock frame shakes before that.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace velkor {

class IntroFrameController : public engine::Component {
  public:
    static constexpr float kZoomDistance = 100;  // units before arrival the zoom starts

    float speed = 400;
    float acceleration = 30;
    float zoomScale = 1.5f;
    float zoomInSpeed = 0.4f;
    float zoomOutSpeed = 0.15f;
    float zoomDuration = 1.9f;
    engine::Vector3 targetPosition;  // the frame's place on the page (local position)
    engine::Ref<engine::AudioSource> whooshIn;

    void OnEnable() override;
    void StartMovement();

    virtual float MaxDifferenceBetweenVectors(engine::Vector3 a, engine::Vector3 b) const;
    virtual void ZoomIn();
    virtual void ZoomOut();

  protected:
    engine::Routine FlyIn();
    engine::Routine ZoomInRoutine();
    engine::Routine ZoomOutRoutine();

  private:
    engine::RoutineHandle flyIn_;
};

class IntroSceneLastFrameController : public IntroFrameController {
  public:
    float finalZoomSpeed = 0.5f;
    float finalZoomAcceleration = 0.025f;
    float fadeSpeed = 0.1f;
    engine::Color fadeColor;
    bool veryLastFrame = false;
    engine::Ref<engine::AudioSource> whooshOut, zudizEndVoice, viruvEndVoice;

    void ZoomOut() override;
    void PlayEndVoices();
    void ZudizEndVoice();
    void ViruvEndVoice();

    // The final zoom's colour parameter, 0..1.
    float fadeParameter() const { return fadeT_; }

  private:
    engine::Routine FinalZoom();
    engine::Ref<engine::Image> mImage;
    float fadeT_ = 0;
};

class IntroShockFrameController : public IntroSceneLastFrameController {
  public:
    static constexpr float kShockHold = 3;  // seconds the shock frame holds its zoom

    bool shake = false;
    float shake_intensity = 5;
    float shake_decay = 0.005f;
    float timeUntilShake = 1.75f;
    engine::Ref<engine::AudioSource> electrocute;

    void Update() override;
    void ZoomIn() override;
    void ZoomOut() override;
    void Shake();
    void StopShake();
};

}  // namespace velkor
