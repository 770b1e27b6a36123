/*
 * Holds a cutoff and derives a gain for low frequencies from it; changing the cutoff, enabling or
 * disabling makes the object's audio sources refresh their filters.
 */
#include "engine/audio/AudioHighPassFilter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
constexpr float kShelfCorner = 250.0f;
}

void AudioHighPassFilter::SetCutoffFrequency(float hz) {
    cutoff_ = std::isfinite(hz) ? std::clamp(hz, 10.0f, 22000.0f) : 5000.0f;
    Notify();
}

float AudioHighPassFilter::lowGain() const {
    // A cutoff of 250 gives r = 1 and a gain of about 0.71; 5000 gives about 0.05.
    float r = kShelfCorner / cutoff_;
    return std::clamp(r / std::sqrt(1.0f + r * r), 0.0f, 1.0f);
}

void AudioHighPassFilter::OnEnable() {
    Notify();
}
void AudioHighPassFilter::OnDisable() {
    Notify();
}

void AudioHighPassFilter::Notify() {
    for (AudioSource* s : gameObject().GetComponents<AudioSource>()) s->RefreshFilter();
}

}  // namespace engine
