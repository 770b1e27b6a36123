#pragma once
// Plays a clip: volume, pitch, loop, mute, play on awake, position, pause, one-shots.
// playOnAwake is off unless set: most scene sources are started by code.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
  public:
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    // A new clip stops the source.
    void SetClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    void SetVolume(float v);  // 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float p);  // above 0; also the speed the clip runs at
    bool loop() const { return loop_; }
    void SetLoop(bool on);
    // Muted sources keep playing, unheard.
    bool mute() const { return mute_; }
    void SetMute(bool on);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Position in the clip, in seconds. Set while stopped, the next Play starts there.
    float time() const;
    void SetTime(float seconds);
    // True while playing, also while the listener is paused; false once paused or finished.
    bool isPlaying() const;

    // Starts from the beginning (or from a time set while stopped), restarting if playing.
    void Play();
    // Stops the source and its one-shots; time returns to 0.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once over whatever this source plays, with its pitch, volume and filter.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    // The high-pass filter on this object changed.
    void RefreshFilter();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    AudioSystem* System() const;
    unsigned EnsureSource();
    void ApplyGain();
    void ApplyFilterTo(unsigned alSource);
    void Release();

    AudioClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    float pendingTime_ = -1;
    unsigned source_ = 0;
    unsigned filter_ = 0;
    bool released_ = false;
};

}  // namespace engine
