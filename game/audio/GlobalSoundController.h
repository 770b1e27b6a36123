#pragma once
// The sound service: one persistent component on the first scene's record object. It sets the
// listener's volume, plays the loading music and its own few sounds, binds the run scene's sources
// by object name, keeps the looping-sound flags the run sets (a loop plays while its flag is set)
// so a pause can stop the loops and a resume bring the right ones back, and forwards pickups and
// voice lines to the scene's sound controller.
#include <set>
#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace velkor {

class AptSoundController;
class SoundController;

class GlobalSoundController : public engine::Component {
  public:
    using Source = engine::Ref<engine::AudioSource>;

    // The one instance; empty until the first one wakes.
    static engine::Ref<GlobalSoundController> sound;

    // The scene's sound controller, set when a run or tutorial scene is created.
    engine::Ref<SoundController> theSoundController;
    // The hub's sound controller, set when the hub starts.
    engine::Ref<AptSoundController> aptSoundController;

    // Bound from the run scene by object name (see kBoundSources in the .cpp).
    Source enemyHitSound, dogAlert, slidingWires, bikeyMike, powerupCollect, powerupEnd, deathSound,
        newHighscore, macShootSound, ghostShootSound, ghostDeadSound, invertedShootSound, stepSound,
        hoverboardSound, prismFlyingSound, prismChargingSound, prismShootingSound, largeDogRunning,
        smallDogRunning, lavaLoopSound, rainLoopSound, windLoopSound, kittCarSound;
    // Authored with the first scene and kept for the whole process.
    Source startGameCoinSound, rewindSound, loadingMusic, menuPopUpSound;

    // The twelve looping-sound flags, in their declared order.
    bool dogAlertShouldPlay = false;
    bool slidingWiresShouldPlay = false;
    bool bikeyMikeShouldPlay = false;
    bool stepShouldPlay = false;
    bool hoverboardShouldPlay = false;
    bool prismFlyingShouldPlay = false;
    bool prismChargingShouldPlay = false;
    bool dogRunningShouldPlay = false;
    bool lavaLoopShouldPlay = false;
    bool rainLoopShouldPlay = false;
    bool windLoopShouldPlay = false;
    bool kittCarShouldPlay = false;

    bool soundsReady = false;  // a run's music has been started
    int muteMusicActive = 0;
    int muteEverythingActive = 0;

    void Awake() override;
    void Start() override;

    // Listener volume.
    void AudioFullVolume();
    void AudioThreeQuartersVolume();
    void AudioHalfVolume();
    void BonusLevelVolume();
    void MuteEverything();
    void UnmuteEverything();

    // A run or tutorial scene was created: keep its controller and bind its 23 sources. A source
    // the scene lacks is logged and stays empty; playing it does nothing.
    void AwakeGame(SoundController* controller);
    void StartGame();
    // The hub started: keep its sound controller.
    void ApartmentStart(AptSoundController* controller);
    // At run and tutorial start: every flag but the wind's is cleared (the wind carries over).
    void ResetGame();
    void PauseGame();
    void ResumeGame();
    void EndGame();
    void PlayerDead();
    void DeadMenuStart();

    void StartGameCoin();
    void RewindSound();
    void MenuPopUp();
    void LoadingMusicStart();
    void LoadingMusicStop();

    // Continuous sounds: start or stop the source only; the caller keeps the flag.
    void DogAlertPlay();
    void DogAlertStop();
    void SlidingWiresPlay();
    void SlidingWiresStop();
    void BikeyMikePlay();
    void BikeyMikeStop();
    void StepSoundPlay();
    void StepSoundStop();
    void HoverboardSoundPlay();
    void HoverboardSoundStop();
    void PrismFlyingPlay();
    void PrismFlyingStop();
    void PrismChargingPlay();
    void PrismChargingStop();
    void LargeDogRunningPlay();
    void LargeDogRunningStop();
    void SmallDogRunningPlay();
    void SmallDogRunningStop();
    void LavaLoopPlay();
    void LavaLoopStop();
    void RainLoopPlay();
    void RainLoopStop();
    void WindLoopPlay();
    void WindLoopStop();
    void KittCarStop();
    // The car's pass from its start; its flag clears itself once the clip is through.
    void KittCarPlay();
    void KittCarAutoBool();
    // After a pause the car comes back 60 % into its pass.
    void KittCarPlayAfterPause();

    // One-shots.
    void EnemyHit();
    void MacShoot();
    void GhostShoot();
    void GhostDead();
    void InvertedShoot();
    void PrismShootingPlay();
    void PowerupCollect();
    void PowerupEnd();
    void NewHighscore();

    // Forwarded to the scene's sound controller.
    void PixelCollected();
    void KilledEnemy();
    void SpotShooter();
    void DogBark();

    float kittCarSoundLength() const { return kittCarSoundLength_; }

    // Plays or stops a bound source; an empty one logs once per name and does nothing.
    void PlaySource(const Source& source, const char* name);
    void StopSource(const Source& source, const char* name);

  private:
    void SetListenerVolume(float volume);
    void StopLoops();
    void Missing(const char* name);

    float kittCarSoundLength_ = 0;
    std::set<std::string> missing_;  // names already logged since the last binding
};

// The sound service's flag, or false without the service.
inline bool LoopFlag(bool GlobalSoundController::*flag) {
    GlobalSoundController* s = GlobalSoundController::sound.get();
    return s && s->*flag;
}
// Sets one of the service's flags; nothing without the service.
inline void SetLoopFlag(bool GlobalSoundController::*flag, bool on) {
    if (GlobalSoundController* s = GlobalSoundController::sound.get()) s->*flag = on;
}
// Calls an operation of the sound service; nothing without it (a scene loaded on its own).
template <class... Params, class... Args>
void Sound(void (GlobalSoundController::*op)(Params...), Args&&... args) {
    if (GlobalSoundController* s = GlobalSoundController::sound.get())
        (s->*op)(std::forward<Args>(args)...);
}

}  // namespace velkor
