#pragma once
// The sound subsystem: one OpenAL Soft device and context for the runtime.
//
// Headless runs use the loopback device: nothing reaches a sound card, and each frame mixes
// exactly the frame's real time of audio so sources advance as they would when heard. Tests
// mix on demand with Render() and can capture what the frames mixed. Windowed runs open the
// default device; when none opens, one warning is logged and the loopback device stands in, so
// the game keeps its timing in silence.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AudioSource;

class AudioSystem : public Subsystem {
  public:
    static constexpr int kSampleRate = 44100;

    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    int order() const override { return 500; }
    void EndOfFrame() override;

    // False when not even the loopback device could be made; sources are then inert.
    bool available() const { return context_ != nullptr; }
    bool loopback() const { return loopback_; }

    // Loopback only: mixes `frames` stereo frames now and returns them interleaved (L, R).
    std::vector<float> Render(int frames);
    // Keeps what the per-frame mixing produces, for tests to measure.
    void SetCapture(bool on);
    std::vector<float> TakeCapture();

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    bool listenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused);

    // Used by AudioSource.
    unsigned BufferFor(const AudioClipPtr& clip);
    unsigned NewSource();
    void FreeSource(unsigned source);
    // A free voice for a one-shot of `owner`; steals the oldest one when all are busy.
    unsigned OneShotVoice(AudioSource* owner, AudioClipPtr clip, float scale);
    struct VoiceRef {
        unsigned source;
        float scale;  // the one-shot's own volume scale
    };
    // Voices still sounding for `owner`.
    std::vector<VoiceRef> VoicesOf(const AudioSource* owner);
    void ReleaseVoicesOf(const AudioSource* owner);
    unsigned NewFilter();
    void FreeFilter(unsigned filter);
    bool efx() const { return efx_; }
    // A source started while the listener is paused waits for the unpause.
    void HoldForListenerPause(unsigned source);
    bool HeldByListenerPause(unsigned source) const;

  private:
    struct Voice {
        unsigned source = 0;
        AudioSource* owner = nullptr;
        AudioClipPtr clip;
        float scale = 1;
        uint64_t started = 0;
    };
    struct CachedBuffer {
        unsigned buffer = 0;
        std::weak_ptr<const AudioClip> clip;
    };

    bool OpenLoopback();
    bool OpenDevice();
    bool UseDevice(void* device, const int* attrs, bool loopback);
    void MixInto(float* out, int frames);
    void PurgeBuffers();

    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    bool loopback_ = false;
    bool efx_ = false;
    float listenerVolume_ = 1;
    bool listenerPaused_ = false;
    std::vector<unsigned> pausedByListener_;
    double pendingFrames_ = 0;
    bool capturing_ = false;
    std::vector<float> capture_;
    std::vector<float> scratch_;
    std::unordered_map<uint64_t, CachedBuffer> buffers_;
    std::vector<unsigned> sources_;
    std::vector<unsigned> filters_;
    std::vector<Voice> voices_;
    uint64_t voiceSeq_ = 0;
    int framesSincePurge_ = 0;
};

}  // namespace engine
