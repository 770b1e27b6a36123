#pragma once
// On the bouncy tile: joins the shared pulse in phase when it is laid.
#include "engine/core/Component.h"

namespace velkor {

class BouncySlave : public engine::Component {
  public:
    static constexpr const char* kState = "Platform_Bouncy";
    static constexpr const char* kThickState = "Platform_Bouncy_Thick";  // the vaporwave world

    void OnEnable() override;
};

}  // namespace velkor
