// The run's short notices over the play field (bonus level, lava floor, distance marks, powerup
// labels, the new best, the hints, the friends' power names, the song name), the score counter's
// particle slots, the flying pixel icons and the share picture's hide-and-show lists. Each notice
// hides itself by a named delayed call on game time, so it waits while the game is paused.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/platform/Haptics.h"
#include "game/companions/MeetFriendController.h"
#include "game/enemies/EnemyCues.h"
#include "game/enemies/EnemyGenerator.h"
#include "game/powerups/PowerupManager.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/run/ScoreManager.h"
#include "game/screens/GUIManager.h"
#include "game/screens/ScreenParts.h"
#include "game/state/GlobalGameController.h"
#include "game/world/MiscGenerator.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

using engine::SetActive;
using G = GlobalGameController;

namespace {

// The entry of a list indexed by kind, or nothing for a kind out of its range.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    // A list of four entries gives a pointer for 0 to 3 and null for -1 or 4. The pointer leads
    // into the list itself, so use it at once and don't keep it past a change of the list.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
}

}  // namespace

// Each source is looked up on its own and skipped when absent, so a scene without, say, an enemy
// generator still gets all its other notices connected.
void GUIManager::ConnectHud() {
    if (GlobalGameController* c = Record())
        c->onShowDistanceMark.Connect(this, &GUIManager::ShowDistanceMark);
    if (GameManager* run = RecordRef(&G::theGameManager)) {
        run->onGUIBonusStart.Connect(this, &GUIManager::GUIBonusStart);
        run->onGUIBonusEnd.Connect(this, &GUIManager::GUIBonusEnd);
        run->onGUILavaFloorStart.Connect(this, &GUIManager::GUILavaFloorStart);
        // PowerupsOff is also connected to the powerup manager below. It only switches labels off,
        // so hearing both signals leaves the same state as hearing one.
        run->onGUIPowerupsOff.Connect(this, &GUIManager::PowerupsOff);
    }
    if (PowerupManager* powerups = RecordRef(&G::thePowerupManager)) {
        powerups->onGUIPowerupOn.Connect(this, &GUIManager::PowerupOn);
        powerups->onGUIPowerupsOff.Connect(this, &GUIManager::PowerupsOff);
    }
    if (ScoreManager* score = RecordRef(&G::theScoreManager)) {
        score->onToggleNewHighscore.Connect(this, &GUIManager::ToggleNewHighscore);
        score->onFireScoreParticles.Connect(this, &GUIManager::FireScoreParticles);
        score->onScoreParticlesFree.Connect(this, &GUIManager::ScoreParticlesFree);
        score->onStartFlyingPixelsVfx.Connect(this, &GUIManager::StartFlyingPixelsVfx);
    }
    if (PlayerController* hero = RecordRef(&G::thePlayer)) {
        hero->onShowWatchFloppiesText.Connect(this, &GUIManager::ShowWatchFloppiesText);
        hero->onHideFriendsButton.Connect(this, &GUIManager::HideFriendsButton);
    }
    if (MiscGenerator* misc = RecordRef(&G::theMiscGenerator)) {
        misc->onShowKittText.Connect(this, &GUIManager::ShowKittText);
        misc->onMeetFriend.Connect(this, &GUIManager::MeetFriend);
        misc->onFriendPowerVfxText.Connect(this, &GUIManager::FriendPowerVfxText);
        misc->onDisableFriendPowerVfxText.Connect(this, &GUIManager::DisableFriendPowerVfxText);
    }
    // MeetFriend stops time and EndMeetFriend lets it run again, so a card's end signal must be
    // connected here. Empty entries and objects without the controller are passed over.
    for (const Object& screen : meetFriendScreens)
        if (engine::GameObject* g = screen.get())
            if (auto* card = g->GetComponent<MeetFriendController>())
                card->onEndMeetFriend.Connect(this, &GUIManager::EndMeetFriend);
    if (EnemyGenerator* enemies = enemySpawner.get())
        enemies->onMeetEnemy.Connect(this, &GUIManager::MeetEnemy);
    if (EnemyCues* cues = enemyCues.get())
        cues->onShakeYourPhoneText.Connect(this, &GUIManager::ShakeYourPhoneText);
}

// Starts a chain of two texts: this one shows for bonusStartTextTime, then its hide call shows the
// collect text for bonusCollectPixelsTextTime. With the default 2 and 3 s, the last text goes 5 s
// after the start.
void GUIManager::GUIBonusStart() {
    // The delayed hides of these notices are not cancelled. HideDistanceMark therefore still comes
    // for a mark cut short here and counts it.
    for (const Object* o : {&currentScore, &shotsIndicator, &distanceRanNotification,
                            &powerupLengthBar, &watchYourFloppiesText, &kittText, &shakePhoneText})
        SetActive(*o, false);
    SetActive(bonusLevelStartNotification, true);
    Invoke(&GUIManager::GUIDisableBonusStartText, hudTuning.bonusStartTextTime);
}

void GUIManager::GUIDisableBonusStartText() {
    SetActive(bonusLevelStartNotification, false);
    SetActive(bonusLevelCollectPixels, true);
    Invoke(&GUIManager::GUIDisableBonusCollectPixelsText, hudTuning.bonusCollectPixelsTextTime);
}

void GUIManager::GUIDisableBonusCollectPixelsText() {
    SetActive(bonusLevelCollectPixels, false);
}

// Brings back only the standing parts of the display. The notices that GUIBonusStart switched off
// stay off until their own signals show them again.
void GUIManager::GUIBonusEnd() {
    SetActive(currentScore, true);
    SetActive(powerupLengthBar, true);
    GlobalGameController* c = Record();
    // Game mode 2 keeps the shots indicator hidden after the bonus level. With no record at hand
    // the indicator is shown, as in the other modes.
    if (!(c && c->gameMode == 2)) SetActive(shotsIndicator, true);
}

void GUIManager::GUILavaFloorStart() {
    SetActive(lavaFloorStartNotification, true);
    Invoke(&GUIManager::GUIDisableLavaStartText, hudTuning.lavaStartTextTime);
}

void GUIManager::GUIDisableLavaStartText() {
    SetActive(lavaFloorStartNotification, false);
}

// The count is in hundreds: a count of 3 becomes "300 " followed by the label. It is rounded first
// so that no decimals reach the text.
void GUIManager::ShowDistanceMark() {
    SetText(distanceRanNotificationText,
            std::to_string(engine::RoundToInt64(currentDistanceNotificationCount_)) + "00 " +
                Label(distanceRanNotificationString));
    // A mark reached in the bonus level is not shown, yet it counts when its hide comes.
    if (!RecordFlag(&G::bonusLevelActive)) SetActive(distanceRanNotification, true);
    Invoke(&GUIManager::HideDistanceMark, hudTuning.distanceMarkTime);
}

// The count rises here and not in ShowDistanceMark, so it matches the mark on display until that
// mark is gone. Once 300 has been hidden, the next mark reads 400.
void GUIManager::HideDistanceMark() {
    SetActive(distanceRanNotification, false);
    currentDistanceNotificationCount_ += 1;
}

// This label and the three after it set no delayed hide, unlike the other notices: they stay until
// PowerupsOff.
void GUIManager::FreezeEnemiesOn() {
    SetActive(freezeEnemiesText, true);
}
void GUIManager::DogShieldOn() {
    SetActive(dogShieldText, true);
}
void GUIManager::MoneyMagnetOn() {
    SetActive(moneyMagnetText, true);
}
void GUIManager::TripleBulletsOn() {
    SetActive(tripleBulletsText, true);
}

// Switching one label on leaves the others as they are, so two powerups running together show two
// labels. An unknown kind is logged and changes nothing on screen.
void GUIManager::PowerupOn(int kind) {
    switch (kind) {
        case kFreezeEnemies:
            FreezeEnemiesOn();
            break;
        case kDogShield:
            DogShieldOn();
            break;
        case kMoneyMagnet:
            MoneyMagnetOn();
            break;
        case kTripleBullets:
            TripleBulletsOn();
            break;
        default:
            engine::Log::Warning("GUIManager: no label for powerup kind " + std::to_string(kind));
            break;
    }
}

// Clears all four labels whichever of them are on, so the caller needn't say which powerup ended.
void GUIManager::PowerupsOff() {
    for (const Object* o : {&freezeEnemiesText, &dogShieldText, &moneyMagnetText, &tripleBulletsText})
        SetActive(*o, false);
}

// Serves as both the show and the delayed hide. The first call finds the flag false, shows the
// text and schedules this same method; that second call finds the flag true and hides it.
void GUIManager::ToggleNewHighscore() {
    // The hiding branch leaves the flag true, so further calls only hide again and the text is not
    // shown twice while the flag stands.
    if (newHighscoreActive) {
        SetActive(newHighscoreText, false);
        return;
    }
    SetActive(newHighscoreText, true);
    Invoke(&GUIManager::ToggleNewHighscore, hudTuning.newHighscoreTime);
    newHighscoreActive = true;
}

// EndMeetFriend is the counterpart: it switches these controls on after a friend's card, but only
// under control scheme 1.
void GUIManager::HideFriendsButton() {
    SetActive(friendsButtonControls, false);
}

void GUIManager::ShowWatchFloppiesText() {
    SetActive(watchYourFloppiesText, true);
    PlayHaptic(engine::HapticCue::LightImpact);
    Invoke(&GUIManager::HideWatchFloppiesText, hudTuning.watchFloppiesTextTime);
}

void GUIManager::HideWatchFloppiesText() {
    SetActive(watchYourFloppiesText, false);
}

void GUIManager::ShowKittText() {
    SetActive(kittText, true);
    Invoke(&GUIManager::HideKittText, hudTuning.kittTextTime);
}

void GUIManager::HideKittText() {
    SetActive(kittText, false);
}

void GUIManager::ShakeYourPhoneText() {
    // Checked when the cue arrives, before anything is shown, so a refused hint plays no sound and
    // schedules no hide. Scheme 1 has the friends button instead.
    GlobalGameController* c = Record();
    // Only a ready friend called by shaking gets the hint.
    if (!c || !c->friendActive || c->friendsControlScheme != 0) return;
    SetActive(shakePhoneText, true);
    onSoundCue.Emit("ShakeYourPhone");
    Invoke(&GUIManager::HideShakeYourPhoneText, hudTuning.shakePhoneTextTime);
}

void GUIManager::HideShakeYourPhoneText() {
    SetActive(shakePhoneText, false);
}

// Has no timer: the name stays until DisableFriendPowerVfxText comes with the same friend type. A
// type without an entry is ignored in both, and the position plays no part in the choice.
void GUIManager::FriendPowerVfxText(int friendType, engine::Vector3 /*friendPosition*/) {
    if (const Object* name = At(friendsPowersNames, friendType)) SetActive(*name, true);
}

void GUIManager::DisableFriendPowerVfxText(int friendType) {
    if (const Object* name = At(friendsPowersNames, friendType)) SetActive(*name, false);
}

void GUIManager::SetSongName(int song) {
    // A track without a title shows no name rather than another track's.
    const std::string* title = At(songNames, song);
    // Written in either case, or the name of the track before would stay on screen.
    SetText(songNameText, title ? *title : std::string());
}

// Takes the lowest free slot: with 0 and 1 firing, slot 2 is used. When all three are firing, the
// burst is dropped and not kept for later.
void GUIManager::FireScoreParticles() {
    struct Slot {
        Object* particles;
        bool* firing;
    };
    // The slots hold pointers, so marking one as firing through the loop's copy still changes the
    // member flag.
    for (Slot s : {Slot{&scoreParticles0, &scoreParticles0Firing},
                   Slot{&scoreParticles1, &scoreParticles1Firing},
                   Slot{&scoreParticles2, &scoreParticles2Firing}}) {
        if (*s.firing) continue;
        SetActive(*s.particles, true);
        *s.firing = true;
        return;
    }
}

// The array must keep the slot order of FireScoreParticles, or a finished burst would free another
// slot. Only the flag is cleared; the particle object is left as it is.
void GUIManager::ScoreParticlesFree(int slot) {
    bool* firing[] = {&scoreParticles0Firing, &scoreParticles1Firing, &scoreParticles2Firing};
    if (slot >= 0 && slot < 3) *firing[slot] = false;
}

void GUIManager::StartFlyingPixelsVfx(int pixelType) {
    GlobalGameController* c = Record();
    // Both conditions must hold: a dead hero outside the bonus level still gets the flying icons.
    if (c && c->bonusLevelActive && c->playerDead) return;
    const engine::Ref<ObjectPooler>* pool = At(theFlyingPixelPools, pixelType);
    // Two different gaps end here: a kind outside the list gives a null pointer, and a kind inside
    // it may still have an empty reference.
    if (!pool || !*pool) {
        engine::Log::Warning("GUIManager: no flying pixel pool for pixel kind " +
                             std::to_string(pixelType));
        return;
    }
    (*pool)->GetPooledObject()->SetActive(true);
}

// ScreenshotDone must follow, as it reverses both lists. The enabling loop runs second, so an
// object in both lists is on for the picture and off afterwards.
void GUIManager::PrepareForScreenshot() {
    for (const Object& o : stuffToDisableForScreenshot) SetActive(o, false);
    for (const Object& o : stuffToEnableForScreenshot) SetActive(o, true);
}

// No earlier state is remembered: the whole first list is switched on, including objects that were
// already off before PrepareForScreenshot.
void GUIManager::ScreenshotDone() {
    for (const Object& o : stuffToDisableForScreenshot) SetActive(o, true);
    for (const Object& o : stuffToEnableForScreenshot) SetActive(o, false);
}

}  // namespace velkor
