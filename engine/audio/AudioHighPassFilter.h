#pragma once
// Cuts the low end of the AudioSource on the same object (EFX high-pass).
// OpenAL's high-pass is a shelf at a fixed corner (250 Hz); the cut-off frequency sets how deep
// it cuts there, as a first-order high-pass at that cut-off would: 5000 Hz takes a low tone
// down by about 26 dB, 10 Hz leaves it alone.
#include "engine/core/Component.h"

namespace engine {

class AudioHighPassFilter : public Component {
  public:
    float cutoffFrequency() const { return cutoff_; }
    void SetCutoffFrequency(float hz);  // 10..22000
    // The shelf gain below the corner that the cut-off gives.
    float lowGain() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Notify();
    float cutoff_ = 5000;
};

}  // namespace engine
