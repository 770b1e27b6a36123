// The two meet cards that stop the game: the meet-enemy card at an enemy kind's first sighting
// (a portrait strip from the left and a caption strip from the right, held, then both sliding on
// out the far side) and the meet-friend card, whose own controller moves it and says when it is
// done. Time stands still meanwhile, so the enemy card moves on real time.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/run/GameManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/ScreenParts.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

using engine::SetActive;
using G = GlobalGameController;

void GUIManager::MeetEnemy(int typeOfEnemy) {
    if (typeOfEnemy < 0 || typeOfEnemy >= kMeetEnemyCards) {
        engine::Log::Warning("GUIManager: no meet card for enemy kind " +
                             std::to_string(typeOfEnemy));
        return;
    }
    // Several kinds first met at once each get their card, one after the other.
    if (meetEnemyShowing_) {
        meetEnemyQueue_.push_back(typeOfEnemy);
        return;
    }
    OpenMeetEnemy(typeOfEnemy);
}

void GUIManager::OpenMeetEnemy(int typeOfEnemy) {
    engine::Time::SetTimeScale(0);
    meetEnemyShowing_ = true;
    PlaceMeetStrips(hudTuning.defaultMeetBgSpritePos.x, hudTuning.defaultMeetBgTextPos.x);

    const Object* portraits[kMeetEnemyCards] = {
        &meetZededSprite,      &meetHammerSprite, &meetHackSprite,      &meetMikeSprite,
        &meetCyberghostSprite, &meetPrismSprite,  &meetEvilZudizSprite,
    };
    const TextRef* captions[kMeetEnemyCards] = {
        &meetZededString,      &meetHammerString, &meetHackString,      &meetMikeString,
        &meetCyberghostString, &meetPrismString,  &meetEvilZudizString,
    };
    for (const Object* p : portraits) SetActive(*p, false);
    SetActive(*portraits[typeOfEnemy], true);
    SetText(meetEnemyText, Label(*captions[typeOfEnemy]));

    SetActive(meetBgSprite, true);
    SetActive(meetBgText, true);
    SetActive(touchBlockerEnemies, true);
    onSoundCue.Emit("AudioHalfVolume");

    movingTime_ = 0;
    meetMoveIn_ = true;
    meetMoveOut_ = false;
    onSoundCue.Emit("EnemyIntroSound");
    StopCoroutine(&GUIManager::MeetEnemyMoveOut);
    StartCoroutine(&GUIManager::MeetEnemyMoveOut);
}

engine::Routine GUIManager::MeetEnemyMoveOut() {
    co_await engine::WaitRealtime{hudTuning.meetEnemyHoldTime};
    movingTime_ = 0;
    meetMoveIn_ = false;
    meetMoveOut_ = true;
    onSoundCue.Emit("EnemyIntroSound");
}

void GUIManager::PlaceMeetStrips(float spriteX, float textX) {
    currentSpriteMovePos_ = spriteX;
    currentTextMovePos_ = textX;
    for (const Object* strip : {&meetBgSprite, &meetBgText}) SetLocalAxis(*strip, 1, 0);
    SetLocalAxis(meetBgSprite, 0, spriteX);
    SetLocalAxis(meetBgText, 0, textX);
}

void GUIManager::UpdateMeetEnemy() {
    if (!meetMoveIn_ && !meetMoveOut_) return;
    const HudTuning& t = hudTuning;
    const float f = engine::Mathf::Clamp01(movingTime_);
    const float centre = t.meetMoveInPos.x;
    if (meetMoveIn_) {
        PlaceMeetStrips(engine::Mathf::Lerp(t.defaultMeetBgSpritePos.x, centre, f),
                        engine::Mathf::Lerp(t.defaultMeetBgTextPos.x, centre, f));
    } else {
        // Each strip leaves on the side opposite to the one it came from.
        PlaceMeetStrips(engine::Mathf::Lerp(centre, -t.defaultMeetBgSpritePos.x, f),
                        engine::Mathf::Lerp(centre, -t.defaultMeetBgTextPos.x, f));
    }
    if (movingTime_ < 1) {
        // A slide of no length is over at once.
        movingTime_ = t.timeforMoveInOut > 0
                          ? movingTime_ + engine::Time::unscaledDeltaTime() / t.timeforMoveInOut
                          : 1;
        return;
    }
    if (meetMoveIn_) {
        meetMoveIn_ = false;
        return;
    }
    meetMoveOut_ = false;
    CloseMeetEnemy();
}

void GUIManager::CloseMeetEnemy() {
    if (!meetEnemyQueue_.empty()) {
        // The game stays still until the last card of the queue has gone.
        int next = meetEnemyQueue_.front();
        meetEnemyQueue_.pop_front();
        OpenMeetEnemy(next);
        return;
    }
    meetEnemyShowing_ = false;
    SetActive(meetBgSprite, false);
    SetActive(meetBgText, false);
    SetActive(touchBlockerEnemies, false);
    onSoundCue.Emit("AudioFullVolume");
    ResumeTimeAfterCard();
}

void GUIManager::ResumeTimeAfterCard() {
    if (GameManager* run = RecordRef(&G::theGameManager)) run->MakeInvincibleForASecond();
    // A card that closes in the death sequence still sets time scale 1; a pause keeps 0, and so
    // does a meet-enemy card still showing.
    if (!RecordFlag(&G::gamePaused) && !meetEnemyShowing_) engine::Time::SetTimeScale(1);
}

void GUIManager::MeetFriend(int typeOfFriend) {
    if (typeOfFriend < 0 || static_cast<size_t>(typeOfFriend) >= meetFriendScreens.size() ||
        !meetFriendScreens[static_cast<size_t>(typeOfFriend)]) {
        // Without its card nothing would start the game again.
        engine::Log::Warning("GUIManager: no meet card for friend kind " +
                             std::to_string(typeOfFriend));
        return;
    }
    engine::Time::SetTimeScale(0);
    SetActive(meetFriendScreens[static_cast<size_t>(typeOfFriend)], true);
    SetActive(touchBlockerEnemies, true);
    onSoundCue.Emit("FriendSavedVoice");
    onSoundCue.Emit("AudioThreeQuartersVolume");
}

void GUIManager::EndMeetFriend() {
    onSoundCue.Emit("AudioFullVolume");
    ResumeTimeAfterCard();
    onSoundCue.Emit("MeetFriend");
    SetActive(touchBlockerEnemies, false);
    GlobalGameController* c = Record();
    if (c && c->friendsControlScheme == 1) SetActive(friendsButtonControls, true);
}

}  // namespace velkor
