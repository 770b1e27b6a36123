#pragma once
// Whoever takes the start-up cloud copy from the cloud save (the start-up loader).
// A component, so the handler can hold it by Ref and notice when it is gone.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"

namespace velkor {

class CloudDataReceiver : public engine::Component {
  public:
    // Called once per launch: the cloud copy's bytes, or nullopt when there is none to use
    // (no copy, no sign-in, a failed read or the time-out).
    virtual void ReceiveCloudData(std::optional<std::vector<uint8_t>> data) = 0;
};

}  // namespace velkor
