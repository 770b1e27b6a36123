/*
 * Keeps one sound service alive across scenes and turns each request into a call on an audio
 * source, the listener's volume or the scene's SoundController. Awake settles which copy lives,
 * Start ties the loading music to scene routing, and AwakeGame has to run for each new run scene,
 * because it fills the source fields. Play and stop calls leave the ShouldPlay flags alone; in
 * this code just ResetGame and KittCarAutoBool write them. StopLoops silences sources without
 * touching the flags, which is how ResumeGame knows what to bring back.
 */
#include "game/audio/GlobalSoundController.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/AptSoundController.h"
#include "game/audio/SoundController.h"
#include "game/state/GlobalGameController.h"
#include "game/state/GlobalSceneController.h"
#include "game/state/SkinService.h"

namespace velkor {

namespace {

using G = GlobalSoundController;

// Pairs a source field, as a pointer to member, with the scene object that carries it, so
// AwakeGame can fill every field in one loop. A new scene source needs a field and a row in the
// table below.
struct Bound {
    G::Source G::*field;
    const char* object;
};
// The run scene's sources, by the name of the object that carries each.
constexpr Bound kBoundSources[] = {
    {&G::enemyHitSound, "EnemyHit"},
    {&G::dogAlert, "IncomingDogAlert"},
    {&G::slidingWires, "WiresSlideSound"},
    {&G::bikeyMike, "BikeyMikeSwoosh"},
    {&G::powerupCollect, "PowerupCollect"},
    {&G::powerupEnd, "PowerupEnd"},
    {&G::deathSound, "DeathSound"},
    {&G::newHighscore, "NewHighscore"},
    {&G::macShootSound, "MacShootSound"},
    {&G::ghostShootSound, "GhostShootSound"},
    {&G::ghostDeadSound, "GhostDeadSound"},
    {&G::invertedShootSound, "LaserShotSound"},
    {&G::stepSound, "StepSound"},
    {&G::hoverboardSound, "HoverboardSound"},
    {&G::prismFlyingSound, "PrismFlyingSound"},
    {&G::prismChargingSound, "PrismChargingSound"},
    {&G::prismShootingSound, "PrismShootingSound"},
    {&G::largeDogRunning, "DogRunningLarge"},
    {&G::smallDogRunning, "DogRunningSmall"},
    {&G::lavaLoopSound, "LavaLoopSound"},
    {&G::rainLoopSound, "RainLoopSound"},
    {&G::windLoopSound, "WindLoopSound"},
    {&G::kittCarSound, "KittCarSound"},
};

}  // namespace

engine::Ref<GlobalSoundController> GlobalSoundController::sound;

void GlobalSoundController::Awake() {
    if (sound && sound.get() != this) {
        // A later scene brought its own copy; the first one keeps the flags.
        engine::Destroy(this);
        // Without this return the later copy would go on to replace the instance that others
        // already use.
        return;
    }
    sound = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void GlobalSoundController::Start() {
    // Scene routing is below the sound: it asks for the loading music through its signals.
    if (GlobalSceneController* routing = GlobalSceneController::scenes.get()) {
        routing->onStartLoadingMusic.Connect(this, &GlobalSoundController::LoadingMusicStart);
        routing->onStopLoadingMusic.Connect(this, &GlobalSoundController::LoadingMusicStop);
    }
}

void GlobalSoundController::SetListenerVolume(float volume) {
    engine::AudioListener::SetVolume(volume);
}

void GlobalSoundController::AudioFullVolume() {
    const bool bonus = RecordFlag(&GlobalGameController::bonusLevelActive);
    // Muting wins over the bonus level: muted gives 0, an unmuted bonus level 0.8, anything else
    // 1.
    SetListenerVolume(muteEverythingActive != 0 ? 0.0f : bonus ? 0.8f : 1.0f);
}

// The level is 0.7 despite the name, and AudioHalfVolume likewise uses 0.4.
void GlobalSoundController::AudioThreeQuartersVolume() {
    SetListenerVolume(muteEverythingActive != 0 ? 0.0f : 0.7f);
}

void GlobalSoundController::AudioHalfVolume() {
    SetListenerVolume(muteEverythingActive != 0 ? 0.0f : 0.4f);
}

void GlobalSoundController::BonusLevelVolume() {
    SetListenerVolume(muteEverythingActive != 0 ? 0.0f : 0.8f);
}

// Changes the listener only. The caller has to set muteEverythingActive as well, or the next
// volume call that reads the flag brings the sound back.
void GlobalSoundController::MuteEverything() {
    SetListenerVolume(0);
}

void GlobalSoundController::UnmuteEverything() {
    SetListenerVolume(1);
}

void GlobalSoundController::AwakeGame(SoundController* controller) {
    theSoundController = controller;
    // Forgets the names logged for the previous scene, so a source missing from this one is
    // reported again.
    missing_.clear();
    for (const Bound& b : kBoundSources) {
        engine::GameObject* g = engine::GameObject::Find(b.object);
        engine::AudioSource* source = g ? g->GetComponent<engine::AudioSource>() : nullptr;
        // Assigned even when nothing was found, so no field keeps a source from an earlier scene.
        this->*b.field = source;
        if (!source)
            engine::Log::Warning(std::string("Sound: the scene has no source \"") + b.object +
                                 "\"; it stays silent");
    }
    // Without the car's source or clip its flag is never cleared by time: it clears at once.
    kittCarSoundLength_ = kittCarSound && kittCarSound->clip() ? kittCarSound->clip()->length() : 0;
}

void GlobalSoundController::StartGame() {
    if (muteMusicActive == 0)
        if (SoundController* s = theSoundController.get()) s->RandomRunningMusic();
    // Set even when music is muted or there is no controller, so it does not prove that music is
    // playing.
    soundsReady = true;
}

void GlobalSoundController::ResetGame() {
    const bool wind = windLoopShouldPlay;
    // Only flags change here; a source that is already playing goes on until it is stopped. A new
    // loop flag must join one of these chains, or it carries over into the next run as the wind's
    // does.
    dogAlertShouldPlay = slidingWiresShouldPlay = bikeyMikeShouldPlay = stepShouldPlay = false;
    hoverboardShouldPlay = prismFlyingShouldPlay = prismChargingShouldPlay = false;
    dogRunningShouldPlay = lavaLoopShouldPlay = rainLoopShouldPlay = kittCarShouldPlay = false;
    windLoopShouldPlay = wind;
}

// Leaves the flags as they are, which ResumeGame relies on. Both dog sources are stopped because
// they share one flag that does not tell which of them is playing. A source that was never bound
// costs one log line per name.
void GlobalSoundController::StopLoops() {
    // The low runner's swoosh is left playing on purpose: it is part of the threat on screen.
    DogAlertStop();
    SlidingWiresStop();
    StepSoundStop();
    HoverboardSoundStop();
    PrismFlyingStop();
    PrismChargingStop();
    LargeDogRunningStop();
    SmallDogRunningStop();
    LavaLoopStop();
    RainLoopStop();
    WindLoopStop();
    KittCarStop();
}

void GlobalSoundController::PauseGame() {
    // Lowers the volume as well as stopping the loops, since music and other sounds outside
    // StopLoops may still be playing.
    AudioHalfVolume();
    StopLoops();
}

void GlobalSoundController::ResumeGame() {
    AudioFullVolume();
    if (dogAlertShouldPlay) DogAlertPlay();
    if (slidingWiresShouldPlay) SlidingWiresPlay();
    if (bikeyMikeShouldPlay) BikeyMikePlay();
    if (stepShouldPlay) StepSoundPlay();
    if (hoverboardShouldPlay) HoverboardSoundPlay();
    if (prismFlyingShouldPlay) PrismFlyingPlay();
    if (prismChargingShouldPlay) PrismChargingPlay();
    // One flag serves two sources, so the dog's type picks which one returns: 0 and 1 take the
    // large dog's, 2 the small one's. Without the skin service the type counts as 0. Any other
    // type, such as 5, brings back neither.
    if (dogRunningShouldPlay) {
        const int type = SkinService::current ? SkinService::current->currentDogType() : 0;
        if (type == 0 || type == 1)
            LargeDogRunningPlay();
        else if (type == 2)
            SmallDogRunningPlay();
    }
    if (lavaLoopShouldPlay) LavaLoopPlay();
    if (rainLoopShouldPlay) RainLoopPlay();
    if (windLoopShouldPlay) WindLoopPlay();
    if (kittCarShouldPlay) KittCarPlayAfterPause();
}

void GlobalSoundController::EndGame() {
    StopLoops();
}

void GlobalSoundController::PlayerDead() {
    PlaySource(deathSound, "DeathSound");
    // Done whether or not the death sound was bound; only a missing controller skips it.
    if (SoundController* s = theSoundController.get()) s->LowerMusicPitch();
}

void GlobalSoundController::DeadMenuStart() {
    if (muteMusicActive != 0) return;
    if (SoundController* s = theSoundController.get()) s->DeadMenuOn();
}

void GlobalSoundController::ApartmentStart(AptSoundController* controller) {
    aptSoundController = controller;
}

void GlobalSoundController::StartGameCoin() {
    PlaySource(startGameCoinSound, "startGameCoinSound");
}

void GlobalSoundController::RewindSound() {
    PlaySource(rewindSound, "rewindSound");
}

void GlobalSoundController::MenuPopUp() {
    PlaySource(menuPopUpSound, "menuPopUpSound");
}

void GlobalSoundController::LoadingMusicStart() {
    // Mute is checked when starting but not when stopping, so music begun before the player muted
    // it can still be stopped.
    if (muteMusicActive == 0) PlaySource(loadingMusic, "loadingMusic");
}

void GlobalSoundController::LoadingMusicStop() {
    StopSource(loadingMusic, "loadingMusic");
}

void GlobalSoundController::Missing(const char* name) {
    // Once per name and binding: a loop asked for every pass would flood the log.
    if (missing_.insert(name).second)
        engine::Log::Warning(std::string("Sound: \"") + name +
                             "\" is not bound (no such source, or its scene is gone); not played");
}

void GlobalSoundController::PlaySource(const Source& source, const char* name) {
    // The reference is checked at each call because the scene that owned the source may have gone
    // since it was bound.
    if (engine::AudioSource* s = source.get())
        s->Play();
    else
        Missing(name);
}

void GlobalSoundController::StopSource(const Source& source, const char* name) {
    if (engine::AudioSource* s = source.get())
        s->Stop();
    else
        Missing(name);
}

// clang-format off
void GlobalSoundController::DogAlertPlay() { PlaySource(dogAlert, "IncomingDogAlert"); }
// In these pairs the string is used for the log alone; which source plays was settled by the table
// in AwakeGame. Keep the two spellings equal so that both warnings name the same object.
void GlobalSoundController::DogAlertStop() { StopSource(dogAlert, "IncomingDogAlert"); }
void GlobalSoundController::SlidingWiresPlay() { PlaySource(slidingWires, "WiresSlideSound"); }
void GlobalSoundController::SlidingWiresStop() { StopSource(slidingWires, "WiresSlideSound"); }
void GlobalSoundController::BikeyMikePlay() { PlaySource(bikeyMike, "BikeyMikeSwoosh"); }
void GlobalSoundController::BikeyMikeStop() { StopSource(bikeyMike, "BikeyMikeSwoosh"); }
void GlobalSoundController::StepSoundPlay() { PlaySource(stepSound, "StepSound"); }
void GlobalSoundController::StepSoundStop() { StopSource(stepSound, "StepSound"); }
void GlobalSoundController::HoverboardSoundPlay() { PlaySource(hoverboardSound, "HoverboardSound"); }
void GlobalSoundController::HoverboardSoundStop() { StopSource(hoverboardSound, "HoverboardSound"); }
void GlobalSoundController::PrismFlyingPlay() { PlaySource(prismFlyingSound, "PrismFlyingSound"); }
void GlobalSoundController::PrismFlyingStop() { StopSource(prismFlyingSound, "PrismFlyingSound"); }
void GlobalSoundController::PrismChargingPlay() { PlaySource(prismChargingSound, "PrismChargingSound"); }
void GlobalSoundController::PrismChargingStop() { StopSource(prismChargingSound, "PrismChargingSound"); }
void GlobalSoundController::LargeDogRunningPlay() { PlaySource(largeDogRunning, "DogRunningLarge"); }
void GlobalSoundController::LargeDogRunningStop() { StopSource(largeDogRunning, "DogRunningLarge"); }
void GlobalSoundController::SmallDogRunningPlay() { PlaySource(smallDogRunning, "DogRunningSmall"); }
void GlobalSoundController::SmallDogRunningStop() { StopSource(smallDogRunning, "DogRunningSmall"); }
void GlobalSoundController::LavaLoopPlay() { PlaySource(lavaLoopSound, "LavaLoopSound"); }
void GlobalSoundController::LavaLoopStop() { StopSource(lavaLoopSound, "LavaLoopSound"); }
void GlobalSoundController::RainLoopPlay() { PlaySource(rainLoopSound, "RainLoopSound"); }
void GlobalSoundController::RainLoopStop() { StopSource(rainLoopSound, "RainLoopSound"); }
void GlobalSoundController::WindLoopPlay() { PlaySource(windLoopSound, "WindLoopSound"); }
void GlobalSoundController::WindLoopStop() { StopSource(windLoopSound, "WindLoopSound"); }
void GlobalSoundController::KittCarStop() { StopSource(kittCarSound, "KittCarSound"); }

// The sounds from here on have no flag, so ResumeGame does not bring them back after a pause.
void GlobalSoundController::EnemyHit() { PlaySource(enemyHitSound, "EnemyHit"); }
void GlobalSoundController::MacShoot() { PlaySource(macShootSound, "MacShootSound"); }
void GlobalSoundController::GhostShoot() { PlaySource(ghostShootSound, "GhostShootSound"); }
void GlobalSoundController::GhostDead() { PlaySource(ghostDeadSound, "GhostDeadSound"); }
void GlobalSoundController::InvertedShoot() { PlaySource(invertedShootSound, "LaserShotSound"); }
void GlobalSoundController::PrismShootingPlay() { PlaySource(prismShootingSound, "PrismShootingSound"); }
void GlobalSoundController::PowerupCollect() { PlaySource(powerupCollect, "PowerupCollect"); }
void GlobalSoundController::PowerupEnd() { PlaySource(powerupEnd, "PowerupEnd"); }
void GlobalSoundController::NewHighscore() { PlaySource(newHighscore, "NewHighscore"); }
// clang-format on

void GlobalSoundController::KittCarPlay() {
    if (engine::AudioSource* s = kittCarSound.get()) {
        // Rewound first, because KittCarPlayAfterPause may have left the source partway through
        // the clip.
        s->SetTime(0);
        s->Play();
    } else {
        Missing("KittCarSound");
    }
    // Reached without a source too, so the flag is cleared either way. The caller sets
    // kittCarShouldPlay; with a 5 s clip it is cleared 5 s after this call, and with no clip the
    // delay is 0.
    Invoke(&GlobalSoundController::KittCarAutoBool, kittCarSoundLength_);
}

void GlobalSoundController::KittCarAutoBool() {
    // Clears the flag without stopping the source, so a later resume no longer restarts the car.
    kittCarShouldPlay = false;
}

void GlobalSoundController::KittCarPlayAfterPause() {
    engine::AudioSource* s = kittCarSound.get();
    if (!s) {
        Missing("KittCarSound");
        return;
    }
    s->Play();
    // A 5 s clip continues from 3 s, wherever it was when the pause came. No new clearing of the
    // flag is scheduled here; that is left to the call made in KittCarPlay.
    s->SetTime(0.6f * kittCarSoundLength_);
}

void GlobalSoundController::PixelCollected() {
    // This and the three forwards below do nothing without a controller and, unlike PlaySource,
    // log nothing.
    if (SoundController* s = theSoundController.get()) s->CoinSound();
}

void GlobalSoundController::KilledEnemy() {
    if (SoundController* s = theSoundController.get()) s->RandomKilledEnemy();
}

void GlobalSoundController::SpotShooter() {
    if (SoundController* s = theSoundController.get()) s->RandomSpotShooter();
}

void GlobalSoundController::DogBark() {
    if (SoundController* s = theSoundController.get()) s->DogBark();
}

}  // namespace velkor
