#pragma once
// The hub's camera: a low frame rate, its own television settings, a short burst of static when
// a hub menu opens or closes, and the hub's fades in and out (drawn in the GUI pass, on game
// time).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/Framebuffer.h"

namespace velkor {

class AptCameraController : public engine::Component {
  public:
    static constexpr float kMenuSwitchLength = 0.3f;  // game seconds of static

    engine::TexturePtr fadeTexture;
    float fadeSpeedIn = 1;   // opacity per second
    float fadeSpeedOut = 1;  // opacity per second
    int drawDepth = -1000;
    bool fadeOut = false;
    float alphaOut = 0;  // the fade-out's opacity

    void Awake() override;
    void Start() override;
    void OnGUI() override;

    void DefaultFrameRate();
    void HalfFrameRate();
    void ThirdFrameRate();
    void LowerFrameRate();
    void MenuOn();
    void MenuOff();
    void FadeOut();
    void FadeOutDone();

    bool fadingIn() const { return fadeIn; }
    float fadeInAlpha() const { return alphaIn; }

  private:
    void SwitchEffect();
    void ProceedMenuOn();
    void ProceedMenuOff();
    void Settle(float sharpness);
    void DrawFade(float alpha);
    engine::RetroTVSettings* TV();

    bool fadeIn = false;
    float alphaIn = 1;
    float fadeDirIn = -1;
    float fadeDirOut = 1;
    engine::Ref<engine::CameraEffects> effects_;  // the retro-television filter lives here
};

}  // namespace velkor
