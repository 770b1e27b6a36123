#pragma once
// The run camera's post-processing looks: each preset sets bloom and the retro-television filter
// of the camera's effects to fixed values; a value a preset does not name stays as the last one
// left it. currentLook names the preset asked for last.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffects.h"

namespace velkor {

class CameraPPController : public engine::Component {
  public:
    void Start() override;

    // Playing: bloom only where the device and settings want post-processing, no filter.
    virtual void VHSDefault();
    // Menus: glow, light static, the composite smear and scanlines.
    virtual void VHSMenu();
    // A moment of heavy static while the screen changes.
    virtual void VHSSwitch();
    // From the hero's death: a washed-out picture; the bloom stays as it was.
    virtual void VHSDead();
    // The dead menu's stages: the menu look without static.
    virtual void VHSMenuNoStatic();

    std::string currentLook;

  private:
    engine::PostProcessSettings* Settings();

    engine::Ref<engine::Camera> currentCamera;
    engine::Ref<engine::CameraEffects> effects_;  // bloom and the filter, one component here
};

}  // namespace velkor
