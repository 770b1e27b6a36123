#pragma once
// Chooses, once per installation, whether post-processing starts on: a stored choice wins;
// otherwise a capable device gets it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/DeviceRating.h"

namespace velkor {

class AutoSetQuality : public engine::Component {
  public:
    static constexpr const char* kPostProcessingKey = "PostProcessing";
    static constexpr float kDelay = 4;  // seconds after start: the device has settled

    engine::Ref<engine::DeviceRating> myDeviceRating;

    void Start() override;
    void SetQuality();

    // Whether a device with this rating gets post-processing by default.
    static bool Qualifies(const engine::DeviceRating& rating);
};

}  // namespace velkor
