#pragma once
// What the enemies tell the parts that present them. Sounds, voice lines and barks go out as cues
// in the order the rules play them; the sound service and the run's sound controller connect to
// onCue and play what each cue names. The run screens connect to the shake hint. One EnemyCues
// sits on the enemy spawner's object; the scene builder hands it to every enemy it makes.
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace velkor {

enum class EnemyCue {
    EnemyHit,           // the "EnemyHit" source: an enemy took a hero's shot
    KilledEnemy,        // the kill voice line
    DogBark,            // an enemy came on screen
    SpotShooter,        // the shooter came on screen
    RandomSpotEnemy,    // another enemy came on screen (not the shooter or the mid flyer)
    SpotEvilZudiz,      // the mid flyer came on screen
    GhostDead,          // the flying enemy died
    EvilZudizDead,      // the mid flyer died
    MacShoot,           // the shooter fired
    GhostShoot,         // the flying enemy fired
    InvertedShoot,      // the mid flyer fired
    PrismShootingPlay,  // the big flyer fired its beam
    BikeyMikePlay,      // loops: start or stop the source; the flag is already set or cleared
    BikeyMikeStop,
    PrismFlyingPlay,
    PrismFlyingStop,
    PrismChargingPlay,
    PrismChargingStop,
    DogAlertStop,
};

// The name of the sound operation a cue stands for ("GhostDead", "BikeyMikeStop", ...).
const char* CueName(EnemyCue cue);

class EnemyCues : public engine::Component {
  public:
    engine::Signal<EnemyCue> onCue;
    engine::Signal<> onShakeYourPhoneText;  // a flyer came on screen: the shake hint, maybe
};

// Emits on `cues` when the scene has them; nothing otherwise.
void Cue(EnemyCues* cues, EnemyCue cue);

}  // namespace velkor
