#pragma once
// The hub's sounds: its music, the hero's greeting and cheers, the dog's barks and the hero's
// praise, the furniture's pop and applause, the error sound.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace velkor {

class SoundDice;

class AptSoundController : public engine::Component {
  public:
    using Source = engine::Ref<engine::AudioSource>;
    using Sources = std::vector<Source>;

    static constexpr float kGreetingMusicDelay = 0.5f;  // the greeting goes first
    static constexpr float kPraiseDelay = 0.6f;         // after a bark, game seconds
    static constexpr float kBarkRest = 0.5f;            // after the praise, before the next bark

    // Set by the hub's builder.
    Source uiError, menuMusic, furniturePop, applause, voiceHiAgain, voiceRad, voiceGoodBoy;
    Sources dogBarkingLargeSounds, dogBarkingMediumSounds, dogBarkingSmallSounds,
        catMeowingSounds;

    void Start() override;

    void StartApartmentMusic();
    void DelayedStartApartmentMusic();
    void ApartmentMute();
    void ApartmentUnmute();
    void HiAgain();
    void Rad();
    void GoodBoy();
    void Bark();
    void AppearPop();
    void Applause();
    void UiError();

    // Tests script which bark of the set plays.
    void SetDice(std::shared_ptr<SoundDice> dice);

    const Sources& currentDogBarkingSounds() const { return currentDogBarkingSounds_; }
    bool barkingAvailable() const { return barkingAvailable_; }

  private:
    engine::Routine WaitAndUpdateBarking();
    engine::Routine BarkCo();
    static void Play(const Source& s);

    Sources currentDogBarkingSounds_;
    int dogBarkingSelector_ = 0;
    bool barkingAvailable_ = true;
    std::shared_ptr<SoundDice> dice_;
};

}  // namespace velkor
