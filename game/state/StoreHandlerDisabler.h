#pragma once
// Removes an object meant for the other mobile platform's store once the platform is known.
#include "engine/core/Component.h"

namespace velkor {

class StoreHandlerDisabler : public engine::Component {
  public:
    bool iOS = false;      // scene value: the object belongs to the "ios" platform
    bool android = false;  // scene value: the object belongs to the "android" platform

    void Start() override;
    engine::Routine WaitForPlatform();
};

}  // namespace velkor
