#pragma once
// The intro's camera: fades the comic in from a texture.
#include "engine/core/Component.h"
#include "engine/render/Framebuffer.h"

namespace velkor {

class IntroCameraController : public engine::Component {
  public:
    bool fadeIn = true;
    float alphaIn = 1;
    float fadeDirIn = -1;
    int drawDepth = -1000;
    float fadeSpeedIn = 1;  // scene value: opacity per second
    engine::TexturePtr fadeTexture;

    void OnGUI() override;
};

}  // namespace velkor
