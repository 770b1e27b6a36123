#include "game/powerups/Powerups.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/powerups/PowerupManager.h"
#include "game/powerups/PowerupVFX.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

void Powerups::Awake() {
    animator_ = GetComponent<engine::Animator>();
    sprite_ = GetComponent<engine::SpriteRenderer>();
}

void Powerups::OnEnable() {
    engine::Animator* a = animator_.get();
    if (a) a->SetInteger("ChosenPowerup", 0);
    freezeEnemies = dogShield = moneyMagnet = tripleBullets = false;
    powerupSelector = engine::Random::Range(0, kPowerupKinds);
    GlobalGameController* c = Record();
    switch (powerupSelector) {
        case kFreezeEnemies:
            freezeEnemies = true;
            currentPowerupLength = c ? c->freezeEnemiesLength : 0;
            break;
        case kDogShield:
            dogShield = true;
            currentPowerupLength = c ? c->dogShieldLength : 0;
            break;
        case kMoneyMagnet:
            moneyMagnet = true;
            currentPowerupLength = c ? c->moneyMagnetLength : 0;
            break;
        default:
            tripleBullets = true;
            currentPowerupLength = c ? c->tripleBulletsLength : 0;
            break;
    }
    if (a) a->SetInteger("ChosenPowerup", powerupSelector + 1);
    if (engine::SpriteRenderer* s = sprite_.get())
        s->sprite = powerupSprites[static_cast<size_t>(powerupSelector)];
}

void Powerups::Update() {
    engine::Vector3 p = transform().position();
    engine::Vector2 from{p.x, p.y};
    if (!engine::Physics2D::Linecast(from, from + groundCheckVector, groundMask))
        transform().SetPosition({p.x, p.y - kDrop, p.z});
    GlobalGameController* c = Record();
    if (c && (c->bonusLevelActive || (c->lavaFloorActive && transform().position().y < -2)))
        gameObject().SetActive(false);
}

void Powerups::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject().activeInHierarchy() || other.gameObject().layer() != layers::kHero) return;
    GlobalGameController* c = Record();
    PowerupManager* manager = c ? c->thePowerupManager.get() : nullptr;
    if (manager)
        manager->ActivatePowerup(freezeEnemies, moneyMagnet, dogShield, tripleBullets,
                                 currentPowerupLength, powerupSelector);
    if (engine::Animator* a = animator_.get()) a->SetInteger("ChosenPowerup", 0);
    gameObject().SetActive(false);
    if (PowerupVFXGenerator* vfx = c ? c->thePowerupVFX.get() : nullptr)
        vfx->PowerupPickedUp(powerupSelector);
    if (!c) return;
    ++c->thisRunPowerupsCollected;
    c->ResetScoreAndDistanceWithoutPowerups();
    c->lastPowerupPickupTimestamp = c->timeSinceStart;
    if (powerupSelector != kDogShield && manager) manager->PowerupStartVoice();
}

}  // namespace velkor
