#pragma once
// The run scene's own sounds: the running music and the bonus swap, the hero's voice lines by
// chance with their subtitles, the friends' voices, the dog's barks by dog kind, the climbing
// coin sound, the explosions and the screens' sounds. The tutorial scene uses it too.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "game/audio/Subtitles.h"

namespace velkor {

// The chances, in percent, authored with the scene and assigned whole by its builder.
struct SoundControllerTuning {
    float killEnemyVoiceTreshold = 0;
    float spotShooterVoiceTreshold = 0;
    float spotEnemyVoiceTreshold = 0;
    float dogBarkingTresholdLarge = 0;
    float dogBarkingTresholdSmall = 0;
    float catMeowingTreshold = 0;
    float randomBarkingProb = 0;
};

// Where the controller's draws come from. Its own stream, so sound never moves the run's seeded
// numbers; tests replace it with scripted values.
class SoundDice {
  public:
    SoundDice();
    virtual ~SoundDice() = default;
    // min inclusive, max exclusive; max <= min gives min.
    virtual int Range(int min, int max);

  private:
    engine::RandomStream stream_;
};

class SoundController : public engine::Component {
  public:
    using Source = engine::Ref<engine::AudioSource>;
    using Sources = std::vector<Source>;

    static constexpr int kCoinLadderSteps = 53;
    static constexpr float kCoinGap = 0.15f;  // run-clock seconds that still climb the ladder

    SoundControllerTuning tuning;

    Sources runningMusic;
    Source bonusMusic;
    Sources killEnemySounds, spotShooterSounds, spotEnemySounds;
    Sources dogBarkingLargeSounds, dogBarkingMediumSounds, dogBarkingSmallSounds, catMeowingSounds;
    Sources defaultExplosionSounds;
    Source novaExplosionSound, blastExplosionSound, iceExplosionSound;
    Sources coinSounds;
    Source scoreCount1, scoreCount2, scoreCount3;
    Source lvlUpUnlock, completedObjSound, enemyIntroSound, noFloppiesErrorSound, uiErrorSound,
        applause, laserShotSound, dashSound, meetFriendPolaroidSound, evilZudizDeadSound,
        shockwaveSound, mikeyShotSound, benRollingSound, friendPowerVfxSound;
    Source voiceStartGameNormal, voiceStartGameHardcore, voiceShakeYourPhone, voiceViruvTime,
        voiceLavaFloor, voiceShieldStart, voiceShieldEnd, voiceEvilZudiz;
    Sources voiceZudizMeetFriends, voicePowerupStarts;
    Sources joySave, darrylSave, benSave;
    Source joyPower, darrylPower, benPower, joyBye, darrylBye, benBye;

    engine::Ref<HeroSubtitles> theSubtitlesController;
    engine::Ref<DogSubtitles> theDogSubtitlesController;
    // The tutorial's hero subtitle, set by the tutorial scene; used while the record says so.
    engine::Ref<HeroSubtitles> tutorialSubtitleController;

    // A running track was picked: its index, for the screens' now-playing label.
    engine::Signal<int> onSongName;

    // Replaces the draws (tests); never null.
    void SetDice(std::shared_ptr<SoundDice> dice);

    void Awake() override;
    void Start() override;

    // Music.
    void RandomRunningMusic();
    void StopRunningMusic();
    void ContinueRunningMusic();
    void StartBonusMusic();
    void EndBonusMusic();
    void LowerMusicPitch();
    void DeadMenuOn();
    void MusicPitchToNormal();

    // Hero lines by chance.
    void RandomKilledEnemy();
    void RandomSpotShooter();
    void RandomSpotEnemy();
    // Hero lines without chance.
    void StartGameVoice();
    void ShieldStart();
    void ShieldEnd();
    void SpotEvilZudiz();
    void MeetFriend();
    void PowerupStart();
    void ViruvTime();
    void FloorIsLava();
    void ShakeYourPhone();

    // The friends, by friend kind (0 shockwave, 1 shooter, 2 rolling; another kind: nothing).
    void FriendSavedVoice(int kind);
    engine::Routine FriendSavedVoiceContinue(int kind);
    void TutorialFriendSavedVoice();
    engine::Routine TutorialFriendSavedVoiceContinue();
    void FriendPowerVoice(int kind);
    void TutorialFriendPowerVoice();
    void FriendByeVoice(int kind);
    void TutorialFriendByeVoice();

    // Dog.
    engine::Routine CheckTypeOfDog();
    void SetTypeOfDog(int type);
    void DogBark();
    void RandomDogBark();
    bool barkingAvailable() const { return barkingAvailable_; }
    float currentDogBarkingTreshold() const { return currentDogBarkingTreshold_; }

    void CoinSound();
    int currentCoinSound() const { return currentCoinSound_; }

    // Single sounds.
    void DefaultExplosionSound();
    void NovaExplosionSound();
    void BlastExplosionSound();
    void IceExplosionSound();
    void CompletedObjMenu();
    void CountScore();
    void StopCountScore();
    void CountObjectives();
    void StopCountObjectives();
    void CountXp();
    void StopCountXp();
    void LvlUpUnlock();
    void Applause();
    void EnemyIntroSound();
    void OutOfFloppies();
    void UIErrorSound();
    void DashSound();
    void EvilZudizDead();
    void FriendPolaroid();
    void FriendPowerVfxStart();
    void JoyShockwave();
    void BenRolling();
    void MikeyShot();
    void LaserShot();

    // The track playing now (empty before one is picked or with music muted).
    engine::AudioSource* chosenRunningMusic() const { return chosenRunningMusic_.get(); }
    int runningMusicSelector() const { return runningMusicSelector_; }
    float runningMusicTimeStore() const { return runningMusicTimeStore_; }
    bool tutorial() const { return tutorial_; }

  private:
    void CheckForTutorial();
    // A line drawn from `lines` and played; its index, or -1 when the family is empty.
    int PlayRandom(const Sources& lines, int& selector);
    bool Chance(float percent);
    bool HeroAlive() const;
    bool RunStarted() const;
    bool MusicMuted() const;
    HeroSubtitles* HeroLines(bool tutorialAware) const;
    void RestartHeroSubtitles();
    void RestartDogSubtitles();

    std::shared_ptr<SoundDice> dice_;
    bool tutorial_ = false;
    int runningMusicSelector_ = 0;
    Source chosenRunningMusic_;
    float runningMusicTimeStore_ = 0;
    Sources currentDogBarkingSounds_;
    float currentDogBarkingTreshold_ = 0;
    bool barkingAvailable_ = false;
    int currentCoinSound_ = 0;
    float lastCoinTimeStamp_ = 0;
    int chosenSaveLine_ = 0;
    int killSelector_ = 0, shooterSelector_ = 0, enemySelector_ = 0, meetFriendSelector_ = 0,
        powerupSelector_ = 0, barkSelector_ = 0, explosionSelector_ = 0, lineSelector_ = 0;
};

// The scene's sound controller through the sound service, or null.
SoundController* RunSounds();
// Calls one of its operations; nothing when the scene has none.
template <class... Params, class... Args>
void RunSound(void (SoundController::*op)(Params...), Args&&... args) {
    if (SoundController* s = RunSounds()) (s->*op)(std::forward<Args>(args)...);
}

}  // namespace velkor
