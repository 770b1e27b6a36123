// The last stage's boost marks, the boosts menu with its bought and not-enough-pixels pop-ups,
// and the reminders: at most one per dead menu, the first that qualifies.
#include <array>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/screens/GUIManager.h"
#include "game/screens/Reminders.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

using engine::SetActive;

namespace {

// The boost set for the next run, by boost index, or -1. At most one is set; should a save hold
// more, the first in index order counts.
int ActiveBoost(const GlobalGameController* c) {
    // With no record the answer is -1, the same as with no boost set, so callers need a single
    // test before they index their arrays.
    if (!c) return -1;
    const std::array<bool, 5> flags{c->floppyRestoreActive, c->tripleJumpActive,
                                    c->fourFloppiesActive, c->startWithAFriendActive,
                                    c->spawnMoreDashActive};
    for (int i = 0; i < 5; ++i)
        if (flags[static_cast<size_t>(i)]) return i;
    return -1;
}

bool Shown(const engine::Ref<engine::GameObject>& o) {
    return o && o->activeSelf();
}

}  // namespace

// Does nothing unless the dead menu is up and either a boost was just bought or the boosts
// reminder is showing. It hides every offer and mark first, then shows one state: the all-boosts
// button when nothing is set, or the set boost's offer and mark. Its marks must keep the order of
// the flags in ActiveBoost: index 2 is fourFloppiesActive there and deadFourFloppiesActiveButton
// here.
void GUIManager::UpdateModifiers(bool boostBought) {
    if (!deadMenuOn) return;
    if (!boostBought && !boostsReminderMenuActive_) return;
    if (boostsReminderMenuActive_) HideBoostsReminder();
    const std::array<const Object*, 5> marks{
        &deadFloppyRegenActiveButton, &deadTripleJumpActiveButton, &deadFourFloppiesActiveButton,
        &deadFriendStartActiveButton, &deadMoreDashActiveButton};
    for (const Object& offer : deadScreenBoosts) SetActive(offer, false);
    SetActive(deadMenuAllBoostsButton, false);
    for (const Object* mark : marks) SetActive(*mark, false);
    int active = ActiveBoost(Record());
    if (active < 0) {
        SetActive(deadMenuAllBoostsButton, true);
        return;
    }
    // The offer list can hold fewer entries than there are boosts, so its index is checked; the
    // marks are a fixed five.
    if (static_cast<size_t>(active) < deadScreenBoosts.size())
        SetActive(deadScreenBoosts[static_cast<size_t>(active)], true);
    SetActive(*marks[static_cast<size_t>(active)], true);
}

void GUIManager::ToggleAllBoostsMenu() {
    if (Shown(deadScreenAllBoostsScreen)) {
        ClosePopUp(deadScreenAllBoostsScreen.get(), false);
        return;
    }
    // Refreshed before it opens, so the menu matches the record at that moment.
    RefreshBoostsMenu();
    OpenPopUp(deadScreenAllBoostsScreen.get());
    onSoundCue.Emit("MenuPopUp");
}

// Shows either the six buy buttons or the one mark of the set boost, never both: while a boost is
// set, no other can be bought from here. The random button has no mark of its own, hence six
// against five.
void GUIManager::RefreshBoostsMenu() {
    if (!deadMenuOn) return;
    const std::array<const Object*, 6> buy{&bmDeadFloppyRegenButton,  &bmDeadTripleJumpButton,
                                           &bmDeadFourFloppiesButton, &bmDeadFriendStartButton,
                                           &bmDeadMoreDashButton,     &bmDeadRandomButton};
    const std::array<const Object*, 5> marks{
        &bmDeadFloppyRegenActiveButton, &bmDeadTripleJumpActiveButton,
        &bmDeadFourFloppiesActiveButton, &bmDeadFriendStartActiveButton,
        &bmDeadMoreDashActiveButton};
    for (const Object* o : buy) SetActive(*o, false);
    for (const Object* o : marks) SetActive(*o, false);
    int active = ActiveBoost(Record());
    if (active >= 0) {
        SetActive(*marks[static_cast<size_t>(active)], true);
    } else {
        for (const Object* o : buy) SetActive(*o, true);
    }
}

void GUIManager::OpenBoostBoughtMenu() {
    const std::array<const Object*, 5> labels{&bbFloppyRegen, &bbTripleJump, &bbFourFloppies,
                                              &bbFriendStart, &bbMoreDash};
    // Labels shown once stay: a second purchase shows both.
    int active = ActiveBoost(Record());
    // The index is -1 when nothing is set, and then the pop-up opens with its labels as they are.
    if (active >= 0) SetActive(*labels[static_cast<size_t>(active)], true);
    OpenPopUp(boostBoughtMenu.get());
    ClosePopUp(deadScreenAllBoostsScreen.get(), false);
    onSoundCue.Emit("MenuPopUp");
}

void GUIManager::CloseBoostBoughtMenu() {
    ClosePopUp(boostBoughtMenu.get(), false);
}

void GUIManager::ToggleNotEnoughMoney() {
    if (Shown(notEnoughMoney))
        ClosePopUp(notEnoughMoney.get(), false);
    else
        OpenPopUp(notEnoughMoney.get());
}

void GUIManager::MoreBoostsFromBoostsReminder() {
    // As last refreshed: the reminder goes straight to the menu.
    OpenPopUp(deadScreenAllBoostsScreen.get());
    ClosePopUp(boostsReminderMenu.get(), false);
    onSoundCue.Emit("MenuPopUp");
}

// Clearing the flag matters as much as closing the pop-up: while it is set, UpdateModifiers runs
// even without a purchase.
void GUIManager::HideBoostsReminder() {
    ClosePopUp(boostsReminderMenu.get(), false);
    boostsReminderMenuActive_ = false;
}

// Closes both pop-ups, because which of the two CheckIfUpgradesAreAvailable opened is not kept.
void GUIManager::HideUpgradesReminder() {
    ClosePopUp(upgradesReminderMenu.get(), false);
    ClosePopUp(pixelUpgradesReminderMenu.get(), false);
}

void GUIManager::HideBoostsTutorial() {
    ClosePopUp(cheatsTutorial.get(), false);
}

// The tutorial goes first: when it opens it clears canShowAnotherReminder_, and the reminder
// checked right after then stays away.
engine::Routine GUIManager::InvokeRealtimeRemindAboutBoosts() {
    co_await engine::WaitRealtime{kBoostsReminderDelay};
    CheckBoostsTutorial();
    CheckBoostsReminder();
}

engine::Routine GUIManager::InvokeRealtimeCheckIfUpgradesAreAvailable() {
    co_await engine::WaitRealtime{kUpgradesReminderDelay};
    if (canShowAnotherReminder_) CheckIfUpgradesAreAvailable();
}

void GUIManager::CheckBoostsTutorial() {
    GlobalGameController* c = Record();
    if (!c || !BoostsTutorialDue(*c)) return;
    OpenPopUp(cheatsTutorial.get());
    onSoundCue.Emit("MenuPopUp");
    // The tutorial and the boosts reminder share this play count, so showing one also restarts the
    // spacing of the other.
    c->lastBoostsReminder = Plays(*c);
    canShowAnotherReminder_ = false;
}

void GUIManager::CheckBoostsReminder() {
    GlobalGameController* c = Record();
    if (!c || !canShowAnotherReminder_ || !BoostsReminderDue(*c)) return;
    OpenPopUp(boostsReminderMenu.get());
    onSoundCue.Emit("MenuPopUp");
    boostsReminderMenuActive_ = true;
    canShowAnotherReminder_ = false;
    c->lastBoostsReminder = Plays(*c);
    c->SaveGame(false);
}

// Each of the two wishes is worked out afresh. If one holds, its pop-up opens; if both hold, a
// draw of 0 or 1 decides, with 1 for the pixel upgrades. The play count is stamped only once a
// pop-up has opened, so a check that shows nothing does not push the next reminder back.
void GUIManager::CheckIfUpgradesAreAvailable() {
    GlobalGameController* c = Record();
    if (!c || !canShowAnotherReminder_ || !UpgradesReminderSpaced(*c)) return;
    canShowUpgradeReminder_ = UpgradeReminderWanted(*c);
    canShowPixelReminder_ = PixelReminderWanted(*c);
    if (!canShowUpgradeReminder_ && !canShowPixelReminder_) return;
    bool pixel = canShowPixelReminder_;
    if (canShowUpgradeReminder_ && canShowPixelReminder_) pixel = engine::Random::Range(0, 2) == 1;
    OpenPopUp(pixel ? pixelUpgradesReminderMenu.get() : upgradesReminderMenu.get());
    canShowAnotherReminder_ = false;
    onSoundCue.Emit("MenuPopUp");
    c->lastUpgradesReminder = Plays(*c);
    // Saved at once, so the spacing also holds after a restart of the game.
    c->SaveGame(false);
}

}  // namespace velkor
