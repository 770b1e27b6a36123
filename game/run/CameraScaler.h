#pragma once
// Fits the run camera to the screen's shape: narrow and very wide screens widen the view so the
// course ahead stays in sight; narrow ones also get letterbox bars.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/LetterboxCamera.h"
#include "engine/ui/CanvasScaler.h"

namespace velkor {

class CameraScaler : public engine::Component {
  public:
    // The run screens' scaler, whose match this sets.
    engine::Ref<engine::CanvasScaler> canvasScaler;
    static constexpr float kNarrowAspect = 1.65f;

    void Start() override;

    // The canvas scaler's match: 0 matches width, 1 height (also given to the scene's scaler).
    float canvasMatch = 1;
    bool letterbox() const { return letterbox_; }
    float initialSize() const { return initialSize_; }

  private:
    float initialSize_ = 0;
    float targetAspect_ = 2.1f;
    engine::Ref<engine::Camera> thisCamera_;
    bool letterbox_ = false;
};

}  // namespace velkor
