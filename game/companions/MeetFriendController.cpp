/*
 * Plays a card's entrance, rest and exit as three phases, driven by Update on unscaled time.
 * OnEnable sets the start pose and raises the first flag; each phase runs its progress from 0 to
 * 1, then lowers its flag and raises the next. The last one emits onEndMeetFriend and deactivates
 * the object. Poses go through Apply, which sets the transform and the current* fields together.
 */
#include "game/companions/MeetFriendController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {

float Towards(float from, float to, float t) {
    // Progress can overshoot: 0.98 plus a 0.016 s frame over 0.5 s gives 1.012, which the clamp
    // turns into exactly the end pose.
    return engine::Mathf::Lerp(from, to, engine::Mathf::Clamp01(t));
}
engine::Vector3 Towards(engine::Vector3 from, engine::Vector3 to, float t) {
    return engine::Vector3::Lerp(from, to, engine::Mathf::Clamp01(t));
}

}  // namespace

void MeetFriendController::Awake() {
    myImage = GetComponent<engine::Image>();
}

void MeetFriendController::Apply(engine::Vector3 position, float scale, float tilt) {
    currentSpriteMovePosX = position.x;
    currentSpriteMovePosY = position.y;
    currentSpriteMovePosZ = position.z;
    currentSpriteScale = scale;
    transform().SetLocalPosition(position);
    transform().SetLocalScale({scale, scale, scale});
    rotation.z = tilt;
    transform().SetLocalRotationZ(rotation.z);
}

void MeetFriendController::OnEnable() {
    // Lowered even when the card won't animate, so that Update then has nothing to run.
    moveIn = waitForMoveOut = moveOut = false;
    if (!Animates()) return;
    moveInTime = waitTime = moveOutTime = 0;
    rotation = {0, 0, transform().localRotationZ()};
    Apply(defaultPos, defaultScale, defaultRotation);
    if (engine::Image* image = myImage.get()) image->SetEnabled(true);
    moveIn = true;
}

bool MeetFriendController::Animates() const {
    return RecordFlag(&GlobalGameController::gameStarted);
}

void MeetFriendController::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (moveIn) {
        // The pose is applied before progress is tested, so the frame that ends the phase has
        // already set the full end pose.
        Apply(Towards(defaultPos, moveInPos, moveInTime), Towards(defaultScale, moveInScale, moveInTime),
              Towards(defaultRotation, moveInRotation, moveInTime));
        if (moveInTime < 1) {
            moveInTime += dt / timeForMoveIn;
        } else {
            moveIn = false;
            waitForMoveOut = true;
        }
    }
    // Separate ifs in phase order let the next phase begin in the same frame in which the last one
    // ended.
    if (waitForMoveOut) {
        if (waitTime < 1) {
            waitTime += dt / timeToWait;
        } else {
            waitForMoveOut = false;
            moveOut = true;
        }
    }
    if (moveOut) {
        Apply(Towards(moveInPos, moveOutPos, moveOutTime), moveInScale, Towards(moveInRotation, moveOutRotation, moveOutTime));
        if (moveOutTime < 1) {
            moveOutTime += dt / timeForMoveOut;
        } else {
            moveOut = false;
            if (engine::Image* image = myImage.get()) image->SetEnabled(false);
            // Listeners run with the image hidden but the object still active.
            onEndMeetFriend.Emit();
            gameObject().SetActive(false);
        }
    }
}

}  // namespace velkor
