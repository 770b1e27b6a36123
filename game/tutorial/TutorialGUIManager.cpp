/*
 * Shows and hides the tutorial's screens and sets, page by page, which moves the hero may make.
 * TutorialManager::Advance calls NextPageTutorial, UpdateTutorial lays the page out and clears
 * allowNextStep, and NextButtonPressed, which the manager also calls for several of the player's
 * acts, sets it again so the next gate opens. Pages run one behind the manager's steps: page 14 is
 * step 15. Pausing passes back and forth: Cancel asks the manager, which calls GUIPause or the
 * countdown here, and the countdown ends in the manager's ResumeGame.
 */
#include "game/tutorial/TutorialGUIManager.h"

#include <algorithm>

#include "game/audio/GlobalSoundController.h"
#include "game/audio/SoundController.h"
#include "game/run/PlayerController.h"
#include "game/state/GlobalGameController.h"
#include "game/tutorial/TutorialCameraController.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialMiscController.h"
#include "game/tutorial/TutorialPlayerController.h"

namespace velkor {

namespace {

using Obj = TutorialGUIManager::Obj;

void Show(const Obj& o, bool on) {
    engine::SetActive(o, on);
}

void ShowAll(const std::vector<Obj>& list, bool on) {
    for (const Obj& o : list) Show(o, on);
}

// Entry i of a list, or nothing when the scene gave fewer.
Obj At(const std::vector<Obj>& list, int i) {
    if (i < 0 || i >= static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(i)];
}

}  // namespace

// The result indexes the per-scheme hint lists, hence the bounds: a stored 7 reads as 3, a stored
// -1 as 0, and without a record it is scheme 0.
int TutorialGUIManager::ControlScheme() {
    GlobalGameController* c = Record();
    return std::clamp(c ? c->controlScheme : 0, 0, 3);
}

int TutorialGUIManager::FriendsControlScheme() {
    GlobalGameController* c = Record();
    return std::clamp(c ? c->friendsControlScheme : 0, 0, 1);
}

void TutorialGUIManager::Start() {
    if (touchBlocker) touchBlockerAnimator = touchBlocker->GetComponent<engine::Animator>();
    Show(shotIndicators, false);
    ShowAll(tutorialText, false);
    Show(nextButton, true);
    switch (ControlScheme()) {
        case 0:
            Show(buttonControls1, false);
            Show(buttonControls2, false);
            break;
        case 1:
            Show(buttonControls1, true);
            break;
        case 2:
            Show(buttonControls2, true);
            break;
        default:
            break;  // scheme 3 gets its single buttons page by page
    }
    // The signals are connected once, here, so the hero must already be in the record; one that
    // registers later is not heard.
    if (TutorialPlayerController* hero = RecordRef(&GlobalGameController::tutorialPlayer)) {
        hero->onShowWatchFloppiesText.Connect(this, &TutorialGUIManager::ShowWatchFloppiesText);
        hero->onHideFriendsButton.Connect(this, &TutorialGUIManager::HideFriendsButton);
    }
}

// The page starts at -1, so the first call opens page 0. The manager has already set the new
// page's time scale, which SwitchScreen reads for its delay.
void TutorialGUIManager::NextPageTutorial() {
    ++currentTutorialPage;
    if (theTutorialCameraController) theTutorialCameraController->SwitchScreen();
    UpdateTutorial();
}

// Lays out the current page by changing what differs from the page before, so it relies on pages
// coming in order. Without a manager, or outside 0 to 15, it changes nothing.
void TutorialGUIManager::UpdateTutorial() {
    TutorialManager* m = tutorialManager.get();
    const int page = currentTutorialPage;
    if (!m || page < 0 || page > kLastPage) return;
    // From here on, reaching the next gate rewinds the hero, until the page is completed and the
    // flag is set again.
    m->allowNextStep = false;
    // From page 5 on the four moves are off while the page waits, and NextButtonPressed gives them
    // back. Earlier pages switch single moves as they teach them.
    if (page >= 5) {
        m->allowJumping = m->allowDoubleJumping = m->allowFalling = m->allowShooting = false;
    }
    const int scheme = ControlScheme();
    const bool singles = scheme == 3;
    const bool friendButton = FriendsControlScheme() == 1;
    switch (page) {
        case 0:
            ShowAll(tutorialText, false);
            Show(At(tutorialText, 0), true);
            Show(nextButton, true);
            break;
        case 1:
            Show(At(tutorialText, 0), false);
            Show(At(jumpTutorials, scheme), true);
            if (singles) Show(onScreenUpButton, true);
            Show(nextButton, false);
            m->PlacePlayerOnARow(1);
            m->allowJumping = true;
            break;
        case 2:
            ShowAll(jumpTutorials, false);
            Show(At(tutorialText, 2), true);
            Show(nextButton, false);
            m->PlacePlayerOnARow(1);
            // Double jumping comes on top of plain jumping, which must stay allowed because the
            // first jump leads to the second.
            m->allowJumping = m->allowDoubleJumping = true;
            break;
        case 3:
            Show(At(tutorialText, 2), false);
            Show(At(fallTutorials, scheme), true);
            if (singles) {
                Show(onScreenUpButton, false);
                Show(onScreenDownButton, true);
            }
            Show(nextButton, false);
            m->PlacePlayerOnARow(3);
            m->allowFalling = true;
            // The jumps are taken away so that falling is the move to make; they stay off until
            // Next is pressed on page 5.
            m->allowJumping = m->allowDoubleJumping = false;
            break;
        case 4:
            ShowAll(fallTutorials, false);
            Show(At(shootTutorials, scheme), true);
            // The up button was hidden for the fall page and returns here. The down button shown
            // on that page is left on until page 15 hides both.
            if (singles) {
                Show(onScreenUpButton, true);
                Show(onScreenShootButton, true);
            }
            Show(nextButton, false);
            m->PlacePlayerOnARow(2);
            m->allowShooting = true;
            m->allowFalling = false;
            break;
        case 5:
            ShowAll(shootTutorials, false);
            Show(At(tutorialText, 5), true);
            Show(shotIndicators, true);
            Show(nextButton, true);
            break;
        case 6:
        case 7:
        case 8:
            Show(At(tutorialText, page - 1), false);
            Show(At(tutorialText, page), true);
            Show(nextButton, true);
            break;
        case 14:
            Show(At(tutorialText, 13), false);
            Show(At(friendsTutorials, FriendsControlScheme()), true);
            if (friendButton) Show(onScreenFriendButton, true);
            if (TutorialMiscController* misc = RecordRef(&GlobalGameController::tutorialMiscController))
                misc->SpawnBikeyMikey();
            m->PlacePlayerOnARow(1);
            // This flag stands apart from the four moves: NextButtonPressed does not touch it, and
            // page 15 clears it.
            m->allowFriend = true;
            break;
        case 15:
            ShowAll(friendsTutorials, false);
            Show(At(tutorialText, 15), true);
            if (singles) {
                Show(onScreenUpButton, false);
                Show(onScreenDownButton, false);
            }
            if (friendButton) Show(onScreenFriendButton, false);
            Show(nextButton, true);
            m->allowFriend = false;
            break;
        default:  // 9 to 13: the text, no Next button
            // Pages 9 and 10 are completed by a dash, page 11 by picking up a powerup and page 12
            // by the manager's timer, each through NextButtonPressed, which is why no button is
            // needed on them.
            Show(At(tutorialText, page - 1), false);
            Show(At(tutorialText, page), true);
            if (page == 9 || page == 11 || page == 13) m->PlacePlayerOnARow(1);
            if (page == 10) m->PlacePlayerOnARow(2);
            break;
    }
}

// Completes the current page: hides its text, brings time back to full speed and lets the next
// gate open. The page itself changes later, when the hero passes that gate.
void TutorialGUIManager::NextButtonPressed() {
    TutorialManager* m = tutorialManager.get();
    // Before page 0 the button is only shown; there is no page to complete.
    if (!m || currentTutorialPage < 0) return;
    if (currentTutorialPage == kLastPage) {
        // The leaving fade grows with game time, so at scale 0 it would not reach the 0.9 that the
        // manager's WaitForFade waits for.
        m->SetTimeScale(1);
        m->BackToGame();
        return;
    }
    Show(At(tutorialText, currentTutorialPage), false);
    m->SetTimeScale(1);
    m->allowNextStep = true;
    Show(nextButton, false);
    // Matches the block in UpdateTutorial. Completing page 4 therefore does not bring back the
    // jumps and the fall that were switched off by then.
    if (currentTutorialPage >= 5)
        m->allowJumping = m->allowDoubleJumping = m->allowFalling = m->allowShooting = true;
}

void TutorialGUIManager::ShowNextButton() {
    Show(nextButton, true);
}

// On pages 1, 3, 4 and 14 the hint comes from a list with one entry per scheme, so the whole list
// is hidden without asking which entry was shown.
void TutorialGUIManager::HideCurrentTutorialText() {
    Show(At(tutorialText, currentTutorialPage), false);
    switch (currentTutorialPage) {
        case 1:
            ShowAll(jumpTutorials, false);
            break;
        case 3:
            ShowAll(fallTutorials, false);
            break;
        case 4:
            ShowAll(shootTutorials, false);
            break;
        case 14:
            ShowAll(friendsTutorials, false);
            break;
        default:
            break;
    }
}

void TutorialGUIManager::HideFriendsButton() {
    Show(onScreenFriendButton, false);
}

// Invoke counts game time, so the notice stays longer than 3 real seconds on a slowed page and
// waits out a pause.
void TutorialGUIManager::PlayerDead() {
    Show(tutorialDead, true);
    Invoke(&TutorialGUIManager::HidePlayerDead, 3);
}

void TutorialGUIManager::HidePlayerDead() {
    Show(tutorialDead, false);
}

void TutorialGUIManager::ShowWatchFloppiesText() {
    Show(watchYourFloppiesText, true);
    Invoke(&TutorialGUIManager::HideWatchFloppiesText, 3);
}

void TutorialGUIManager::HideWatchFloppiesText() {
    Show(watchYourFloppiesText, false);
}

void TutorialGUIManager::FreezeEnemiesOn() {
    Show(freezeEnemiesText, true);
}
void TutorialGUIManager::DogShieldOn() {
    Show(dogShieldText, true);
}
void TutorialGUIManager::MoneyMagnetOn() {
    Show(moneyMagnetText, true);
}
void TutorialGUIManager::TripleBulletsOn() {
    Show(tripleBulletsText, true);
}
void TutorialGUIManager::PowerupOn(int kind) {
    switch (kind) {
        case 0:
            FreezeEnemiesOn();
            break;
        case 1:
            DogShieldOn();
            break;
        case 2:
            MoneyMagnetOn();
            break;
        case 3:
            TripleBulletsOn();
            break;
        default:
            break;
    }
}

// Clears all four labels at once, so the caller need not know which powerup has ended.
void TutorialGUIManager::PowerupsOff() {
    for (const Obj* o : {&freezeEnemiesText, &dogShieldText, &moneyMagnetText, &tripleBulletsText})
        Show(*o, false);
}

// Stops time through the manager, so that during a pause the 0 is stored for the resume. The
// lowered volume and the touch blocker last until EndMeetFriend.
void TutorialGUIManager::MeetFriend(int typeOfFriend) {
    if (TutorialManager* m = tutorialManager.get()) m->SetTimeScale(0);
    Show(At(meetFriendScreens, typeOfFriend), true);
    Show(touchBlockerForFriendScreens, true);
    if (SoundController* s = RunSounds())
        s->StartCoroutine(&SoundController::TutorialFriendSavedVoiceContinue);
    Sound(&GlobalSoundController::AudioThreeQuartersVolume);
}

void TutorialGUIManager::EndMeetFriend() {
    Sound(&GlobalSoundController::AudioFullVolume);
    TutorialManager* m = tutorialManager.get();
    if (m) {
        // The shield goes up before time runs again, so the hero is not exposed for a frame when
        // the game moves on.
        m->MakeInvincibleForASecond();
        // Paused meanwhile: the resume brings the running time back.
        m->SetTimeScale(1);
    }
    RunSound(&SoundController::MeetFriend);
    Show(touchBlockerForFriendScreens, false);
}

void TutorialGUIManager::FriendPowerVfxText(int friendType) {
    Show(At(friendsPowersNames, friendType), true);
}

void TutorialGUIManager::DisableFriendPowerVfxText(int friendType) {
    Show(At(friendsPowersNames, friendType), false);
}

// Toggles the pause. gamePaused stays set during the countdown, so a Cancel then lands in
// BeforeResumeGame again and the count restarts at 3.
void TutorialGUIManager::Cancel() {
    TutorialManager* m = tutorialManager.get();
    if (!m) return;
    if (RecordFlag(&GlobalGameController::gamePaused))
        m->BeforeResumeGame();
    else
        m->PauseGame();
}

// The screen half of the manager's PauseGame, which sets gamePaused first and stops time
// afterwards.
void TutorialGUIManager::GUIPause() {
    for (const Obj* o : {&pauseMenuResumeButton, &pauseMenuRestartButton,
                         &pauseMenuQuitToMenuButton, &pauseMenu})
        Show(*o, true);
    Show(pauseButton, false);
    if (GlobalGameController* c = Record()) c->menuEnabled = true;
    if (theTutorialCameraController) theTutorialCameraController->StartPause();
}

void TutorialGUIManager::StartResumeCountdown() {
    // One countdown at a time: a second Cancel during it does not start another resume.
    StopCoroutine(&TutorialGUIManager::GUIBeforeResume);
    StartCoroutine(&TutorialGUIManager::GUIBeforeResume);
}

// Counts 3, 2, 1 at half a second each, so play resumes after 1.5 real seconds. Game time stands
// still during the pause, so a wait in game time would not end. ResumeGame comes last: until then
// the game counts as paused and any new time scale is stored, not applied.
engine::Routine TutorialGUIManager::GUIBeforeResume() {
    Show(resumeMenu, true);
    if (GlobalGameController* c = Record()) c->menuEnabled = false;
    if (theTutorialCameraController) theTutorialCameraController->EndPause();
    Show(pauseMenu, false);
    for (const char* digit : {"3", "2", "1"}) {
        if (resumeCountdown) resumeCountdown->text = digit;
        co_await engine::WaitRealtime{0.5f};
    }
    Show(resumeMenu, false);
    if (TutorialManager* m = tutorialManager.get()) m->ResumeGame();
}

// The screen half of the manager's ResumeGame; the pause button comes back here, once the
// countdown is over.
void TutorialGUIManager::GUIResume() {
    Show(pauseMenu, false);
    Show(pauseButton, true);
}

// The restart, safehouse and quit questions share one touch blocker. Its fadeOut flag is still
// true from the last close, so it is cleared on every opening.
void TutorialGUIManager::OpenConfirmation(const Obj& menu) {
    Show(menu, true);
    Show(touchBlocker, true);
    if (touchBlockerAnimator) touchBlockerAnimator->SetBool("fadeOut", false);
}

// The question goes at once, but the blocker stays active while its animator fades it, and the
// coroutine then switches it off.
void TutorialGUIManager::CloseConfirmation(const Obj& menu) {
    Show(menu, false);
    if (touchBlockerAnimator) touchBlockerAnimator->SetBool("fadeOut", true);
    StartCoroutine(&TutorialGUIManager::DelayedDisableTouchBlocker);
}

void TutorialGUIManager::GUIRestartButton() {
    OpenConfirmation(restartMenu);
}
void TutorialGUIManager::GUICancelRestart() {
    CloseConfirmation(restartMenu);
}
void TutorialGUIManager::GUISafehouseButton() {
    OpenConfirmation(safehouseMenu);
}
void TutorialGUIManager::GUICancelSafehouse() {
    CloseConfirmation(safehouseMenu);
}
void TutorialGUIManager::GUIQuitButton() {
    OpenConfirmation(quitMenu);
}
void TutorialGUIManager::GUICancelQuit() {
    CloseConfirmation(quitMenu);
}

engine::Routine TutorialGUIManager::DelayedDisableTouchBlocker() {
    // Real time, because these questions belong to the pause menu, where the time scale is 0.
    co_await engine::WaitRealtime{0.34f};
    Show(touchBlocker, false);
}

// Clears the page and puts up the loading screen; the manager calls it before loading another
// scene or reloading this one.
void TutorialGUIManager::ChangeScene() {
    ShowAll(tutorialText, false);
    for (auto* list : {&jumpTutorials, &fallTutorials, &shootTutorials}) ShowAll(*list, false);
    Show(shotIndicators, false);
    Show(nextButton, false);
    Show(quitMenu, false);
    if (GlobalGameController* c = Record()) c->menuEnabled = false;
    Show(loadingScreen, true);
}

void TutorialGUIManager::SetSongName(int song) {
    // A number outside the list leaves the name on screen as it was.
    if (!songNameText || song < 0 || song >= static_cast<int>(songNames.size())) return;
    songNameText->text = songNames[static_cast<size_t>(song)];
}

}  // namespace velkor
