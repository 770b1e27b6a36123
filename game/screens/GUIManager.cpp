// The run screens' set-up, their states, the pop-up stack with its touch blocker, the back key
// and the resume countdown.
#include "game/screens/GUIManager.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "game/run/CameraController.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/screens/ScreenParts.h"
#include "game/state/GlobalGameController.h"
#include "game/state/RunParts.h"

namespace velkor {

using engine::SetActive;
using G = GlobalGameController;

// Prepares the screens once the scene's parts are set: settings, control layout, the baseline for
// the experience count, then the signal connections. Without a record the layout counts as 0 and
// the stored experience and level keep their defaults.
void GUIManager::Start() {
    GlobalGameController* c = Record();
    // A missing setting is written, so the hub's settings page finds it.
    if (engine::Settings::HasKey("ShowFPS")) {
        if (c) c->frameCounterActive = engine::Settings::GetInt("ShowFPS");
    } else {
        if (c) c->frameCounterActive = 0;
        engine::Settings::SetInt("ShowFPS", 0);
    }

    // Only layout 0 hides all three sets. Layouts 1 and 2 switch on their own set and leave the
    // others as the scene has them.
    switch (c ? c->controlScheme : 0) {
        case 0:
            SetActive(buttonControls1, false);
            SetActive(buttonControls2, false);
            SetActive(buttonControls3, false);
            break;
        case 1:
            SetActive(buttonControls1, true);
            break;
        case 2:
            SetActive(buttonControls2, true);
            break;
        default:
            break;  // layout 3 shows only while playing
    }

    if (c) {
        // The experience and level at scene start, kept as the starting point to compare with
        // after the run.
        xpStore_ = c->currentXp;
        lvlStore_ = c->currentLevel;
    }
    if (engine::GameObject* name = lvlUpNewGameModeName.get())
        lvlUpNewGameModeNameText_ = name->GetComponent<engine::Text>();
    // Until this runs, uiIsScaled is false and the coefficient is 1.
    Invoke(&GUIManager::CheckCameraAspectRatio, 0.5f);

    // The run controller drives the screen states through these signals. Without it they are not
    // connected, while the HUD is still hooked up below.
    if (GameManager* run = RecordRef(&G::theGameManager)) {
        run->onGUIBeforeStart.Connect(this, &GUIManager::GUIBeforeStart);
        run->onGUIStart.Connect(this, &GUIManager::GUIStart);
        run->onGUIPause.Connect(this, &GUIManager::GUIPause);
        run->onGUIBeforeResume.Connect(this, &GUIManager::GUIBeforeResume);
        run->onGUIResume.Connect(this, &GUIManager::GUIResume);
        run->onCancel.Connect(this, &GUIManager::Cancel);
        run->onGUIBeforeDead.Connect(this, &GUIManager::GUIBeforeDead);
        run->onGUIDeadMenuPixels.Connect(this, &GUIManager::DeadMenuPixels);
        run->onGUIDead.Connect(this, &GUIManager::GUIDead);
    }
    ConnectHud();
}

void GUIManager::OnDisable() {
    // Its routines stop with it; a countdown cut short must not block the next one.
    countdownRunning_ = false;
}

void GUIManager::Update() {
    UpdateDeadMenuLines();
    UpdateStageOneCount();
    UpdateMissionLists();
    UpdateMissionBars();
    UpdateXpCount();
    UpdateMeetEnemy();
}

float GUIManager::ModeBest() const {
    GlobalGameController* c = Record();
    if (!c) return 0;
    // Modes 1 and 2 have their own best score; any other mode uses the regular one.
    return c->gameMode == 1 ? c->hcHighScore : c->gameMode == 2 ? c->rmHighScore : c->highScore;
}

// Handles only layout 3 and the friend's buttons, because Start has already switched on layouts 1
// and 2.
void GUIManager::ShowOnScreenControls() {
    GlobalGameController* c = Record();
    if (!c) return;
    if (c->controlScheme == 3) SetActive(buttonControls3, true);
    if (c->friendsControlScheme == 1 && c->friendActive) SetActive(friendsButtonControls, true);
}

void GUIManager::HideOnScreenControls() {
    GlobalGameController* c = Record();
    if (!c) return;
    if (c->controlScheme == 3) SetActive(buttonControls3, false);
    // Unlike showing, hiding does not ask for friendActive, so the buttons also go away when the
    // friend has left in the meantime.
    if (c->friendsControlScheme == 1) SetActive(friendsButtonControls, false);
}

// Gives the factor that pulls the interface in on wide screens. An aspect of 2.4 gives 2.1 / 2.4 =
// 0.875; 16:9, about 1.78, is below the limit and gives 1. A missing camera counts as 16:9.
void GUIManager::CheckCameraAspectRatio() {
    float aspect = mainCamera ? mainCamera->aspect() : 16.0f / 9.0f;
    uiIsScaled = aspect > kWideScreenAspect;
    cameraScaleCoefficient = uiIsScaled ? kWideScreenAspect / aspect : 1.0f;
}

void GUIManager::GUIBeforeStart() {
    GlobalGameController* c = Record();
    int mode = c ? c->gameMode : 0;
    if (mode == 2) {
        SetActive(objectivesStartHeader, false);
        SetActive(objectivesStart, false);
        SetActive(startMenuRageHeader, true);
        SetActive(startMenuRageText, true);
    }
    SetActive(startMenu, true);
    // Released again by GUIStart, as no ClosePopUp call will do it for this menu.
    ActivateTouchBlocker();  // the start menu is not on the stack
    if (mode == 1) SetActive(startMenuHardcoreIndicator, true);
    for (const Object* o : {&frameCounter, &restartMenu, &safehouseMenu, &distanceRanNotification,
                            &deadText, &bonusLevelStartNotification, &lavaFloorStartNotification,
                            &doubleJumpTutorial, &friendsTutorial, &objectivesStart,
                            &touchBlockerEnemies})
        SetActive(*o, false);
    SetActive(notifications, true);
    // A best of 1234.6 is shown rounded, as the label followed by ": 1235".
    if (bestScoreText)
        bestScoreText->text =
            Label(bestScoreTextString) + ": " + std::to_string(engine::RoundToInt64(ModeBest()));
    // Left unset in mode 2, whose objectives are hidden above.
    if (mode != 2) updateQuestsStart_ = true;
}

void GUIManager::GUIStart() {
    GlobalGameController* c = Record();
    // A start signal that arrives after the hero's death must not bring the HUD back.
    if (!c || c->playerDead) return;
    SetActive(pauseMenu, false);
    SetActive(deadMenu, false);
    // The start menu slides away; a scene without its slide drops it at once.
    if (StartMenuController* slide = startMenuController.get())
        slide->HideStartMenu();
    else
        SetActive(startMenu, false);
    DeactivateTouchBlocker();
    for (auto& part : startUiControllers)
        if (StartUIController* s = part.get()) s->StartMovingUI();
    SetActive(pauseButton, true);
    if (c->gameMode == 2) {
        SetActive(currentScoreMoney, false);
        SetActive(currentScoreRageIndicator, true);
        SetActive(shotsIndicator, false);
    } else {
        SetActive(shotsIndicator, true);
    }
    SetActive(currentScore, true);
    if (c->gameMode == 1) SetActive(currentScoreHardcoreIndicator, true);
    SetActive(notifications, true);
    SetActive(powerupLengthBar, true);
    SetActive(frameCounter, c->frameCounterActive == 1);
    ShowOnScreenControls();
    // ShowOnScreenControls needs friendActive. This covers a run that begins with a friend by the
    // start flag alone, whether or not friendActive is set yet.
    if (c->friendsControlScheme == 1 && c->startWithAFriendActive)
        SetActive(friendsButtonControls, true);
}

void GUIManager::GUIPause() {
    GlobalGameController* c = Record();
    bool dead = c && c->playerDead;
    SetActive(pauseMenuResumeButton, true);
    // In the death sequence the run is over: only resuming is left.
    SetActive(pauseMenuRestartButton, !dead);
    SetActive(pauseMenuQuitToMenuButton, !dead);
    if (c && c->gameMode == 2) {
        SetActive(questsPause, false);
        SetLocalAxis(pauseHeader, 1, 0);
    }
    SetActive(pauseMenu, true);
    // Outside a bonus level the score returns when the countdown starts, as do the shots except in
    // mode 2. The pause button, notifications and frame counter wait for GUIResume.
    for (const Object* o : {&pauseButton, &currentScore, &shotsIndicator, &frameCounter,
                            &bonusLevelStartNotification, &lavaFloorStartNotification,
                            &notifications, &deadText, &doubleJumpTutorial, &friendsTutorial})
        SetActive(*o, false);
    HideOnScreenControls();
    if (CameraController* cam = RecordRef(&G::theCameraController)) cam->StartPause();
}

void GUIManager::GUIBeforeResume() {
    // One countdown at a time: a second request would end a later pause without one.
    if (countdownRunning_) return;
    StartCoroutine(&GUIManager::GUIBeforeResumeCo);
}

engine::Routine GUIManager::GUIBeforeResumeCo() {
    // Both exits clear this before calling ResumeGame, so a pause and resume that follow can start
    // a new countdown.
    countdownRunning_ = true;
    GlobalGameController* c = Record();
    if (c && c->playerDead) {
        // A pause taken in the death sequence resumes at once.
        StartCoroutine(&GUIManager::DelayedDisablePauseMenu);
        SetActive(resumeMenu, false);
        countdownRunning_ = false;
        if (GameManager* run = RecordRef(&G::theGameManager)) run->ResumeGame();
        co_return;
    }
    // In a bonus level both parts stay hidden, and mode 2 has no shots indicator to bring back.
    if (c && !c->bonusLevelActive) {
        if (c->gameMode != 2) SetActive(shotsIndicator, true);
        SetActive(currentScore, true);
    }
    SetActive(resumeMenu, true);
    if (CameraController* cam = RecordRef(&G::theCameraController)) cam->EndPause();
    // Runs beside the countdown: the pause menu disappears after 0.17 s, while the "3" is still
    // showing.
    StartCoroutine(&GUIManager::DelayedDisablePauseMenu);
    // Three steps of 0.5 s put ResumeGame 1.5 s after the countdown starts. The waits use real
    // time, so they pass even while game time stands still.
    for (const char* step : {"3", "2", "1"}) {
        if (resumeCountdown) resumeCountdown->text = step;
        co_await engine::WaitRealtime{kCountdownStep};
    }
    SetActive(resumeMenu, false);
    countdownRunning_ = false;
    if (GameManager* run = RecordRef(&G::theGameManager)) run->ResumeGame();
}

engine::Routine GUIManager::DelayedDisablePauseMenu() {
    co_await engine::WaitRealtime{kPauseMenuHideDelay};
    SetActive(pauseMenu, false);
}

void GUIManager::GUIResume() {
    GlobalGameController* c = Record();
    // After a resume in the death sequence the HUD stays hidden, since the run is already over.
    if (!c || c->playerDead) return;
    SetActive(pauseMenu, false);
    SetActive(deadMenu, false);
    SetActive(startMenu, false);
    SetActive(pauseButton, true);
    SetActive(notifications, true);
    ShowOnScreenControls();
    if (!c->bonusLevelActive) SetActive(powerupLengthBar, true);
    SetActive(frameCounter, c->frameCounterActive == 1);
}

void GUIManager::GUIBeforeDead() {
    GlobalGameController* c = Record();
    SetActive(deadText, true);
    PlayerController* hero = RecordRef(&G::thePlayer);
    // At most one hint appears. An active friend under friends' scheme 0 comes first; otherwise
    // the hero must be off the ground with the double jump still available.
    if (c && c->friendActive && c->friendsControlScheme == 0)
        SetActive(friendsTutorial, true);
    else if (hero && !hero->grounded && hero->canDoubleJump)
        SetActive(doubleJumpTutorial, true);
    for (const Object* o : {&pauseButton, &currentScore, &shotsIndicator, &frameCounter,
                            &newHighscoreText, &bonusLevelStartNotification,
                            &lavaFloorStartNotification, &distanceRanNotification, &notifications})
        SetActive(*o, false);
    HideOnScreenControls();
}

void GUIManager::ChangeScene() {
    for (const Object* o : {&pauseMenu, &deadMenu, &currentScore, &pauseButton, &startMenu})
        SetActive(*o, false);
    // These two go through the stack rather than a plain SetActive, so the list of open pop-ups
    // and its count stay right.
    ClosePopUp(safehouseMenu.get(), false);
    ClosePopUp(restartMenu.get(), false);
    SetActive(shotsIndicator, false);
    SetActive(loadingScreen, true);
}

void GUIManager::Cancel() {
    // One press does one thing. With the restart pop-up open over the pause menu, the first press
    // closes the pop-up and the next one starts the resume.
    if (!popUps_.open().empty()) {
        engine::GameObject* top = popUps_.open().back().get();
        // The level-up pop-ups are stage 2's way on; closed by the back key, the next button
        // takes their place.
        bool levelUpChain = top && (top == lvlUpMenu.get() || top == newGameModeMenu.get() ||
                                    top == newGameWorldMenu.get() ||
                                    top == newPixelsUnlockedMenu.get());
        ClosePopUp(top, false);
        // Not needed once the final stage is on, because the button's purpose is to lead there.
        if (levelUpChain && !finalDeadScreenOn_) SetActive(deadScreenNextFinalButton, true);
        return;
    }
    GlobalGameController* c = Record();
    GameManager* run = RecordRef(&G::theGameManager);
    if (!c || !run) return;
    // Pause is tested first, as a paused run may also count as started and would otherwise be
    // paused again. Before the start neither holds and the press does nothing.
    if (c->gamePaused)
        run->BeforeResumeGame();
    else if (c->gameStarted)
        run->PauseGame();
}

// Access point for changes to the stack, so that they work with the current blocker.
PopUpStack& GUIManager::PopUps() {
    // The builder may set the blocker after this component is made.
    if (popUps_.touchBlocker.get() != touchBlocker.get()) {
        popUps_.touchBlocker = touchBlocker;
        // The remembered animator belongs to the previous blocker and must be dropped with it.
        popUps_.touchBlockerAnimator = {};
    }
    return popUps_;
}

void GUIManager::OpenPopUp(engine::GameObject* popUpMenu) {
    PopUps().Open(*this, popUpMenu);
    // A copy for outside readers, refreshed after both opening and closing. Changing popUps_
    // directly would leave it out of date.
    activePopUpsCount = popUps_.count();
}

void GUIManager::ClosePopUp(engine::GameObject* popUpMenu, bool keepTouchBlocker) {
    PopUps().Close(*this, popUpMenu, keepTouchBlocker);
    activePopUpsCount = popUps_.count();
}

// For a screen that is shown without the stack, such as the start menu. The caller must release
// the blocker itself.
void GUIManager::ActivateTouchBlocker() {
    PopUps().ActivateTouchBlocker(*this);
}

void GUIManager::DeactivateTouchBlocker() {
    PopUps().DeactivateTouchBlocker(*this);
}

// Only asks for confirmation. The restart itself comes from the pop-up's own button, which calls
// ResetFromPause on the run controller.
void GUIManager::GUIRestartButton() {
    OpenPopUp(restartMenu.get());
}
void GUIManager::GUICancelRestart() {
    ClosePopUp(restartMenu.get(), false);
}
// Works like the restart button: the pop-up's confirm button calls LoadApartmentFromPause.
void GUIManager::GUISafehouseButton() {
    OpenPopUp(safehouseMenu.get());
}
void GUIManager::GUICancelSafehouse() {
    ClosePopUp(safehouseMenu.get(), false);
}
void GUIManager::GUIQuitButton() {
    OpenPopUp(quitMenu.get());
}
void GUIManager::GUICancelQuit() {
    ClosePopUp(quitMenu.get(), false);
}

// As a free function it can be called with only a forward declaration of GUIManager, without
// including its header.
bool DeadMenuOn(const GUIManager& gui) {
    return gui.deadMenuOn;
}

}  // namespace velkor
