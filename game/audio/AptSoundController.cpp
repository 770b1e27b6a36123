#include "game/audio/AptSoundController.h"

namespace velkor {

// Silent until the hub's sound lands; the hub's parts call these.
void AptSoundController::StartApartmentMusic() {}
void AptSoundController::DelayedStartApartmentMusic() {}
void AptSoundController::ApartmentMute() {}
void AptSoundController::ApartmentUnmute() {}
void AptSoundController::HiAgain() {}
void AptSoundController::Rad() {}
void AptSoundController::GoodBoy() {}
void AptSoundController::Bark() {}
void AptSoundController::AppearPop() {}
void AptSoundController::Applause() {}
void AptSoundController::UiError() {}

}  // namespace velkor
