/*
 * Turns events of the run into playing sources. The sources are filled in from outside; a method
 * here picks one, plays it and, for most hero lines, restarts the subtitle object and then passes
 * on the line, with its drawn index where there is a family to draw from. Awake has to come before
 * the rest, since it supplies the dice that Chance and PlayRandom use, registers with the sound
 * service and loads the mute switches. The music methods share one chosen track and its stored
 * time, so the bonus swap can stop that track and later resume it.
 */
#include "game/audio/SoundController.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/audio/GlobalSoundController.h"
#include "game/state/GlobalGameController.h"
#include "game/state/SkinService.h"

namespace velkor {

namespace {

// An empty reference is skipped, so a scene may leave a source unassigned and the callers need no
// test of their own.
void Play(const SoundController::Source& s) {
    if (s) s->Play();
}

void Stop(const SoundController::Source& s) {
    if (s) s->Stop();
}

// Switches an object off and on again, so what it shows starts afresh.
void Restart(engine::GameObject* g) {
    if (!g) return;
    // Only an active object needs the off step; without it, SetActive(true) on an object already
    // showing would not be a switch.
    if (g->activeSelf()) g->SetActive(false);
    g->SetActive(true);
}

}  // namespace

// A stream of its own, so the lines never move the run's draws, seeded from the run's seed so a
// seeded run sounds (and shows its song title) the same every time.
SoundDice::SoundDice() : stream_(engine::Random::seed() ^ 0x50d1ceu) {}

int SoundDice::Range(int min, int max) {
    return stream_.Range(min, max);
}

// Null comes from either step: no sound service, or a service that has no scene controller.
// RunSound and PlaySoundCue test for it before calling.
SoundController* RunSounds() {
    GlobalSoundController* s = GlobalSoundController::sound.get();
    return s ? s->theSoundController.get() : nullptr;
}

void SoundController::SetDice(std::shared_ptr<SoundDice> dice) {
    // Null asks for a fresh default stream, so dice_ is set after each call and can be used
    // unchecked.
    dice_ = dice ? std::move(dice) : std::make_shared<SoundDice>();
}

void SoundController::Awake() {
    // Dice handed over before waking are kept; only a controller without them gets the default
    // stream.
    if (!dice_) dice_ = std::make_shared<SoundDice>();
    // The scene is complete when this wakes: the service binds its sources now.
    GlobalSoundController* s = GlobalSoundController::sound.get();
    // Leaving here also skips loading the mute switches. MusicMuted answers false without a
    // service, so the controller still plays its own sources.
    if (!s) {
        engine::Log::Warning("Sound: the run's sound controller woke without the sound service");
        return;
    }
    s->AwakeGame(this);
    // The stored mute switches, read before any Start: the run controller's first frame starts
    // the music. A missing one is written as off.
    for (auto [key, mirror] : {std::pair{"MuteMusic", &GlobalSoundController::muteMusicActive},
                               {"MuteEverything", &GlobalSoundController::muteEverythingActive}}) {
        if (!engine::Settings::HasKey(key)) engine::Settings::SetInt(key, 0);
        s->*mirror = engine::Settings::GetInt(key, 0);
    }
}

void SoundController::Start() {
    // A coroutine, because the skin catalogue may not be ready yet. Until SetTypeOfDog has run,
    // barkingAvailable_ is false and DogBark stays silent.
    StartCoroutine(&SoundController::CheckTypeOfDog);
    // The tutorial flag is read once, 0.2 seconds in. Before that, hero subtitles go to the run's
    // own controller, and a later change of the record's flag does not reach tutorial_.
    Invoke(&SoundController::CheckForTutorial, 0.2f);
}

void SoundController::CheckForTutorial() {
    tutorial_ = RecordFlag(&GlobalGameController::tutorialActive);
}

bool SoundController::Chance(float percent) {
    // The default dice give a whole number from 0 to 99, so 0 percent never passes, 100 always
    // does, and 25 passes on 0 to 24. A fraction acts like the next whole number: 0.5 passes on a
    // draw of 0, just as 1 does.
    return percent > static_cast<float>(dice_->Range(0, 100));
}

bool SoundController::RunStarted() const {
    return RecordFlag(&GlobalGameController::gameStarted);
}

bool SoundController::HeroAlive() const {
    return !RecordFlag(&GlobalGameController::playerDead);
}

bool SoundController::MusicMuted() const {
    GlobalSoundController* s = GlobalSoundController::sound.get();
    return s && s->muteMusicActive != 0;
}

// The last index is stored in selector but not consulted for the next draw, so the same line can
// come twice in a row.
int SoundController::PlayRandom(const Sources& lines, int& selector) {
    // An empty family returns before drawing: selector keeps its old value, and -1 tells the
    // callers with subtitles to leave them alone.
    if (lines.empty()) return -1;
    selector = dice_->Range(0, static_cast<int>(lines.size()));
    // An unassigned source plays nothing, yet its index is still returned, so its subtitle can
    // show without a sound.
    Play(lines[static_cast<size_t>(selector)]);
    return selector;
}

HeroSubtitles* SoundController::HeroLines(bool tutorialAware) const {
    // Callers pass false for lines that go to the run's own subtitle controller even in the
    // tutorial. The result can be null, so each caller tests it.
    if (tutorialAware && tutorial_) return tutorialSubtitleController.get();
    return theSubtitlesController.get();
}

void SoundController::RestartHeroSubtitles() {
    // Callers restart the object before they send it a line; the other way round, the restart
    // could wipe the words just set.
    if (tutorial_ && tutorialSubtitleController) {
        Restart(&tutorialSubtitleController->gameObject());
        return;
    }
    // The subtitle objects are the builder-given controllers' own.
    if (theSubtitlesController) Restart(&theSubtitlesController->gameObject());
}

void SoundController::RestartDogSubtitles() {
    if (theDogSubtitlesController) Restart(&theDogSubtitlesController->gameObject());
}

// --- Music ---------------------------------------------------------------------------------

void SoundController::RandomRunningMusic() {
    if (runningMusic.empty()) {
        engine::Log::Warning("Sound: the scene has no running music");
        return;
    }
    runningMusicSelector_ = dice_->Range(0, static_cast<int>(runningMusic.size()));
    chosenRunningMusic_ = runningMusic[static_cast<size_t>(runningMusicSelector_)];
    // The mute switch is not read here, unlike in the bonus and pitch methods, so the caller
    // decides whether music may start.
    Play(chosenRunningMusic_);
    // Sent once the choice is stored, so a listener that asks for the chosen track gets the new
    // one.
    onSongName.Emit(runningMusicSelector_);
}

void SoundController::StopRunningMusic() {
    if (!chosenRunningMusic_) return;
    // Read while the track still plays, so a track stopped at 42.5 seconds resumes at 42.5. A
    // second call without a resume between would overwrite this with whatever time the stopped
    // source reports.
    runningMusicTimeStore_ = chosenRunningMusic_->time();
    chosenRunningMusic_->Stop();
}

void SoundController::ContinueRunningMusic() {
    if (!chosenRunningMusic_) return;
    chosenRunningMusic_->SetTime(runningMusicTimeStore_);
    chosenRunningMusic_->Play();
}

void SoundController::StartBonusMusic() {
    if (MusicMuted()) return;
    StopRunningMusic();
    Play(bonusMusic);
}

void SoundController::EndBonusMusic() {
    // Without this test, the resume below would start the running track although music is muted.
    if (MusicMuted()) return;
    Stop(bonusMusic);
    ContinueRunningMusic();
}

void SoundController::LowerMusicPitch() {
    if (MusicMuted() || !chosenRunningMusic_) return;
    // Stopping and continuing the track set no pitch, so half pitch lasts across them until
    // MusicPitchToNormal puts it back to 1.
    chosenRunningMusic_->SetPitch(0.5f);
}

void SoundController::DeadMenuOn() {
    MusicPitchToNormal();
}

void SoundController::MusicPitchToNormal() {
    if (MusicMuted() || !chosenRunningMusic_) return;
    chosenRunningMusic_->SetPitch(1);
}

// --- Hero lines ----------------------------------------------------------------------------

void SoundController::RandomKilledEnemy() {
    // Chance is tested first, so a draw is spent even when the run has not started or the hero is
    // dead. If all tests pass, a filled family takes a second draw for the line; scripted dice
    // must supply both in that order.
    if (!Chance(tuning.killEnemyVoiceTreshold) || !RunStarted() || !HeroAlive()) return;
    const int i = PlayRandom(killEnemySounds, killSelector_);
    if (i < 0) return;
    RestartHeroSubtitles();
    if (HeroSubtitles* sub = HeroLines(true)) sub->KilledEnemy(i);
}

void SoundController::RandomSpotShooter() {
    if (!Chance(tuning.spotShooterVoiceTreshold) || !RunStarted() || !HeroAlive()) return;
    const int i = PlayRandom(spotShooterSounds, shooterSelector_);
    if (i < 0) return;
    // Done for each line drawn, including 1 and 2, which then send no words of their own.
    RestartHeroSubtitles();
    // Only the first shooter line has words on screen.
    if (i == 0)
        if (HeroSubtitles* sub = HeroLines(true)) sub->SpottedShooter(i);
}

void SoundController::RandomSpotEnemy() {
    if (!Chance(tuning.spotEnemyVoiceTreshold) || !RunStarted() || !HeroAlive()) return;
    const int i = PlayRandom(spotEnemySounds, enemySelector_);
    if (i < 0) return;
    RestartHeroSubtitles();
    if (HeroSubtitles* sub = HeroLines(true)) sub->SpottedEnemy(i);
}

void SoundController::StartGameVoice() {
    // A missing record counts as the normal mode; only gameMode 1 selects the hardcore clip and
    // text.
    const bool hardcore = Record() && Record()->gameMode == 1;
    Play(hardcore ? voiceStartGameHardcore : voiceStartGameNormal);
    RestartHeroSubtitles();
    if (HeroSubtitles* sub = HeroLines(false)) sub->StartedGame(hardcore ? "hardcore" : "normal");
}

void SoundController::ShieldStart() {
    if (!HeroAlive()) return;
    Play(voiceShieldStart);
    RestartHeroSubtitles();
    if (HeroSubtitles* sub = HeroLines(true)) sub->ShieldStarted();
}

void SoundController::ShieldEnd() {
    // A shield that runs out in the bonus level passes without voice, and the subtitle object is
    // not restarted either.
    if (!HeroAlive() || RecordFlag(&GlobalGameController::bonusLevelActive)) return;
    Play(voiceShieldEnd);
    RestartHeroSubtitles();
    if (HeroSubtitles* sub = HeroLines(true)) sub->ShieldEnded();
}

void SoundController::SpotEvilZudiz() {
    if (!HeroAlive()) return;
    Play(voiceEvilZudiz);
    RestartHeroSubtitles();
    if (HeroSubtitles* sub = HeroLines(false)) sub->MetAntiZudiz();
}

void SoundController::MeetFriend() {
    if (!HeroAlive()) return;
    const int i = PlayRandom(voiceZudizMeetFriends, meetFriendSelector_);
    if (i < 0) return;
    RestartHeroSubtitles();
    if (HeroSubtitles* sub = HeroLines(true)) sub->MetFriend(i);
}

void SoundController::PowerupStart() {
    if (!HeroAlive()) return;
    const int i = PlayRandom(voicePowerupStarts, powerupSelector_);
    if (i < 0) return;
    RestartHeroSubtitles();
    if (HeroSubtitles* sub = HeroLines(false)) sub->PowerupStarted(i);
}

// Plays the clip alone, with no subtitle and no look at the hero or the run, as do the two methods
// below.
void SoundController::ViruvTime() {
    Play(voiceViruvTime);
}

void SoundController::FloorIsLava() {
    Play(voiceLavaFloor);
}

void SoundController::ShakeYourPhone() {
    Play(voiceShakeYourPhone);
}

// --- Friends -------------------------------------------------------------------------------

void SoundController::FriendSavedVoice(int kind) {
    // The kind goes into the coroutine by value, since it is still needed after the half-second
    // wait.
    StartCoroutine(&SoundController::FriendSavedVoiceContinue, kind);
}

engine::Routine SoundController::FriendSavedVoiceContinue(int kind) {
    // Real time: the meet card that asks for the thanks has stopped the game.
    co_await engine::WaitRealtime{0.5f};
    const Sources* lines = kind == 0   ? &joySave
                           : kind == 1 ? &darrylSave
                           : kind == 2 ? &benSave
                                       : nullptr;
    // A kind other than 0, 1 or 2 leaves lines null, so the routine ends silently after its wait.
    if (lines) PlayRandom(*lines, chosenSaveLine_);
}

void SoundController::TutorialFriendSavedVoice() {
    StartCoroutine(&SoundController::TutorialFriendSavedVoiceContinue);
}

engine::Routine SoundController::TutorialFriendSavedVoiceContinue() {
    // The same half second of real time as in FriendSavedVoiceContinue; only the family is fixed,
    // as no kind is passed.
    co_await engine::WaitRealtime{0.5f};
    PlayRandom(benSave, chosenSaveLine_);
}

void SoundController::FriendPowerVoice(int kind) {
    // Another kind yields an empty Source, which Play skips.
    Play(kind == 0 ? joyPower : kind == 1 ? darrylPower : kind == 2 ? benPower : Source{});
}

void SoundController::TutorialFriendPowerVoice() {
    Play(benPower);
}

void SoundController::FriendByeVoice(int kind) {
    Play(kind == 0 ? joyBye : kind == 1 ? darrylBye : kind == 2 ? benBye : Source{});
}

void SoundController::TutorialFriendByeVoice() {
    Play(benBye);
}

// --- Dog -----------------------------------------------------------------------------------

engine::Routine SoundController::CheckTypeOfDog() {
    // The dog's kind is known once the skin catalogue is complete.
    while (!SkinService::current || !SkinService::current->skinsInitialized())
        co_await engine::NextFrame{};
    // No wait lies between the loop's last test and this call, so current is known to be set.
    SetTypeOfDog(SkinService::current->currentDogType());
}

void SoundController::SetTypeOfDog(int type) {
    const Sources* set = nullptr;
    float chance = 0;
    switch (type) {
        case 0:
            set = &dogBarkingLargeSounds;
            chance = tuning.dogBarkingTresholdLarge;
            break;
        case 1:
            set = &dogBarkingMediumSounds;
            // The tuning has no chance for medium dogs, so they share the large one.
            chance = tuning.dogBarkingTresholdLarge;
            break;
        case 2:
            set = &dogBarkingSmallSounds;
            chance = tuning.dogBarkingTresholdSmall;
            break;
        case 5:
            set = &catMeowingSounds;
            chance = tuning.catMeowingTreshold;
            break;
        // Other types, 3 and 4 among them, end with no sounds, a chance of 0 and barking
        // unavailable.
        default:
            break;
    }
    barkingAvailable_ = set != nullptr;
    // This copies the list, so a later change to the authored family has no effect here until
    // SetTypeOfDog runs again.
    currentDogBarkingSounds_ = set ? *set : Sources{};
    currentDogBarkingTreshold_ = chance;
}

void SoundController::DogBark() {
    if (!Chance(currentDogBarkingTreshold_) || !RunStarted() || !barkingAvailable_) return;
    if (PlayRandom(currentDogBarkingSounds_, barkSelector_) < 0) return;
    RestartDogSubtitles();
    // While the dog's shield is active the bark is heard and the subtitle object restarted, but no
    // text is requested.
    if (!RecordFlag(&GlobalGameController::dogShieldActive))
        if (DogSubtitles* sub = theDogSubtitlesController.get()) sub->ShowSubtitleText();
}

void SoundController::RandomDogBark() {
    // Independent of the scene's own dog: neither its type nor the state of the run is tested, and
    // the cat's sounds are not among the choices.
    if (!Chance(tuning.randomBarkingProb)) return;
    const Sources* sizes[] = {&dogBarkingLargeSounds, &dogBarkingMediumSounds,
                              &dogBarkingSmallSounds};
    // The size is drawn after the chance and before the line, so a passing call takes three draws,
    // or two if the chosen family is empty.
    PlayRandom(*sizes[dice_->Range(0, 3)], barkSelector_);
}

// --- Coins ---------------------------------------------------------------------------------

void SoundController::CoinSound() {
    GlobalGameController* c = Record();
    const float now = c ? c->timeSinceStart : 0;
    // Coins at 10.00, 10.10 and 10.20 seconds climb one step each, as both gaps are below 0.15;
    // one at 10.40 starts again at step 0. The coin after step 52 finds the counter at 53 and also
    // wraps to 0.
    if (now - lastCoinTimeStamp_ >= kCoinGap || currentCoinSound_ >= kCoinLadderSteps)
        currentCoinSound_ = 0;
    // The gap is measured from the previous coin, not from the start of the climb, so a steady
    // stream keeps rising.
    lastCoinTimeStamp_ = now;
    // A ladder authored shorter than its steps plays nothing past its end.
    if (currentCoinSound_ < static_cast<int>(coinSounds.size()))
        Play(coinSounds[static_cast<size_t>(currentCoinSound_)]);
    // Holds the step for the next coin. It advances even when nothing played, so a short ladder
    // still reaches the wrap.
    ++currentCoinSound_;
}

// --- Single sounds -------------------------------------------------------------------------

void SoundController::DefaultExplosionSound() {
    PlayRandom(defaultExplosionSounds, explosionSelector_);
}
// clang-format off
void SoundController::NovaExplosionSound() { Play(novaExplosionSound); }
void SoundController::BlastExplosionSound() { Play(blastExplosionSound); }
void SoundController::IceExplosionSound() { Play(iceExplosionSound); }
void SoundController::CompletedObjMenu() { Play(completedObjSound); }
void SoundController::CountScore() { Play(scoreCount1); }
// Stops the source that CountScore plays; scoreCount2 and scoreCount3 are paired with their stops
// in the same way.
void SoundController::StopCountScore() { Stop(scoreCount1); }
void SoundController::CountObjectives() { Play(scoreCount2); }
void SoundController::StopCountObjectives() { Stop(scoreCount2); }
void SoundController::CountXp() { Play(scoreCount3); }
void SoundController::StopCountXp() { Stop(scoreCount3); }
void SoundController::LvlUpUnlock() { Play(lvlUpUnlock); }
void SoundController::Applause() { Play(applause); }
void SoundController::EnemyIntroSound() { Play(enemyIntroSound); }
void SoundController::OutOfFloppies() { Play(noFloppiesErrorSound); }
void SoundController::UIErrorSound() { Play(uiErrorSound); }
void SoundController::DashSound() { Play(dashSound); }
void SoundController::EvilZudizDead() { Play(evilZudizDeadSound); }
void SoundController::FriendPolaroid() { Play(meetFriendPolaroidSound); }
void SoundController::FriendPowerVfxStart() { Play(friendPowerVfxSound); }
void SoundController::JoyShockwave() { Play(shockwaveSound); }
void SoundController::BenRolling() { Play(benRollingSound); }
void SoundController::MikeyShot() { Play(mikeyShotSound); }
void SoundController::LaserShot() { Play(laserShotSound); }
// clang-format on

}  // namespace velkor
