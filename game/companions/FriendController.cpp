/*
 * Drives a friend from waiting beside the hero through its power to its exit. Update first lets
 * the kind's Leave change the distance or switch the object off, then handles the bonus level, the
 * look below, the intro's rise, the animator and the death whirl; LateUpdate places the friend
 * from the resulting distance. StartPower must come before the release, because its coroutine
 * saves the position that BackToStore returns to. The record's friendActive holds the shockwave
 * and shooter kinds in place until it clears, while the rolling kind leaves on its own activated
 * flag.
 */
#include "game/companions/FriendController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/companions/CompanionMotion.h"
#include "game/run/PlayerController.h"
#include "game/state/GlobalGameController.h"
#include "game/world/ExplosionGenerator.h"
#include "game/world/MiscGenerator.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

namespace {

MiscGenerator* Generator() {
    return RecordRef(&GlobalGameController::theMiscGenerator);
}

}  // namespace

bool FriendController::InTutorial() const {
    return RecordFlag(&GlobalGameController::tutorialActive) &&
           static_cast<bool>(tutorialHooks.hero);
}

// The tutorial's hero comes first, then the player controller, then the record's plain transform.
// The result can be null.
engine::Transform* FriendController::Hero() const {
    GlobalGameController* c = Record();
    if (!c) return nullptr;
    if (InTutorial()) return tutorialHooks.hero();
    if (PlayerController* hero = c->thePlayer.get()) return &hero->transform();
    return c->heroTransform.get();
}

void FriendController::Awake() {
    myRigidbody2d = GetComponent<engine::Rigidbody2D>();
    myAnimator = GetComponent<engine::Animator>();
    mySpriteRenderer = GetComponent<engine::SpriteRenderer>();
}

// Clears what an earlier use may have left, such as the whirl's turn and shrunken scale, before
// the kind's own Enabled runs.
void FriendController::OnEnable() {
    movingUp = false;
    hiddenByBonus_ = false;
    playerDead = false;
    lastScaleVector = {1, 1, 1};
    transform().SetLocalScale(lastScaleVector);
    transform().SetLocalRotationZ(0);
    if (engine::SpriteRenderer* s = mySpriteRenderer.get()) s->sortingOrder = kDefaultOrder;
    // Keeps the first Probe from reading the move to a new place as a jump.
    lastPosition = transform().position();
    Enabled();
}

// isVisible records the request even without a renderer, while spriteShown asks the renderer
// itself.
void FriendController::ShowSprite(bool on) {
    if (engine::SpriteRenderer* s = mySpriteRenderer.get()) s->SetEnabled(on);
    isVisible = on;
}

bool FriendController::spriteShown() const {
    engine::SpriteRenderer* s = mySpriteRenderer.get();
    return s && s->enabled();
}

// Undoes the intro's lift and front sorting. positionStore holds a useful place only once
// StartPowerCo has run.
void FriendController::BackToStore() {
    transform().SetPosition(positionStore);
    if (engine::SpriteRenderer* s = mySpriteRenderer.get()) s->sortingOrder = kDefaultOrder;
}

void FriendController::Probe() {
    engine::Vector3 p = transform().position();
    GroundProbeResult r = ProbeGround({p.x, p.y}, 1.0f / 3.0f, whatIsGroundWires, groundCheckHits);
    groundRaycastHits = r.hits;
    groundRayGroundHits = r.ground;
    groundRayWiresHits = r.wires;
    groundedRayTrue = r.ground > 0;
    wiresRayTrue = r.wires > 0;
    // lastPosition is from the end of the previous Update, so this must run before Update stores
    // the new one.
    const float dy = std::fabs(p.y - lastPosition.y);
    grounded = groundedRayTrue && dy < 0.05f;
    wiresGrounded = wiresRayTrue && dy < 0.02f;
    if (wiresGrounded != wiresVfxActive) {
        wiresVfxActive = wiresGrounded;
        engine::SetActive(wiresVfx, wiresGrounded);
    }
    if (!grounded && !wiresGrounded) jumpingUp = p.y >= lastPosition.y;
}

void FriendController::Update() {
    Leave();
    // Leave may have switched the friend off, and nothing below should run for it then.
    if (!gameObject().activeInHierarchy()) return;

    GlobalGameController* c = Record();
    if (c && c->bonusLevelActive) {
        // The flag is set only when the bonus level did the hiding, so a sprite that was already
        // hidden, such as a rolling friend's, is not brought back when the level ends.
        if (spriteShown()) {
            if (leavesInBonus()) {
                gameObject().SetActive(false);
                return;
            }
            ShowSprite(false);
            hiddenByBonus_ = true;
        }
    } else if (hiddenByBonus_) {
        hiddenByBonus_ = false;
        ShowSprite(true);
    }

    // Taken afresh from the record each frame, replacing whatever PlayerDead set.
    playerDead = c && c->playerDead;
    Probe();

    // The rise uses real time because game time stands still in the intro: 2 units at 3 per second
    // take about 0.67 s. The follow's share, damping x frame time, is then 0, so LateUpdate does
    // not pull the friend back down.
    if (movingUp) {
        engine::Vector3 p = transform().position();
        movingUpPos = {p.x, p.y + engine::Time::unscaledDeltaTime() * kRiseSpeed, p.z};
        transform().SetPosition(movingUpPos);
        if (movingUpPos.y >= positionStore.y + kRise) movingUp = false;
    }

    if (engine::Animator* a = myAnimator.get(); a && a->runtimeAnimatorController()) {
        a->SetBool("NotGrounded", !grounded);
        a->SetBool("JumpingUp", jumpingUp);
        a->SetBool("Wires", wiresGrounded);
        a->SetBool("Magnet", c && c->moneyMagnetActive);
    }

    // Stored after the rise, so the intro's lift does not count as a height change in the next
    // Probe.
    lastPosition = transform().position();
    if (playerDead && c && c->friendActive) AnimateDeath();
}

// At 0.006 a frame the full scale of 1 is gone after about 167 frames.
void FriendController::AnimateDeath() {
    Whirl(transform(), lastScaleVector, deathAnimationRotationSpeed, 0.006f, distance);
}

void FriendController::LateUpdate() {
    engine::Transform* t = target.get();
    if (!t) return;
    wantedRotationAngle = currentRotationAngle = 0;
    // A rolling friend answers false to followsHeight once activated and so keeps its height while
    // the hero jumps.
    transform().SetPosition(FollowBeside(transform(), t->position(), distance, height,
                                         heightDamping, followsHeight(), playerDead, wantedHeight,
                                         currentHeight));
}

void FriendController::StartPower() {
    if (engine::SpriteRenderer* s = mySpriteRenderer.get()) s->sortingOrder = kFrontOrder;
    StartCoroutine(&FriendController::StartPowerCo);
    PowerStarted();
}

// Update does the lifting and clears movingUp, so this only waits for it; the effect appears at
// the top of the rise.
engine::Routine FriendController::StartPowerCo() {
    positionStore = transform().position();
    movingUp = true;
    while (movingUp) co_await engine::NextFrame{};
    // In the tutorial the generator is not used even when the effect hook is empty.
    if (InTutorial()) {
        if (tutorialHooks.powerVfx) tutorialHooks.powerVfx();
    } else if (MiscGenerator* gen = Generator()) {
        gen->SpawnFriendPowerVfx();
    }
}

void FriendController::ShoutBye() {
    if (MiscGenerator* gen = Generator()) gen->FriendByeVoice(kind());
}

void FriendController::PlayerDead() {
    if (engine::Rigidbody2D* rb = myRigidbody2d.get()) rb->SetConstraints(engine::kConstraintsNone);
    playerDead = true;
}

// The shockwave's friend.

void FriendController::FollowTheHero() {
    // Hero may give null, and LateUpdate then leaves the friend where it is. The live values are
    // copied from the tuning because leaving and rolling change them.
    target = Hero();
    distance = tuning.distanceStore;
    height = tuning.height;
    heightDamping = tuning.heightDampingStore;
    rotationDamping = tuning.rotationDamping;
    ShowSprite(true);
}

void FriendControllerShockwave::Enabled() {
    if (RecordFlag(&GlobalGameController::gameStarted)) FollowTheHero();
}

// Falls back 2 units per second once friendActive clears: from -1.5 the offset is -5.5 after two
// seconds.
void FriendControllerShockwave::Leave() {
    if (!RecordFlag(&GlobalGameController::friendActive))
        distance -= kFallBackSpeed * engine::Time::deltaTime();
}

bool FriendControllerShockwave::leavesInBonus() const {
    return !RecordFlag(&GlobalGameController::friendActive);
}

void FriendControllerShockwave::PowerStarted() {
    // Game time stands still through the intro: the shout comes 1.8 s after the release.
    Invoke(&FriendController::ShoutBye, kByeDelay);
}

void FriendControllerShockwave::ContinuePower() {
    BackToStore();
}

// The shooter.

void FriendControllerShooter::Enabled() {
    if (!RecordFlag(&GlobalGameController::gameStarted)) return;
    FollowTheHero();
    // The length of the whole burst: 3 lasers 0.2 s apart give 0.6 s.
    shootingTimer = tuning.timeBetweenShots * static_cast<float>(tuning.timesToShoot);
}

// The timer runs only after friendActive clears and holds the friend beside the hero for the burst
// before it starts to fall back.
void FriendControllerShooter::Leave() {
    if (RecordFlag(&GlobalGameController::friendActive)) return;
    if (shootingTimer > 0)
        shootingTimer -= engine::Time::deltaTime();
    else
        distance -= kFallBackSpeed * engine::Time::deltaTime();
}

bool FriendControllerShooter::leavesInBonus() const {
    return !RecordFlag(&GlobalGameController::friendActive);
}

void FriendControllerShooter::FriendShoot() {
    BackToStore();
    PlayerController* hero = RecordRef(&GlobalGameController::thePlayer);
    // Taken once per burst, so a hero who speeds up midway does not change the later lasers.
    laserSpeed = tuning.laserSpeedSet + (hero ? hero->moveSpeed : 0);
    shootingCounter = tuning.timesToShoot;
    CancelInvoke(&FriendControllerShooter::ShootAFewTimes);
    // ShootAFewTimes fires before it counts down, so a count of 0 must not start it or one laser
    // would still go out.
    if (shootingCounter > 0)
        InvokeRepeating(&FriendControllerShooter::ShootAFewTimes, 0, tuning.timeBetweenShots);
    // With a timer of 0.6 the shout comes 1.6 s from here, a second after the burst's length.
    Invoke(&FriendController::ShoutBye, shootingTimer + 1);
}

void FriendControllerShooter::ShootAFewTimes() {
    GlobalGameController* c = Record();
    engine::Transform& spawn = laserSpawn ? *laserSpawn : transform();
    engine::Vector3 p = spawn.position();
    if (ObjectPooler* pool = c ? c->shootingFriendLaserPool.get() : nullptr) {
        engine::GameObject* laser = pool->GetPooledObject();
        // One unit along the spawn's up and half a unit along its right: an unturned spawn at (2,
        // 1) gives (2.5, 2).
        engine::Vector2 muzzle = engine::Vector2{p.x, p.y} + spawn.up() + spawn.right() / 2;
        laser->transform().SetPosition({muzzle.x, muzzle.y, p.z});
        laser->transform().SetRotationZ(spawn.rotationZ());
        // Switched on only once placed and turned, so whatever runs on enabling finds it at the
        // muzzle.
        laser->SetActive(true);
        // Straight ahead at the speed taken when the burst began, whatever the friend's facing.
        if (auto* body = laser->GetComponent<engine::Rigidbody2D>())
            body->SetVelocity({laserSpeed, 0});
    }
    if (ExplosionGenerator* e = c ? c->theExplosionGenerator.get() : nullptr)
        e->SpawnShootTripleVfx(transform().position() + shootingPositionAdjustment);
    if (shotSound) shotSound->Play();
    // From 3 the count goes 2, 1, 0, and the third call ends the repetition.
    if (--shootingCounter <= 0) {
        shootingCounter = 0;
        CancelInvoke(&FriendControllerShooter::ShootAFewTimes);
    }
}

// The rolling friend.

void FriendControllerRolling::Enabled() {
    GlobalGameController* c = Record();
    // Outside a started run or the tutorial (a pool filling at build time) nothing happens.
    if (!c || !(c->gameStarted || InTutorial())) return;
    FollowTheHero();
    // A friend used before may still be rolling by its flags, so the effect, box and tag are all
    // put back to waiting.
    activated = false;
    engine::SetActive(rollingVfx, false);
    if (engine::Collider2D* box = rollingCollider.get()) box->SetEnabled(false);
    heightDampingStore = tuning.heightDampingStore;
    gameObject().SetTag("Untagged");
}

// The offset grows until it passes 20: from -2 at 10 units per second that takes 2.2 s. Update
// then sees the inactive object and stops.
void FriendControllerRolling::Leave() {
    if (!activated) return;
    distance += engine::Time::deltaTime() * tuning.rollingSpeed;
    if (distance > kLeaveDistance) {
        ShoutBye();
        gameObject().SetActive(false);
    }
}

// The activated flag starts Leave's run ahead, stops the height follow and marks the friend as
// leaving in a bonus level. The tag is the one the shielded dog carries, and the rolling effect
// takes the sprite's place.
void FriendControllerRolling::Activate() {
    BackToStore();
    activated = true;
    gameObject().SetTag("dogshield");
    if (engine::Collider2D* box = rollingCollider.get()) box->SetEnabled(true);
    heightDamping = kRollingHeightDamping;
    engine::SetActive(rollingVfx, true);
    ShowSprite(false);
}

}  // namespace velkor
