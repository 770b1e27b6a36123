/*
 * Plays a clip on an OpenAL source that is made only when first needed. Volume, pitch, loop, mute
 * and clip live in members, so the setters work before the source exists; EnsureSource then copies
 * them over. One-shots play on voices borrowed from AudioSystem, and changes to gain, pitch and
 * filter are passed on to those still sounding. Every start is followed by HoldForListenerPause,
 * so that nothing sounds during a global pause. Release gives the source, voices and filter back
 * once.
 */
#include "engine/audio/AudioSource.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// AL_PITCH has to be above zero, so a pitch of 0 or less is raised to this instead of being
// refused by OpenAL.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8.0f;

// Source 0 means none was made yet and reads as AL_INITIAL, so callers need no test of their own.
ALint StateOf(unsigned s) {
    ALint state = AL_INITIAL;
    if (s) alGetSourcei(s, AL_SOURCE_STATE, &state);
    return state;
}
}  // namespace

AudioSource::~AudioSource() {
    Release();
}

AudioSystem* AudioSource::System() const {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    auto& sys = rt->Service<AudioSystem>();
    return sys.available() ? &sys : nullptr;
}

// Returns 0 when there is no audio system or OpenAL has no source left; the next call tries again.
// After Release no new source is made. source_ must be set before ApplyGain and RefreshFilter, as
// both return at once without it.
unsigned AudioSource::EnsureSource() {
    if (source_ || released_) return source_;
    AudioSystem* sys = System();
    if (!sys) return 0;
    source_ = sys->NewSource();
    if (!source_) return 0;
    alSourcef(source_, AL_PITCH, pitch_);
    alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    ApplyGain();
    RefreshFilter();
    if (clip_) alSourcei(source_, AL_BUFFER, static_cast<ALint>(sys->BufferFor(clip_)));
    return source_;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    // OpenAL refuses to change the buffer of a playing or paused source, so it is stopped and
    // emptied first.
    if (source_) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
    }
    clip_ = std::move(clip);
    // A start position set for the old clip means nothing in the new one.
    pendingTime_ = -1;
    if (source_ && clip_)
        if (AudioSystem* sys = System())
            alSourcei(source_, AL_BUFFER, static_cast<ALint>(sys->BufferFor(clip_)));
}

void AudioSource::SetVolume(float v) {
    volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
    ApplyGain();
}

void AudioSource::SetPitch(float p) {
    pitch_ = std::isfinite(p) ? std::clamp(p, kMinPitch, kMaxPitch) : 1.0f;
    if (!source_) return;
    alSourcef(source_, AL_PITCH, pitch_);
    if (AudioSystem* sys = System())
        for (auto v : sys->VoicesOf(this)) alSourcef(v.source, AL_PITCH, pitch_);
}

void AudioSource::SetLoop(bool on) {
    loop_ = on;
    if (source_) alSourcei(source_, AL_LOOPING, on ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetMute(bool on) {
    mute_ = on;
    ApplyGain();
}

// A source at volume 0.5 with a one-shot of scale 0.8 gives that voice a gain of 0.4. Muting sets
// the gain to 0 and leaves volume_ alone, so unmuting brings the old level back.
void AudioSource::ApplyGain() {
    if (!source_) return;
    float gain = mute_ ? 0.0f : volume_;
    alSourcef(source_, AL_GAIN, gain);
    // One-shots keep their own scale on top of the source's volume.
    if (AudioSystem* sys = System())
        for (auto v : sys->VoicesOf(this)) alSourcef(v.source, AL_GAIN, gain * v.scale);
}

float AudioSource::time() const {
    ALint state = StateOf(source_);
    // OpenAL has no useful offset for a stopped source, so the position waiting for the next Play
    // is reported; -1 means none is waiting.
    if (state != AL_PLAYING && state != AL_PAUSED) return pendingTime_ > 0 ? pendingTime_ : 0.0f;
    float t = 0;
    alGetSourcef(source_, AL_SEC_OFFSET, &t);
    return t;
}

// For a clip of 2 s, a request for 5 s becomes 1.9999 s. The inner max keeps the upper bound from
// going below 0 for a clip shorter than 0.1 ms, which std::clamp does not allow.
void AudioSource::SetTime(float seconds) {
    if (!clip_ || !std::isfinite(seconds)) return;
    // Past the end is clamped to just before it, as a scrubbing caller expects.
    seconds = std::clamp(seconds, 0.0f, std::max(0.0f, clip_->length() - 1e-4f));
    ALint state = StateOf(source_);
    if (state == AL_PLAYING || state == AL_PAUSED) {
        alSourcef(source_, AL_SEC_OFFSET, seconds);
    } else {
        pendingTime_ = seconds;
    }
}

bool AudioSource::isPlaying() const {
    ALint state = StateOf(source_);
    if (state == AL_PLAYING) return true;
    if (state == AL_PAUSED) {
        AudioSystem* sys = System();
        return sys && sys->HeldByListenerPause(source_);
    }
    return false;
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    unsigned s = EnsureSource();
    if (!s) return;
    // alSourcePlay would carry on from where a paused source stands; stopping first makes it start
    // over.
    alSourceStop(s);
    alSourcePlay(s);
    if (pendingTime_ > 0) alSourcef(s, AL_SEC_OFFSET, pendingTime_);
    // The position is used up, so the Play after this one starts at 0.
    pendingTime_ = -1;
    if (AudioSystem* sys = System()) sys->HoldForListenerPause(s);
}

void AudioSource::Stop() {
    pendingTime_ = -1;
    if (source_) alSourceStop(source_);
    if (AudioSystem* sys = System()) sys->ReleaseVoicesOf(this);
}

void AudioSource::Pause() {
    if (StateOf(source_) == AL_PLAYING) alSourcePause(source_);
    if (AudioSystem* sys = System())
        for (auto v : sys->VoicesOf(this))
            if (StateOf(v.source) == AL_PLAYING) alSourcePause(v.source);
}

void AudioSource::UnPause() {
    AudioSystem* sys = System();
    // Resuming here during a global pause would let a held source sound through it.
    if (!sys || sys->listenerPaused()) return;
    if (StateOf(source_) == AL_PAUSED) alSourcePlay(source_);
    for (auto v : sys->VoicesOf(this))
        if (StateOf(v.source) == AL_PAUSED) alSourcePlay(v.source);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    // The clip plays on a voice, yet the own source is needed too: SetPitch, ApplyGain and
    // RefreshFilter return early without it and would not reach the voice.
    if (!EnsureSource()) return;
    AudioSystem* sys = System();
    if (!sys) return;
    unsigned buffer = sys->BufferFor(clip);
    float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
    // The buffer is fetched first, so a clip that cannot be uploaded does not cost another
    // one-shot its voice.
    unsigned v = buffer ? sys->OneShotVoice(this, clip, scale) : 0;
    if (!v) return;
    alSourcei(v, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(v, AL_LOOPING, AL_FALSE);
    // A reused voice still carries the settings of its last one-shot, so pitch, gain and filter
    // are all set again.
    alSourcef(v, AL_PITCH, pitch_);
    // The limit is 1 by default and would cap louder one-shots: volume 0.8 with scale 2 needs a
    // gain of 1.6.
    alSourcef(v, AL_MAX_GAIN, std::max(1.0f, scale));
    alSourcef(v, AL_GAIN, (mute_ ? 0.0f : volume_) * scale);
    ApplyFilterTo(v);
    alSourcePlay(v);
    sys->HoldForListenerPause(v);
}

void AudioSource::RefreshFilter() {
    if (!source_) return;
    ApplyFilterTo(source_);
    if (AudioSystem* sys = System())
        for (auto v : sys->VoicesOf(this)) ApplyFilterTo(v.source);
}

void AudioSource::ApplyFilterTo(unsigned alSource) {
    AudioHighPassFilter* hp = GetComponent<AudioHighPassFilter>();
    bool on = hp && hp->enabled() && hp->gameObject().activeInHierarchy();
    AudioSystem* sys = System();
    // Made on first use and shared by the source and its voices. When no filter can be had, the
    // sound plays unfiltered.
    if (on && sys && !filter_) filter_ = sys->NewFilter();
    if (!on || !filter_) {
        alSourcei(alSource, AL_DIRECT_FILTER, AL_FILTER_NULL);
        return;
    }
    // A source copies the filter's settings when attached, so it is attached again on change.
    alFilterf(filter_, AL_HIGHPASS_GAIN, 1.0f);
    alFilterf(filter_, AL_HIGHPASS_GAINLF, hp->lowGain());
    alSourcei(alSource, AL_DIRECT_FILTER, static_cast<ALint>(filter_));
}

void AudioSource::OnEnable() {
    // Runs at every enable, so an object switched off and on again starts its clip anew.
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Release();
}

// Reached from both OnDestroy and the destructor; released_ turns the second call into nothing.
// The voices go first, since they hold a raw pointer to this object and may have its filter
// attached.
void AudioSource::Release() {
    if (released_) return;
    released_ = true;
    Runtime* rt = Runtime::CurrentOrNull();
    AudioSystem* sys = rt ? rt->FindService<AudioSystem>() : nullptr;
    if (!sys) return;
    sys->ReleaseVoicesOf(this);
    if (source_) sys->FreeSource(source_);
    if (filter_) sys->FreeFilter(filter_);
    source_ = 0;
    filter_ = 0;
}

}  // namespace engine
