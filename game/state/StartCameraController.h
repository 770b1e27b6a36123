#pragma once
// The first scene's camera: fades the scene in from a texture under a faint static.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/Framebuffer.h"

namespace velkor {

class StartCameraController : public engine::Component {
  public:
    engine::TexturePtr fadeTexture;  // scene value
    float fadeSpeed = 1;             // scene value: opacity per second
    int drawDepth = -1000;

    void Awake() override;
    void Start() override;
    void OnGUI() override;

    float alphaNow() const { return alpha; }

  private:
    float alpha = 1;
    float fadeDir = -1;
    engine::Ref<engine::CameraEffects> effects_;  // the retro-television filter
};

}  // namespace velkor
