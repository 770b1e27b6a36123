#pragma once
// Sampled sound: PCM in -1..1, mono or interleaved stereo. Clips are shared data, not scene
// objects; the sound system uploads each one to the device the first time a source plays it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    // Returns null (and logs) for an empty clip, a rate outside 1000..192000 Hz or a channel count
    // other than 1 or 2.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples,
                                                   int frequency, int channels = 1);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames (one per channel group).
    int samples() const { return static_cast<int>(data_.size()) / channels_; }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    const std::vector<float>& data() const { return data_; }
    // Unique for the process, so a cache never mistakes a new clip for a freed one.
    uint64_t id() const { return id_; }

    AudioClip(std::string name, std::vector<float> samples, int frequency, int channels);

  private:
    std::string name_;
    std::vector<float> data_;
    int frequency_;
    int channels_;
    uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
