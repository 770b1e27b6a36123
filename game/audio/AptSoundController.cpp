/*
 * Plays the hub's sounds from sources handed in by its builder, passing silently over an empty
 * one. Start launches a coroutine that waits for the skin service and then copies the bark set for
 * the current pet. Bark depends on that set and on barkingAvailable_, which BarkCo holds false
 * from the bark until the rest after the praise is over. Starting the music goes through a mute
 * check, while ApartmentUnmute plays it directly.
 */
#include "game/audio/AptSoundController.h"

#include "engine/platform/Settings.h"
#include "game/audio/GlobalSoundController.h"
#include "game/audio/SoundController.h"
#include "game/state/GlobalGameController.h"
#include "game/state/SkinService.h"

namespace velkor {

void AptSoundController::SetDice(std::shared_ptr<SoundDice> dice) {
    dice_ = std::move(dice);
}

void AptSoundController::Start() {
    // Dice given through SetDice before this point are kept.
    if (!dice_) dice_ = std::make_shared<SoundDice>();
    StartCoroutine(&AptSoundController::WaitAndUpdateBarking);
}

void AptSoundController::Play(const Source& s) {
    if (s) s->Play();
}

engine::Routine AptSoundController::WaitAndUpdateBarking() {
    while (!SkinService::current || !SkinService::current->skinsInitialized())
        co_await engine::NextFrame{};
    // Chosen once: a dog changed in the hub barks its own way from the next visit on.
    switch (SkinService::current->currentDogType()) {
        case 0:
            currentDogBarkingSounds_ = dogBarkingLargeSounds;
            break;
        case 1:
            currentDogBarkingSounds_ = dogBarkingMediumSounds;
            break;
        case 2:
            currentDogBarkingSounds_ = dogBarkingSmallSounds;
            break;
        case 5:
            currentDogBarkingSounds_ = catMeowingSounds;
            break;
        // Any other type leaves the set empty, so Bark does nothing for it.
        default:
            break;
    }
}

void AptSoundController::StartApartmentMusic() {
    const GlobalGameController* c = Record();
    // The delay needs both the saved key and a record with justLaunched set; with no record the
    // music starts at once.
    if (engine::Settings::HasKey("FirstLaunchPassed") && c && c->justLaunched)
        Invoke(&AptSoundController::DelayedStartApartmentMusic, kGreetingMusicDelay);
    else
        DelayedStartApartmentMusic();
}

void AptSoundController::DelayedStartApartmentMusic() {
    const GlobalSoundController* s = GlobalSoundController::sound.get();
    // Checked when the music is due, so muting during the delay still counts. Without the sound
    // service, music counts as unmuted.
    if (s && s->muteMusicActive != 0) return;
    Play(menuMusic);
}

void AptSoundController::ApartmentMute() {
    if (menuMusic) menuMusic->Stop();
}

void AptSoundController::ApartmentUnmute() {
    Play(menuMusic);
}

void AptSoundController::HiAgain() {
    Play(voiceHiAgain);
}

void AptSoundController::Rad() {
    Play(voiceRad);
}

void AptSoundController::GoodBoy() {
    // Praise already being spoken is left to finish, not started over.
    if (voiceGoodBoy && !voiceGoodBoy->isPlaying()) voiceGoodBoy->Play();
}

void AptSoundController::Bark() {
    // No set yet (or an empty one): no bark, and no praise for it either.
    if (barkingAvailable_ && !currentDogBarkingSounds_.empty())
        StartCoroutine(&AptSoundController::BarkCo);
}

engine::Routine AptSoundController::BarkCo() {
    barkingAvailable_ = false;
    const int n = static_cast<int>(currentDogBarkingSounds_.size());
    dogBarkingSelector_ = dice_ ? dice_->Range(0, n) : 0;
    Play(currentDogBarkingSounds_[dogBarkingSelector_]);
    // With a bark at 0 s, the praise comes at about 0.6 s and the next bark is possible from about
    // 1.1 s. Requests in between are dropped, not queued.
    co_await engine::WaitSeconds{kPraiseDelay};
    GoodBoy();
    co_await engine::WaitSeconds{kBarkRest};
    barkingAvailable_ = true;
}

void AptSoundController::AppearPop() {
    Play(furniturePop);
}

void AptSoundController::Applause() {
    Play(applause);
}

void AptSoundController::UiError() {
    Play(uiError);
}

}  // namespace velkor
