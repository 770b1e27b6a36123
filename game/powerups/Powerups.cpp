/*
 * Each activation gives the pickup a fresh kind: OnEnable clears the old one, ChooseKind draws and
 * SetKind sets flags, length, animation and sprite together. Update then lets it fall or removes
 * it, and contact with the hero passes the stored kind and length to the manager. ChooseKind,
 * Manager and Collected are the steps a variant can replace without touching the contact handling.
 */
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
    if (engine::Animator* a = animator_.get()) a->SetInteger("ChosenPowerup", 0);
    freezeEnemies = dogShield = moneyMagnet = tripleBullets = false;
    ChooseKind();
}

// Without a record the length stays 0, but a kind is still shown.
void Powerups::ChooseKind() {
    const int kind = engine::Random::Range(0, kPowerupKinds);
    GlobalGameController* c = Record();
    float length = 0;
    if (c) {
        switch (kind) {
            case kFreezeEnemies:
                length = c->freezeEnemiesLength;
                break;
            case kDogShield:
                length = c->dogShieldLength;
                break;
            case kMoneyMagnet:
                length = c->moneyMagnetLength;
                break;
            default:
                length = c->tripleBulletsLength;
                break;
        }
    }
    SetKind(kind, length);
}

// Exactly one flag ends up set, since triple bullets takes whatever the other three do not. The
// animator's number is one higher than the kind because 0 is its reset value: kind 2 sets
// moneyMagnet, sends 3 and shows sprite 2.
void Powerups::SetKind(int kind, float length) {
    powerupSelector = kind;
    freezeEnemies = kind == kFreezeEnemies;
    dogShield = kind == kDogShield;
    moneyMagnet = kind == kMoneyMagnet;
    tripleBullets = !freezeEnemies && !dogShield && !moneyMagnet;
    currentPowerupLength = length;
    if (engine::Animator* a = animator_.get()) a->SetInteger("ChosenPowerup", powerupSelector + 1);
    if (engine::SpriteRenderer* s = sprite_.get())
        s->sprite = powerupSprites[static_cast<size_t>(powerupSelector)];
}

void Powerups::Update() {
    engine::Vector3 p = transform().position();
    engine::Vector2 from{p.x, p.y};
    // The line reaches groundCheckVector below the centre, one unit down by default. While it hits
    // nothing the pickup drops a row per frame.
    if (!engine::Physics2D::Linecast(from, from + groundCheckVector, groundMask))
        transform().SetPosition({p.x, p.y - kDrop, p.z});
    GlobalGameController* c = Record();
    // The position is read again after the drop, so with the lava floor active a fall from 0.5 to
    // -2.4 removes the pickup in the same frame.
    if (c && (c->bonusLevelActive || (c->lavaFloorActive && transform().position().y < -2)))
        gameObject().SetActive(false);
}

void Powerups::OnTriggerEnter2D(engine::Collider2D& other) {
    // The active check ignores a further contact once the first has switched the pickup off, so
    // one pickup starts one powerup.
    if (!gameObject().activeInHierarchy() || other.gameObject().layer() != layers::kHero) return;
    GlobalGameController* c = Record();
    PowerupManager* manager = Manager();
    if (manager)
        manager->ActivatePowerup(freezeEnemies, moneyMagnet, dogShield, tripleBullets,
                                 currentPowerupLength, powerupSelector);
    if (engine::Animator* a = animator_.get()) a->SetInteger("ChosenPowerup", 0);
    // Switching off leaves powerupSelector as it is, so the effect and Collected below can still
    // read it.
    gameObject().SetActive(false);
    if (PowerupVFXGenerator* vfx = c ? c->thePowerupVFX.get() : nullptr)
        vfx->PowerupPickedUp(powerupSelector);
    Collected(manager);
}

PowerupManager* Powerups::Manager() const {
    return RecordRef(&GlobalGameController::thePowerupManager);
}

void Powerups::Collected(PowerupManager* manager) {
    GlobalGameController* c = Record();
    // Without a record nothing is counted and no voice line is requested.
    if (!c) return;
    ++c->thisRunPowerupsCollected;
    c->ResetScoreAndDistanceWithoutPowerups();
    c->lastPowerupPickupTimestamp = c->timeSinceStart;
    if (powerupSelector != kDogShield && manager) manager->PowerupStartVoice();
}

}  // namespace velkor
