#pragma once
// The hub scene "Apartment_1": its camera and canvas, the flow controller, the interface, the
// hub's sounds and haptics, then the menus, the settings and the room, each from its own part
// builder. Runs inside a scene build (a construction scope).
#include "game/scenes/AptTuning.h"

namespace velkor {

// A scene that breaks a precondition (see SceneValidator.h) is refused.
void BuildApartmentScene(const AptTuning& tuning = AptTuning{});

}  // namespace velkor
