#pragma once
// The hub's sounds: its music, the hero's greeting and cheers, the dog's barks and the hero's
// praise, the furniture's pop and applause, the error sound.
#include "engine/core/Component.h"

namespace velkor {

class AptSoundController : public engine::Component {
  public:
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
};

}  // namespace velkor
