#pragma once
// The run camera's post-processing looks. The camera asks for a look by name; this class keeps
// the one asked for last, and the presets that give each look its filter settings are laid on
// top of it.
#include <string>

#include "engine/core/Component.h"

namespace velkor {

class CameraPPController : public engine::Component {
  public:
    virtual void VHSDefault() { currentLook = "VHSDefault"; }
    virtual void VHSSwitch() { currentLook = "VHSSwitch"; }
    virtual void VHSMenu() { currentLook = "VHSMenu"; }
    virtual void VHSMenuNoStatic() { currentLook = "VHSMenuNoStatic"; }
    virtual void VHSDead() { currentLook = "VHSDead"; }

    std::string currentLook;
};

}  // namespace velkor
