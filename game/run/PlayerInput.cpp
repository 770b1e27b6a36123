// How the player's input becomes the hero's four actions: keyboard and controller axes, touch
// gestures (control scheme 0), phone shakes (friends scheme 0) and the friend's power.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/state/GlobalGameController.h"
#include "game/world/MiscGenerator.h"

namespace velkor {

namespace {

// Acts once per press: the flag is raised on a non-zero value and dropped on zero.
template <class F>
void OnPress(float value, bool& inUse, F&& act) {
    if (value == 0) {
        inUse = false;
        return;
    }
    // A held axis acts only on its first non-zero frame. The value must pass through zero first,
    // so Jump going straight from 1 to -1 gives one MoveUp and no MoveDown.
    if (inUse) return;
    inUse = true;
    act(value);
}

bool OverUI(engine::Vector2 screen) {
    return !engine::EventSystem::RaycastAll(screen).empty();
}

}  // namespace

void PlayerController::ReadAxes() {
    OnPress(engine::Input::GetAxisRaw("Fire1"), shootAxisInUse_,
            [&](float) { ShotKeyPressed(); });
    OnPress(engine::Input::GetAxisRaw("Jump"), jumpAxisInUse_, [&](float v) {
        if (v > 0)
            MoveUp();
        else
            MoveDown();
    });
    OnPress(engine::Input::GetAxisRaw("Friend"), friendAxisInUse_,
            [&](float) { ActivateFriend(); });
    OnPress(engine::Input::GetAxisRaw("Pause"), pauseAxisInUse_,
            [&](float) { PauseKeyPressed(); });
}

void PlayerController::ShotKeyPressed() {
    if (RecordFlag(&GlobalGameController::gameStarted)) Shoot();
}

void PlayerController::PauseKeyPressed() {
    GlobalGameController* c = Record();
    // Pausing needs a running, unpaused game, so holding or repeating the key during a pause
    // cannot call PauseGame again.
    if (c && !c->gamePaused && c->gameStarted && c->theGameManager)
        c->theGameManager->PauseGame();
}

bool PlayerController::GesturesRead() const {
    GlobalGameController* c = Record();
    if (!c || c->controlScheme != 0) return false;
    bool deadMenu = c->theGameManager && c->theGameManager->deadMenuOn;
    // The dead menu switches gestures off only while the game is not paused: menu on and unpaused
    // gives false, menu on and paused gives true.
    return !(deadMenu && !c->gamePaused);
}

bool PlayerController::ShakeUsesFriend() const {
    GlobalGameController* c = Record();
    return c && c->gameStarted && !c->gamePaused && !playerDead && c->friendsControlScheme == 0;
}

float PlayerController::ShakeClock() const {
    return engine::Time::deltaTime();
}

void PlayerController::ReadTouches() {
    if (!GesturesRead()) return;

    int count = engine::Input::touchCount();
    for (int i = 0; i < count; ++i) {
        engine::Touch touch = engine::Input::GetTouch(i);
        // This skips the touch in every phase, so a finger lifted over the UI does nothing even
        // when its press began clear of it.
        if (OverUI(touch.position)) continue;
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                isSwipe_ = true;
                fingerTracked_ = true;
                fingerStartTime_ = engine::Time::time();
                fingerStartPos_ = touch.position;
                break;
            case engine::TouchPhase::Canceled:
                isSwipe_ = false;
                fingerTracked_ = false;
                break;
            case engine::TouchPhase::Ended: {
                // A touch whose start was not ours (it began on a button) is no gesture.
                if (!fingerTracked_) break;
                fingerTracked_ = false;
                engine::Vector2 d = touch.position - fingerStartPos_;
                float m = d.magnitude();
                // A short movement is a tap and shoots however long the finger rested; the time
                // limit applies to swipes alone.
                if (m < kMinSwipeDist) {
                    Shoot();
                } else if (isSwipe_ && engine::Time::time() - fingerStartTime_ < kMaxSwipeTime &&
                           m > kMinSwipeDist) {
                    // The larger component decides the direction, and a tie counts as vertical. A
                    // movement of (30, 40) has length 50 and, if long and quick enough to be a
                    // swipe, moves the hero up.
                    if (std::fabs(d.x) > std::fabs(d.y)) break;  // sideways: nothing
                    if (d.y > 0)
                        MoveUp();
                    else
                        MoveDown();
                }
                break;
            }
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                break;
        }
    }
}

void PlayerController::ReadShake() {
    acceleration_ = engine::Input::acceleration();
    // The low-pass value trails the reading slowly, so gravity and a steady tilt sink into it and
    // the difference below keeps just the quick changes.
    lowPassValue_ = engine::Vector3::Lerp(lowPassValue_, acceleration_, lowPassFilterFactor_);
    deltaAcceleration_ = acceleration_ - lowPassValue_;
    engine::Vector3 d = deltaAcceleration_;
    // This is the squared length, compared with the thresholds without a root, so they must be
    // squared too: a change of (1, 2, 2) gives 9, not 3.
    float sq = d.x * d.x + d.y * d.y + d.z * d.z;
    // Milder shaking has to be continuous, since a single frame under this threshold restarts the
    // timer.
    if (sq >= longshakeDetectionThreshold_)
        currentShakingTime_ += ShakeClock();
    else
        currentShakingTime_ = 0;

    // One hard jolt is enough by itself; weaker shaking counts once it has outlasted the time
    // threshold.
    bool shaken = sq >= shakeDetectionThreshold_ || currentShakingTime_ > longshakeTimeThreshold_;
    if (shaken && ShakeUsesFriend()) ActivateFriend();
}

void PlayerController::ActivateFriend() {
    GlobalGameController* c = Record();
    // Only at full speed: not paused, not on a card, not while dying.
    if (!c || !c->friendActive || c->bonusLevelActive || engine::Time::timeScale() != 1) return;
    if (MiscGenerator* misc = c->theMiscGenerator.get()) misc->SpawnFriendPower();
    // Clearing the flag spends the friend even when no generator was there to spawn its power, and
    // makes further calls return early. It happens before the signal, so listeners already see the
    // friend as used.
    c->friendActive = false;
    c->lastFriendEndTimestamp = c->timeSinceStart;
    currentShakingTime_ = 0;
    onHideFriendsButton.Emit();
}

bool PlayerController::IsPointerOverUIObject() const {
    engine::Vector3 p = engine::Input::mousePosition();
    return OverUI({p.x, p.y});
}

}  // namespace velkor
