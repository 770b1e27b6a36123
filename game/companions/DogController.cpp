/*
 * Runs the dog that accompanies the hero. Update looks below the dog, turns the hits and the
 * height change since the last frame into grounded, wires and jump states, and hands these to the
 * animator, the effects and the running loop. LateUpdate then places the dog beside its target
 * from the live distance and height. Shield start and stop drive the size through two coroutines
 * that share currentScale_, so one is stopped before the other begins. Once PlayerDead has set
 * playerDead_, the shield no longer touches the size and each Update ends with the death whirl.
 */
#include "game/companions/DogController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/audio/GlobalSoundController.h"
#include "game/companions/CompanionMotion.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/state/GlobalGameController.h"
#include "game/state/SkinService.h"

namespace velkor {

void DogController::Awake() {
    animator_ = GetComponent<engine::Animator>();
    body_ = GetComponent<engine::Rigidbody2D>();
    sprite_ = GetComponent<engine::SpriteRenderer>();
    gameObject().SetTag("dog");
}

void DogController::Start() {
    distance = tuning.distance;
    height = tuning.height;
    heightDamping = tuning.heightDamping;
    rotationDamping = tuning.rotationDamping;
    distanceStore_ = distance;
    distanceShield_ = distance + 0.5f;
    heightStore_ = height;
    // Shield and wires together lower the dog by 2.9: a height of 1 becomes -1.9. Update eases
    // toward this value and back.
    heightShieldWires_ = height - 2.9f;
    if (engine::Animator* a = animator_.get()) a->SetSpeed(1);
    SetScale(kDefaultScale);
    // Without this the first Update would measure its height change from 0 and could take the
    // starting height for a jump.
    lastY_ = transform().position().y;
    StartCoroutine(&DogController::CheckTypeOfDog);

    GlobalGameController* c = Record();
    // With no record or no run manager the dog still follows, but the run's signals never reach
    // it.
    if (GameManager* run = c ? c->theGameManager.get() : nullptr) {
        run->onDogVisible.Connect(this, &DogController::SetVisible);
        run->onDogCheckScale.Connect(this, &DogController::CheckScale);
        run->onDogPlayerDead.Connect(this, &DogController::PlayerDead);
    }
    if (PlayerController* hero = c ? c->thePlayer.get() : nullptr)
        hero->onWires.Connect(this, &DogController::SetPlayerOnWires);
}

engine::Routine DogController::CheckTypeOfDog() {
    // Until the skin catalogue is ready the dog is of kind 0.
    co_await engine::WaitUntil{[] {
        SkinService* skins = SkinService::current.get();
        return skins && skins->skinsInitialized();
    }};
    // The wait returns no pointer, so the service is looked up again. The kind found here replaces
    // one set earlier through SetTypeOfDog.
    if (SkinService* skins = SkinService::current.get()) currentDogType_ = skins->currentDogType();
}

void DogController::SetTypeOfDog(int type) {
    currentDogType_ = type;
}

void DogController::SetVisible(bool on) {
    if (engine::SpriteRenderer* s = sprite_.get()) s->SetEnabled(on);
}

// A hit only says that something lies within the probe's length, not that the dog stands on it;
// Update adds the height test for that.
void DogController::Probe() {
    engine::Vector3 p = transform().position();
    GroundProbeResult r = ProbeGround({p.x, p.y}, kProbeLength, whatIsGroundWires, groundCheckHits);
    groundRaycastHits = r.hits;
    groundRayGroundHits = r.ground;
    groundRayWiresHits = r.wires;
    groundedRayTrue = r.ground > 0;
    wiresRayTrue = r.wires > 0;
}

void DogController::Update() {
    GlobalGameController* c = Record();
    Probe();
    const float y = transform().position().y;
    const float dy = std::fabs(y - lastY_);
    // The limits are units moved in one frame, and wires are stricter: a change of 0.03 still
    // counts as standing on ground but not on wires.
    grounded = groundedRayTrue && dy < 0.05f;
    wiresGrounded = wiresRayTrue && dy < 0.02f;
    // Nothing but ground hits rule this out, so it marks the top of a jump and also holds on wires
    // with no ground in reach.
    jumpingMiddle = !groundedRayTrue && dy < 0.05f;
    // On ground or wires the last value is kept; in the air an unchanged height counts as up.
    if (!grounded && !wiresGrounded) jumpingUp = y >= lastY_;

    const bool magnet = c && c->moneyMagnetActive;
    wiresAnimationRequired = wiresGrounded || magnet;
    // Acting only on a change keeps the hoverboard from being switched every frame; the wires
    // effect below works the same way.
    if (magnet != dogHoverboardActive) {
        dogHoverboardActive = magnet;
        engine::SetActive(dogHoverboard, magnet);
    }

    if (engine::Animator* a = animator_.get(); a && a->runtimeAnimatorController()) {
        a->SetBool("NotGrounded", !grounded);
        a->SetBool("JumpingUp", jumpingUp);
        a->SetBool("JumpingMiddle", jumpingMiddle);
        a->SetBool("Wires", wiresAnimationRequired);
    }

    // Rewritten every frame, so shieldActive_ is what decides the tag; a tag set elsewhere lasts
    // until the next Update.
    gameObject().SetTag(shieldActive_ ? "dogshield" : "dog");

    if (wiresGrounded != wiresVfxActive) {
        wiresVfxActive = wiresGrounded;
        engine::SetActive(wiresVfx, wiresGrounded);
    }

    const float step = kHeightSpeed * engine::Time::deltaTime();
    // At 14 units per second the 2.9 drop takes about 0.21 s. The follow's own damping comes on
    // top of this.
    height = engine::Mathf::MoveTowards(
        height, shieldActive_ && playerOnWires ? heightShieldWires_ : heightStore_, step);

    UpdateRunningSound();

    // The flag remembers that a bonus level was running, so the shield effect is switched off
    // once, on the first frame after it.
    if (c && c->bonusLevelActive) {
        checkShieldVfx = true;
    } else if (checkShieldVfx) {
        engine::SetActive(shieldVfx, false);
        checkShieldVfx = false;
    }

    // Stored before LateUpdate moves the dog, so the next Update's height change includes that
    // follow step.
    lastY_ = transform().position().y;
    if (playerDead_) AnimateDeath();
}

// Acts only when grounded and the shared flag disagree, so a loop is not restarted each frame. A
// kind outside 0 to 2 sets the flag without a sound. Both loops are stopped on leaving the ground
// because the kind may have changed since one began.
void DogController::UpdateRunningSound() {
    using S = GlobalSoundController;
    const bool playing = LoopFlag(&S::dogRunningShouldPlay);
    if (grounded && !playing) {
        if (currentDogType_ == 0 || currentDogType_ == 1) {
            if (largeDogRunningSound) largeDogRunningSound->Play();
        } else if (currentDogType_ == 2) {
            if (smallDogRunningSound) smallDogRunningSound->Play();
        }
        SetLoopFlag(&S::dogRunningShouldPlay, true);
    } else if (!grounded && playing) {
        if (largeDogRunningSound) largeDogRunningSound->Stop();
        if (smallDogRunningSound) smallDogRunningSound->Stop();
        SetLoopFlag(&S::dogRunningShouldPlay, false);
    }
}

// Shrinks from the scale PlayerDead saved: at 0.003 a frame, a dog of 0.5 is gone after about 167
// frames.
void DogController::AnimateDeath() {
    // It drifts toward the hero's place as it whirls.
    Whirl(transform(), lastScaleVector_, kDeathRotationSpeed, 0.003f, distance);
}

void DogController::LateUpdate() {
    engine::Transform* t = target.get();
    if (!t) return;
    wantedRotationAngle = currentRotationAngle = 0;
    transform().SetPosition(FollowBeside(transform(), t->position(), distance, height,
                                         heightDamping, true, playerDead_, wantedHeight,
                                         currentHeight));
}

// The field and the transform change together because the resize coroutines and CheckScale read
// only the field. The death whirl goes past it and works on the transform.
void DogController::SetScale(float s) {
    currentScale_ = s;
    transform().SetLocalScale({s, s, s});
}

void DogController::StartResize(bool grow) {
    // One resize at a time: a shield ended just after it began must not leave both running.
    StopCoroutine(&DogController::IncreaseScale);
    StopCoroutine(&DogController::DecreaseScale);
    if (grow)
        StartCoroutine(&DogController::IncreaseScale);
    else
        StartCoroutine(&DogController::DecreaseScale);
}

// MoveTowards lands exactly on its goal, so comparing floats for equality ends the loop. At one
// unit per second, growing from 0.5 to 1 takes half a second; a resize cut short continues from
// the size reached.
engine::Routine DogController::IncreaseScale() {
    while (currentScale_ != kDogShieldScale) {
        SetScale(engine::Mathf::MoveTowards(currentScale_, kDogShieldScale,
                                            engine::Time::deltaTime()));
        if (currentScale_ == kDogShieldScale) break;
        co_await engine::NextFrame{};
    }
}

engine::Routine DogController::DecreaseScale() {
    while (currentScale_ != kDefaultScale) {
        SetScale(
            engine::Mathf::MoveTowards(currentScale_, kDefaultScale, engine::Time::deltaTime()));
        if (currentScale_ == kDefaultScale) break;
        co_await engine::NextFrame{};
    }
}

void DogController::StartShield() {
    shieldActive_ = true;
    onShieldStartVoice.Emit();
    distance = engine::Mathf::MoveTowards(distance, distanceShield_,
                                          2 * engine::Time::deltaTime());
    gameObject().SetTag("dogshield");
    if (!playerDead_) StartResize(true);
    if (engine::Animator* a = animator_.get()) a->SetSpeed(0.7f);
    // A second start within the delay restarts the wait instead of queuing another call.
    CancelInvoke(&DogController::StartShieldSprite);
    Invoke(&DogController::StartShieldSprite, kShieldSpriteDelay);
}

void DogController::StartShieldSprite() {
    // A shield ended before its sprite was due shows none.
    if (shieldActive_) engine::SetActive(shieldVfx, true);
}

// The voice test comes before the flag is cleared, so a stop without a running shield is silent
// but still tidies up. After the hero's death the size and the animator speed are left alone.
void DogController::StopShield() {
    if (shieldActive_ && !playerDead_) onShieldEndVoice.Emit();
    shieldActive_ = false;
    distance =
        engine::Mathf::MoveTowards(distance, distanceStore_, 2 * engine::Time::deltaTime());
    gameObject().SetTag("dog");
    CancelInvoke(&DogController::StartShieldSprite);
    engine::SetActive(shieldVfx, false);
    if (!playerDead_) {
        StartResize(false);
        if (engine::Animator* a = animator_.get()) a->SetSpeed(1);
    }
}

void DogController::CheckScale() {
    if (shieldActive_ || currentScale_ <= kDefaultScale) return;
    // A growth still running would carry on from the size set below.
    StopCoroutine(&DogController::IncreaseScale);
    StopCoroutine(&DogController::DecreaseScale);
    SetScale(kDefaultScale);
}

void DogController::PlayerDead() {
    if (engine::Rigidbody2D* rb = body_.get()) rb->SetConstraints(engine::kConstraintsNone);
    // Later calls stop here, so the scale the whirl is counting down is not saved again.
    if (playerDead_) return;
    playerDead_ = true;
    // The death shrink takes over from whatever size the dog has now.
    StopCoroutine(&DogController::IncreaseScale);
    StopCoroutine(&DogController::DecreaseScale);
    lastScaleVector_ = transform().localScale();
}

}  // namespace velkor
