/*
 * Owns the OpenAL device, context, sources, one-shot voices, filters and clip buffers, and hands
 * them out as ids where 0 means none. The constructor picks a real or a loopback device; both end
 * in UseDevice, and without a context the calls that hand out ids return 0. EndOfFrame drives the
 * loopback mix and now and then drops buffers whose clips are gone. Sources belong to one
 * AudioSource each, while voices form a shared pool that OneShotVoice reuses. pausedByListener_
 * lists the sources that the global pause is holding.
 */
#include "engine/audio/AudioSystem.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// More one-shots than this at once are not heard apart anyway.
constexpr size_t kMaxVoices = 32;
// Loopback frames may be long after a hitch; mix in bounded pieces.
constexpr int kMixChunk = 4096;

// Shared by the whole process, so making a second AudioSystem does not repeat the warning.
std::atomic<bool> warnedNoDevice{false};

ALCdevice* Dev(void* d) {
    return static_cast<ALCdevice*>(d);
}
ALCcontext* Ctx(void* c) {
    return static_cast<ALCcontext*>(c);
}

}  // namespace

AudioSystem::AudioSystem() {
    if (Application::isHeadless()) {
        if (!OpenLoopback()) Log::Error("Audio: the loopback device could not be opened");
        return;
    }
    if (OpenDevice()) return;
    if (!warnedNoDevice.exchange(true))
        Log::Warning("Audio: no sound device could be opened; playing in silence");
    if (!OpenLoopback()) Log::Error("Audio: the loopback device could not be opened");
}

bool AudioSystem::OpenLoopback() {
    ALCdevice* dev = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!dev) return false;
    // The context below is asked for float stereo at this rate, and MixInto relies on it: two
    // floats for each frame.
    if (!alcIsRenderFormatSupportedSOFT(dev, kSampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(dev);
        return false;
    }
    // No limiter or HRTF: tests measure levels, so the mix must stay linear.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            kSampleRate,
                            ALC_HRTF_SOFT,
                            ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT,
                            ALC_FALSE,
                            ALC_MONO_SOURCES,
                            256,
                            ALC_STEREO_SOURCES,
                            64,
                            0};
    return UseDevice(dev, attrs, true);
}

bool AudioSystem::OpenDevice() {
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) return false;
    const ALCint attrs[] = {ALC_MONO_SOURCES, 256, ALC_STEREO_SOURCES, 64, 0};
    return UseDevice(dev, attrs, false);
}

// Makes a context on an opened device and sets the listener up; closes the device on failure.
bool AudioSystem::UseDevice(void* device, const int* attrs, bool loopback) {
    ALCdevice* dev = static_cast<ALCdevice*>(device);
    ALCcontext* ctx = alcCreateContext(dev, attrs);
    if (!ctx) {
        alcCloseDevice(dev);
        return false;
    }
    device_ = dev;
    context_ = ctx;
    loopback_ = loopback;
    // The al calls act on the current context, so this has to come before the distance model and
    // the listener gain are set.
    alcMakeContextCurrent(ctx);
    efx_ = alcIsExtensionPresent(dev, "ALC_EXT_EFX") == ALC_TRUE;
    // Turns distance attenuation off, leaving loudness to the source and listener gains.
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, listenerVolume_);
    return true;
}

AudioSystem::~AudioSystem() {
    if (!context_) return;
    // Another context may have been made current since, and the deletions must hit this one.
    // Sources go before buffers because OpenAL will not delete a buffer that a source still uses.
    // The context is released as current before it is destroyed, and the device closes last.
    alcMakeContextCurrent(Ctx(context_));
    for (auto& v : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (unsigned s : sources_) {
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        alDeleteSources(1, &s);
    }
    for (unsigned f : filters_) alDeleteFilters(1, &f);
    for (auto& [id, b] : buffers_) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Ctx(context_));
    alcCloseDevice(Dev(device_));
}

void AudioSystem::EndOfFrame() {
    if (!context_) return;
    if (loopback_) {
        // The fraction of a frame is carried over so that the audio does not drift from the clock.
        // At 144 updates a second each one is worth 306.25 frames: three mix 306 and the fourth
        // 307.
        pendingFrames_ +=
            static_cast<double>(Runtime::Current().time().unscaledDeltaTime) * kSampleRate;
        int frames = static_cast<int>(pendingFrames_);
        pendingFrames_ -= frames;
        // A hitch of one second is 44100 frames, mixed as ten pieces of 4096 and one of 3140.
        while (frames > 0) {
            int n = std::min(frames, kMixChunk);
            scratch_.resize(static_cast<size_t>(n) * 2);
            MixInto(scratch_.data(), n);
            if (capturing_) capture_.insert(capture_.end(), scratch_.begin(), scratch_.end());
            frames -= n;
        }
    }
    // At 60 updates a second this looks for dead buffers about every two seconds.
    if (++framesSincePurge_ >= 120) {
        framesSincePurge_ = 0;
        PurgeBuffers();
    }
}

void AudioSystem::MixInto(float* out, int frames) {
    alcRenderSamplesSOFT(Dev(device_), out, frames);
}

// Moves the sources on by the given number of frames, in addition to what EndOfFrame mixes, and
// the result does not enter the capture. Returns an empty vector on a real device or for a count
// of 0 or less.
std::vector<float> AudioSystem::Render(int frames) {
    std::vector<float> out;
    if (!context_ || !loopback_ || frames <= 0) return out;
    out.resize(static_cast<size_t>(frames) * 2);
    for (int done = 0; done < frames; done += kMixChunk)
        MixInto(out.data() + static_cast<size_t>(done) * 2, std::min(kMixChunk, frames - done));
    return out;
}

void AudioSystem::SetCapture(bool on) {
    capturing_ = on;
    if (!on) capture_.clear();
}

// Swapping empties the store without ending the capture, so the next call returns only what was
// mixed in between. While capturing, the store grows until it is taken.
std::vector<float> AudioSystem::TakeCapture() {
    std::vector<float> out;
    out.swap(capture_);
    return out;
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    if (context_) alListenerf(AL_GAIN, listenerVolume_);
}

void AudioSystem::SetListenerPaused(bool paused) {
    // With no change or no context there is nothing to hold or resume; only the flag is kept.
    if (paused == listenerPaused_ || !context_) {
        listenerPaused_ = paused;
        return;
    }
    listenerPaused_ = paused;
    if (paused) {
        auto hold = [this](unsigned s) {
            ALint state = 0;
            alGetSourcei(s, AL_SOURCE_STATE, &state);
            // A source that its own Pause had halted before is not listed here, so the end of the
            // global pause does not start it.
            if (state == AL_PLAYING) {
                alSourcePause(s);
                pausedByListener_.push_back(s);
            }
        };
        for (unsigned s : sources_) hold(s);
        for (auto& v : voices_) hold(v.source);
    } else {
        std::vector<unsigned> resume;
        resume.swap(pausedByListener_);
        for (unsigned s : resume) alSourcePlay(s);
    }
}

void AudioSystem::HoldForListenerPause(unsigned source) {
    if (!listenerPaused_) return;
    // Called straight after alSourcePlay. The source may already be listed, when it is restarted
    // during the same pause, so it is added only once.
    alSourcePause(source);
    if (!HeldByListenerPause(source)) pausedByListener_.push_back(source);
}

bool AudioSystem::HeldByListenerPause(unsigned source) const {
    return std::find(pausedByListener_.begin(), pausedByListener_.end(), source) !=
           pausedByListener_.end();
}

// One buffer per clip id, shared by all sources and voices that play the clip. Only a weak pointer
// to the clip is kept, so the cache does not keep it alive; PurgeBuffers relies on that.
unsigned AudioSystem::BufferFor(const AudioClipPtr& clip) {
    if (!context_ || !clip) return 0;
    auto it = buffers_.find(clip->id());
    if (it != buffers_.end()) return it->second.buffer;
    // 16-bit PCM is what every OpenAL build takes; the synthesiser's clips lose nothing audible.
    std::vector<int16_t> pcm(clip->data().size());
    for (size_t i = 0; i < pcm.size(); ++i) {
        // Without the clamp a sample beyond full scale would overflow 16 bits. 1.0 becomes 32767,
        // -1.0 becomes -32767 and 0.5 becomes 16384.
        float v = std::clamp(clip->data()[i], -1.0f, 1.0f);
        pcm[i] = static_cast<int16_t>(std::lrint(v * 32767.0f));
    }
    ALuint buffer = 0;
    // Clears any error left by earlier calls, so that the check below speaks only of this upload.
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: clip '" + clip->name() + "' could not be uploaded");
        if (buffer) alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_[clip->id()] = CachedBuffer{buffer, clip};
    return buffer;
}

void AudioSystem::PurgeBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            // Nothing can still play it: every source and voice holds its clip.
            alDeleteBuffers(1, &it->second.buffer);
            // erase returns the entry after the removed one, so the loop must not step again in
            // this branch.
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

unsigned AudioSystem::NewSource() {
    if (!context_) return 0;
    ALuint s = 0;
    alGetError();
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: out of sound sources");
        return 0;
    }
    // The game is flat: every source sits at the listener.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    sources_.push_back(s);
    return s;
}

void AudioSystem::FreeSource(unsigned source) {
    if (!context_ || source == 0) return;
    auto it = std::find(sources_.begin(), sources_.end(), source);
    if (it == sources_.end()) return;
    sources_.erase(it);
    // OpenAL may give the id of a deleted source to a new one, which must not inherit a place in
    // the pause list.
    pausedByListener_.erase(std::remove(pausedByListener_.begin(), pausedByListener_.end(), source),
                            pausedByListener_.end());
    ALuint s = source;
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    alDeleteSources(1, &s);
}

// Looks for a voice in three steps: one that has finished, then a new one while there are fewer
// than 32, then the one that started longest ago. A paused voice counts as busy. The result has no
// buffer yet, and PlayOneShot sets everything else before it starts. Returns 0 when OpenAL cannot
// make another source.
unsigned AudioSystem::OneShotVoice(AudioSource* owner, AudioClipPtr clip, float scale) {
    if (!context_) return 0;
    Voice* pick = nullptr;
    for (auto& v : voices_) {
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && state != AL_PAUSED) {
            pick = &v;
            break;
        }
    }
    if (!pick && voices_.size() < kMaxVoices) {
        ALuint s = 0;
        alGetError();
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        voices_.push_back(Voice{s});
        pick = &voices_.back();
    }
    if (!pick)
        pick = &*std::min_element(
            voices_.begin(), voices_.end(),
            [](const Voice& a, const Voice& b) { return a.started < b.started; });
    alSourceStop(pick->source);
    alSourcei(pick->source, AL_BUFFER, 0);
    // A stolen voice may be held by the global pause; its new one-shot enters the list again
    // through HoldForListenerPause.
    pausedByListener_.erase(
        std::remove(pausedByListener_.begin(), pausedByListener_.end(), pick->source),
        pausedByListener_.end());
    pick->owner = owner;
    pick->clip = std::move(clip);
    pick->scale = scale;
    // A running number instead of a time, so two voices cannot tie for the oldest.
    pick->started = ++voiceSeq_;
    return pick->source;
}

// A finished voice keeps its owner until it is reused or released, so the state is checked as
// well. The list is a copy, which later changes to the pool do not disturb.
std::vector<AudioSystem::VoiceRef> AudioSystem::VoicesOf(const AudioSource* owner) {
    std::vector<VoiceRef> out;
    for (auto& v : voices_) {
        if (v.owner != owner) continue;
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING || state == AL_PAUSED) out.push_back({v.source, v.scale});
    }
    return out;
}

// The voices stay in the pool as free ones. Clearing the owner leaves no pointer to an AudioSource
// that is about to go, and dropping the clip and buffer lets PurgeBuffers delete the buffer once
// nobody holds the clip.
void AudioSystem::ReleaseVoicesOf(const AudioSource* owner) {
    for (auto& v : voices_) {
        if (v.owner != owner) continue;
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alSourcei(v.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
        v.owner = nullptr;
        v.clip.reset();
    }
}

unsigned AudioSystem::NewFilter() {
    // Without the EFX extension this returns 0, which AudioSource takes as playing unfiltered.
    if (!context_ || !efx_) return 0;
    ALuint f = 0;
    alGetError();
    alGenFilters(1, &f);
    alFilteri(f, AL_FILTER_TYPE, AL_FILTER_HIGHPASS);
    if (alGetError() != AL_NO_ERROR) {
        if (f) alDeleteFilters(1, &f);
        return 0;
    }
    filters_.push_back(f);
    return f;
}

void AudioSystem::FreeFilter(unsigned filter) {
    auto it = std::find(filters_.begin(), filters_.end(), filter);
    if (it == filters_.end()) return;
    filters_.erase(it);
    ALuint f = filter;
    alDeleteFilters(1, &f);
}

}  // namespace engine
