#pragma once
// How capable the device is, for choosing quality defaults: an average performance score and the
// processor's frequency. On desktop there is no benchmark database to ask, so the score is a fixed
// average (kDesktopAverageScore, a mid-range phone's) and the frequency is read from the system:
// the highest maximum frequency of any core (cpufreq), else the "cpu MHz" of /proc/cpuinfo, else 0.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class DeviceRating : public Component {
  public:
    static constexpr float kDesktopAverageScore = 2.5f;

    // Filled when the component is made; a scene or a test may set them afterwards.
    float averageScore = kDesktopAverageScore;
    float processorFrequencyMHz = 0;
    bool iPhonePlatform = false;

    DeviceRating();

    // The system's processor frequency in MHz, 0 when it cannot be read.
    static float ReadProcessorFrequencyMHz();
    // The largest "cpu MHz" value in a /proc/cpuinfo text, 0 when there is none.
    static float ParseCpuInfoMHz(std::string_view cpuinfo);
};

}  // namespace engine
