/*
 * Create checks the format, trims the samples to whole frames and moves them into a constant,
 * shared clip with its own id.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Atomic, so clips made on different threads still get different ids. Counting starts at 1.
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency, int channels)
    : name_(std::move(name)),
      data_(std::move(samples)),
      frequency_(frequency),
      channels_(channels),
      id_(nextClipId++) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                                   int frequency, int channels) {
    if (channels != 1 && channels != 2) {
        Log::Error("Audio: clip '" + name + "' has " + std::to_string(channels) + " channels");
        return nullptr;
    }
    if (frequency < 1000 || frequency > 192000) {
        Log::Error("Audio: clip '" + name + "' has a sample rate of " + std::to_string(frequency));
        return nullptr;
    }
    // Fewer samples than channels means not even one whole frame.
    if (samples.size() < static_cast<size_t>(channels)) {
        Log::Error("Audio: clip '" + name + "' is empty");
        return nullptr;
    }
    // Drops an incomplete last frame: 7 stereo samples become 6, which is 3 frames. The channel
    // check above rules out a division by zero.
    samples.resize(samples.size() - samples.size() % channels);
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), frequency,
                                             channels);
}

}  // namespace engine
