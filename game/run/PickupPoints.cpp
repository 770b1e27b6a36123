/*
 * Runs a pixel from laying to leaving through two flags: magnetFlagged makes LateUpdate pull it to
 * the hero, and bonusFlagged makes Update sweep it left. Leaving switches the object off, and
 * OnDisable then clears both flags, so the next use starts fresh.
 */
#include "game/run/PickupPoints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/run/PlayerController.h"
#include "game/run/ScoreManager.h"
#include "game/state/GlobalGameController.h"
#include "game/world/PixelVFXGenerator.h"

namespace velkor {

namespace {}  // namespace

void PickupPoints::Awake() {
    myAnimator_ = GetComponent<engine::Animator>();
}

void PickupPoints::OnEnable() {
    bonusAnimationSet = false;
    // Sampled on enabling: it marks the pixels that belong to the bonus level, and Update retires
    // the others while that level runs.
    if (GlobalGameController* c = Record(); c && c->bonusLevelActive) bonusFlagged = true;
}

void PickupPoints::Leave() {
    gameObject().SetActive(false);
}

void PickupPoints::Update() {
    GlobalGameController* c = Record();
    if (!c) return;
    engine::Transform& t = transform();
    PlayerController* hero = c->thePlayer.get();
    // Once caught, a pixel stays caught even if the magnet ends, until it is picked up or
    // disabled.
    if (c->moneyMagnetActive && hero && !magnetFlagged) {
        engine::Vector3 d = hero->transform().position() - t.position();
        // Depth is left out: offsets of 3 and 4 give 5, inside the default 6.
        if (engine::Vector2{d.x, d.y}.magnitude() < magnetMaxDistance) magnetFlagged = true;
    }
    if (bonusFlagged) {
        engine::Vector3 p = t.position();
        p.x -= kBonusSpeed * engine::Time::deltaTime();
        t.SetPosition(p);
        if (!c->bonusLevelActive) {
            // Lowered before leaving, to undo what the branch below raised.
            if (moneyToGive == 1 && myAnimator_) myAnimator_->SetBool("Bonus", false);
            Leave();
            return;
        }
        if (moneyToGive == 1 && !bonusAnimationSet) {
            if (myAnimator_) myAnimator_->SetBool("Bonus", true);
            bonusAnimationSet = true;
        }
    }
    if (c->bonusLevelActive && !bonusFlagged) {
        Leave();
        return;
    }
    // A pixel already caught is spared, so the magnet can still lift it out.
    if (c->lavaFloorActive && t.position().y < kLavaDepth && !magnetFlagged) Leave();
}

void PickupPoints::LateUpdate() {
    if (!magnetFlagged) return;
    GlobalGameController* c = Record();
    if (!c || !c->gameStarted) {
        Leave();
        return;
    }
    PlayerController* hero = c->thePlayer.get();
    if (!hero) return;
    engine::Vector3 h = hero->transform().position();
    engine::Vector3 target{h.x + 0.1f, h.y + 0.5f, transform().position().z};
    // A step is at most 15 times the frame time, 0.3 for 0.02 s, and stops at the target rather
    // than passing it.
    transform().SetPosition(engine::Vector3::MoveTowards(transform().position(), target,
                                                         kMagnetSpeed * engine::Time::deltaTime()));
}

void PickupPoints::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().layer() != layers::kHero) return;
    GlobalGameController* c = Record();
    if (!c) return;
    ScoreManager* score = c->theScoreManager.get();
    if (score) score->AddScoreCoin(scoreToGive);
    if (c->gameMode == 2) {
        // Rage turns pixels straight into score: nothing to fly to the counter.
        if (score) score->AddShowScoreCoin(scoreToGive);
    } else {
        if (score) score->AddCoin(moneyToGive);
        c->ResetDistanceWithoutPixels();
        // Sends 0, 1 or 2 for a single, double or triple pixel.
        if (score) score->onStartFlyingPixelsVfx.Emit(moneyToGive - 1);
    }
    if (PixelVFXGenerator* vfx = c->thePixelVFX.get())
        vfx->PixelPickedUp(transform().position(), moneyToGive);
    magnetFlagged = bonusFlagged = false;
    Leave();
}

void PickupPoints::OnDisable() {
    magnetFlagged = bonusFlagged = false;
}

}  // namespace velkor
