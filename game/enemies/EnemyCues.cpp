/*
 * Gives each enemy cue its text name and emits cues through a hub that may be absent.
 */
#include "game/enemies/EnemyCues.h"

namespace velkor {

// The names are string literals, so the pointers stay valid for the whole run and must not be
// freed. The switch has no default, which lets a compiler with that warning on point out a new cue
// without a name.
const char* CueName(EnemyCue cue) {
    switch (cue) {
        case EnemyCue::EnemyHit:
            return "EnemyHit";
        case EnemyCue::KilledEnemy:
            return "KilledEnemy";
        case EnemyCue::DogBark:
            return "DogBark";
        case EnemyCue::SpotShooter:
            return "SpotShooter";
        case EnemyCue::RandomSpotEnemy:
            return "RandomSpotEnemy";
        case EnemyCue::SpotEvilZudiz:
            return "SpotEvilZudiz";
        case EnemyCue::GhostDead:
            return "GhostDead";
        case EnemyCue::EvilZudizDead:
            return "EvilZudizDead";
        case EnemyCue::MacShoot:
            return "MacShoot";
        case EnemyCue::GhostShoot:
            return "GhostShoot";
        case EnemyCue::InvertedShoot:
            return "InvertedShoot";
        case EnemyCue::PrismShootingPlay:
            return "PrismShootingPlay";
        case EnemyCue::BikeyMikePlay:
            return "BikeyMikePlay";
        case EnemyCue::BikeyMikeStop:
            return "BikeyMikeStop";
        case EnemyCue::PrismFlyingPlay:
            return "PrismFlyingPlay";
        case EnemyCue::PrismFlyingStop:
            return "PrismFlyingStop";
        case EnemyCue::PrismChargingPlay:
            return "PrismChargingPlay";
        case EnemyCue::PrismChargingStop:
            return "PrismChargingStop";
        case EnemyCue::DogAlertStop:
            return "DogAlertStop";
    }
    // Reached only by a value outside the enumerators, so a caller gets an empty string and not
    // null.
    return "";
}

// The null check here spares callers their own when a scene has no hub.
void Cue(EnemyCues* cues, EnemyCue cue) {
    if (cues) cues->onCue.Emit(cue);
}

}  // namespace velkor
