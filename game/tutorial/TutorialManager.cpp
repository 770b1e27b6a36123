/*
 * Leads the hero through the tutorial as a row of steps, each ending at a gate on the x axis.
 * Update compares the hero with the current gate: past it with allowNextStep set, Advance opens
 * the next page; without it, Rewind puts the hero back by the previous gate. The GUI manager
 * clears the flag when it lays out a page, and the player's acts reported here set it again,
 * directly or through NextButtonPressed. Page code changes speed through SetTimeScale, so a pause
 * keeps its hold on time; pausing, resuming and the pause menu's exits write the engine's scale
 * themselves.
 */
#include "game/tutorial/TutorialManager.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/audio/GlobalSoundController.h"
#include "game/companions/DogController.h"
#include "game/state/GlobalGameController.h"
#include "game/state/GlobalSceneController.h"
#include "game/tutorial/TutorialCameraController.h"
#include "game/tutorial/TutorialGUIManager.h"
#include "game/tutorial/TutorialPlayerController.h"

namespace velkor {

namespace {

using S = GlobalSoundController;

TutorialPlayerController* Hero() {
    return RecordRef(&GlobalGameController::tutorialPlayer);
}

engine::Transform* Dog() {
    DogController* dog = RecordRef(&GlobalGameController::theDogController);
    return dog ? &dog->transform() : nullptr;
}

// Moves in x and y and keeps z, so the object stays in its own depth layer.
void SetPos(engine::Transform& t, float x, float y) {
    t.SetPosition({x, y, t.position().z});
}

}  // namespace


void TutorialManager::Start() {
    if (GlobalSceneController* scenes = GlobalSceneController::scenes.get()) scenes->LevelLoaded();
    currentScene = engine::SceneManager::GetActiveScene().buildIndex();
    engine::Time::SetTimeScale(1);
    if (GlobalGameController* c = Record()) {
        c->TutorialStart();
        c->ResetGame();
    }
    Sound(&S::ResetGame);
    Sound(&S::AudioFullVolume);
    Sound(&S::StartGame);
    // No page is open yet that the player could complete, so the first gate has to open by itself.
    allowNextStep = true;
}

// Returns false and leaves x alone for a step outside the list. Rewind and PlayerDead rely on
// this: at step 0 they ask for step -1 and then do nothing.
bool TutorialManager::StepX(int step, float& x) const {
    if (step < 0 || step >= static_cast<int>(tuning.tutorialStepsStartXPos.size())) return false;
    x = tuning.tutorialStepsStartXPos[static_cast<size_t>(step)];
    return true;
}

void TutorialManager::Update() {
    float cancel = engine::Input::GetAxisRaw("Cancel");
    // The raw axis stays nonzero while the button is held, so the latch turns one press into one
    // Cancel; it opens again when the axis is back at 0.
    if (cancel != 0 && !cancelAxisInUse) {
        if (tutorialGUIManager) tutorialGUIManager->Cancel();
        cancelAxisInUse = true;
    } else if (cancel == 0) {
        cancelAxisInUse = false;
    }

    float gate = 0;
    TutorialPlayerController* hero = Hero();
    if (!hero || currentTutorialStep >= kSteps || !StepX(currentTutorialStep, gate)) return;
    if (hero->transform().position().x <= gate) return;
    if (allowNextStep)
        Advance();
    else
        Rewind();
}

// Moves to the next step once the current gate is passed with its page completed.
void TutorialManager::Advance() {
    const int old = currentTutorialStep;
    currentTutorialStep = old + 1;
    if (old == 12) {
        // The page now opening waits for no act; this timer presses Next for the player after 0.4
        // game seconds.
        Invoke(&TutorialManager::HideTutorialText, 0.4f);
    } else if (float x10 = 0; old == 10 && StepX(10, x10)) {
        // Sets the hero exactly on gate 10 at row 2, with the dog half a unit behind, so the
        // second dash page starts from the same spot however far the first dash carried.
        Place(x10, kRowHeights[1], -0.5f);
    }
    // Has to come before SwitchScreen, which uses the scale it finds to turn 0.4 real seconds into
    // game time. The last step stops time altogether.
    SetTimeScale(currentTutorialStep == kLastStep ? 0 : kPageTimeScale);
    if (tutorialCameraController) tutorialCameraController->SwitchScreen();
    if (tutorialGUIManager) tutorialGUIManager->NextPageTutorial();
    // The fall page has already asked for row 3 through PlacePlayerOnARow. This sets the height
    // again and moves the dog half a unit back from where it stands, until the delayed
    // confirmation lines it up with the hero.
    if (currentTutorialStep == 4) {
        TutorialPlayerController* hero = Hero();
        if (hero) SetPos(hero->transform(), hero->transform().position().x, kRowHeights[2]);
        if (engine::Transform* dog = Dog())
            SetPos(*dog, dog->position().x - 0.5f, kRowHeights[2]);
        if (hero) hero->ResetVerticalVelocity();
    }
}

// Sends the hero back to repeat the page. At step 5, for example, the hero lands kRewindLead
// before gate 4, on row 2. The step and page do not change.
void TutorialManager::Rewind() {
    if (tutorialCameraController) tutorialCameraController->SwitchScreen();
    float x0 = 0;
    if (!StepX(currentTutorialStep - 1, x0)) return;
    // NAN tells Place to keep the present height. Steps 4, 5 and 11 name the rows that pages 3, 4
    // and 10 start on.
    float h = NAN;
    switch (currentTutorialStep) {
        case 4:
            h = kRowHeights[2];
            break;
        case 5:
        case 11:
            h = kRowHeights[1];
            break;
        case 9:
            h = kRowHeights[0];
            break;
        default:
            break;
    }
    Place(x0 - kRewindLead, h, -0.5f);
}

// Moves hero and dog together, the dog dogDx away from the hero's new x. With y as NAN each keeps
// its own height.
void TutorialManager::Place(float x, float y, float dogDx) {
    TutorialPlayerController* hero = Hero();
    if (hero) {
        engine::Transform& t = hero->transform();
        SetPos(t, x, std::isnan(y) ? t.position().y : y);
    }
    if (engine::Transform* dog = Dog()) SetPos(*dog, x + dogDx, std::isnan(y) ? dog->position().y : y);
    // Without this the hero would carry the speed of an earlier jump or fall into the new place.
    if (hero) hero->ResetVerticalVelocity();
}

// During a pause the scale is only stored, and ResumeGame applies it. Written straight to the
// engine, it would set the game moving behind the pause menu.
void TutorialManager::SetTimeScale(float scale) {
    if (RecordFlag(&GlobalGameController::gamePaused))
        timeScaleStore = scale;
    else
        engine::Time::SetTimeScale(scale);
}

// A jump brings time to full speed on both jump pages but completes only the first. On step 3 it
// leaves the page open for the second jump, which PlayerDoubleJumped reports.
void TutorialManager::PlayerJumped() {
    if (currentTutorialStep != 2 && currentTutorialStep != 3) return;
    SetTimeScale(1);
    if (currentTutorialStep == 2) {
        if (tutorialGUIManager) tutorialGUIManager->HideCurrentTutorialText();
        allowNextStep = true;
    }
}

void TutorialManager::PlayerDoubleJumped() {
    if (currentTutorialStep != 3) return;
    if (tutorialGUIManager) tutorialGUIManager->HideCurrentTutorialText();
    SetTimeScale(1);
    allowNextStep = true;
}

void TutorialManager::PlayerFell() {
    if (currentTutorialStep != 4) return;
    if (tutorialGUIManager) tutorialGUIManager->HideCurrentTutorialText();
    // One fall is enough; falling stays off until Next is pressed on page 5.
    allowFalling = false;
    SetTimeScale(1);
    allowNextStep = true;
}

// Leaves the time scale and allowNextStep to NextButtonPressed, as do the dash, powerup and friend
// reports below.
void TutorialManager::PlayerShot() {
    if (currentTutorialStep != 5) return;
    if (tutorialGUIManager) {
        tutorialGUIManager->HideCurrentTutorialText();
        tutorialGUIManager->NextButtonPressed();
    }
}

void TutorialManager::PlayerDashed() {
    if (currentTutorialStep != 10 && currentTutorialStep != 11) return;
    if (tutorialGUIManager) tutorialGUIManager->NextButtonPressed();
}

void TutorialManager::PowerupPickedUp() {
    if (currentTutorialStep != 12) return;
    if (tutorialGUIManager) tutorialGUIManager->NextButtonPressed();
}

void TutorialManager::FriendUsed() {
    if (currentTutorialStep != 15) return;
    if (tutorialGUIManager) {
        tutorialGUIManager->HideCurrentTutorialText();
        tutorialGUIManager->NextButtonPressed();
    }
}

// Puts the hero back by the previous gate without changing step or page. Step 15 differs: the hero
// returns to the gate itself, no death notice is shown, and the low runner is set up again ahead.
void TutorialManager::PlayerDead() {
    // Before the first page there is no segment to go back to.
    float x0 = 0;
    if (!StepX(currentTutorialStep - 1, x0)) return;
    if (tutorialCameraController) tutorialCameraController->SwitchScreen();
    TutorialPlayerController* hero = Hero();
    if (currentTutorialStep == 15) {
        // With the previous gate at x 100, the hero goes to 100, the dog to 99.5, the camera to
        // 106.33 and the low runner to 116. The camera reads the hero's new position, so it must
        // move after Place.
        Place(x0, NAN, -0.5f);
        if (hero && tutorialCameraController)
            SetPos(tutorialCameraController->transform(), hero->transform().position().x + 6.33f,
                   0);
        if (bikeyMike) {
            float z = hero ? hero->transform().position().z : 0;
            bikeyMike->transform().SetPosition({x0 + 16, kRowHeights[0], z});
        }
        return;
    }
    Place(x0 - kRewindLead, currentTutorialStep == 4 ? kRowHeights[2] : NAN, -0.5f);
    if (hero && tutorialCameraController)
        SetPos(tutorialCameraController->transform(), hero->transform().position().x + 6.33f, 0);
    if (tutorialGUIManager) tutorialGUIManager->PlayerDead();
}

// Places the hero twice, now and 0.1 real seconds later, so that a move in between does not leave
// the hero off the row. The second pass takes the hero's x at that time, so the ground run
// meanwhile is kept.
void TutorialManager::PlacePlayerOnARow(int row) {
    MovePlayerToRow(row);
    StartCoroutine(&TutorialManager::ConfirmPlayerPlacementOnARow, row);
}

engine::Routine TutorialManager::ConfirmPlayerPlacementOnARow(int row) {
    co_await engine::WaitRealtime{0.1f};
    MovePlayerToRow(row);
}

void TutorialManager::MovePlayerToRow(int row) {
    // Rows count from 1 and kRowHeights from 0, so row 3 reads entry 2; other numbers are ignored.
    if (row < 1 || row > 3) return;
    TutorialPlayerController* hero = Hero();
    if (!hero) return;
    Place(hero->transform().position().x, kRowHeights[row - 1], -0.5f);
}

void TutorialManager::MakeInvincibleForASecond() {
    if (TutorialPlayerController* hero = Hero()) {
        hero->StartShield();
        // Seven blinks of 0.2 s over the 1.6 s.
        hero->BlinkForInvincibility(1.6f);
    }
    // The same 1.6 game seconds as the blinking, so the shield and its sign end together.
    Invoke(&TutorialManager::EndInvincibility, 1.6f);
}

void TutorialManager::EndInvincibility() {
    GlobalGameController* c = Record();
    // The dog shield and the enemy freeze keep the shield up, so this timer must not take it down
    // while either is active.
    if (c && (c->dogShieldActive || c->freezeEnemiesActive)) return;
    if (TutorialPlayerController* hero = Hero()) hero->StopShield();
}

void TutorialManager::HideTutorialText() {
    if (tutorialGUIManager) tutorialGUIManager->NextButtonPressed();
}

void TutorialManager::BackToGame() {
    // A second press during the fade would route and save twice.
    if (leaving_) return;
    leaving_ = true;
    if (GlobalSceneController* scenes = GlobalSceneController::scenes.get()) scenes->GoToEndless1();
    if (tutorialCameraController) tutorialCameraController->FadeOut();
    StartCoroutine(&TutorialManager::WaitForFade);
}

// Waits frame by frame until the fade is nearly opaque; without a camera it goes on at once. At
// 1.5 per game second from 0, the wait is about 0.6 s. The loading screen goes up before the fade
// is switched off, so the page does not show between them.
engine::Routine TutorialManager::WaitForFade() {
    while (tutorialCameraController && tutorialCameraController->alphaOut < 0.9f)
        co_await engine::NextFrame{};
    if (tutorialGUIManager) tutorialGUIManager->ChangeScene();
    if (tutorialCameraController) tutorialCameraController->FadeOutDone();
    // The flags are set before SaveGame, so the save is made with the tutorial already marked as
    // passed.
    if (GlobalGameController* c = Record()) {
        c->tutorialPassed = 1;
        c->tutorialActive = false;
        c->SaveGame(false);
    }
    engine::SceneManager::LoadScene("LoadingScene");
}

void TutorialManager::PauseGame() {
    if (GlobalGameController* c = Record()) c->gamePaused = true;
    if (tutorialGUIManager) tutorialGUIManager->GUIPause();
    // The scale must be read before it is set to 0, or the resume would bring back a stopped game.
    // If SetTimeScale is called during the pause, its value replaces this one.
    timeScaleStore = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    if (tutorialCameraController) tutorialCameraController->HalfFrameRate();
    Sound(&S::PauseGame);
    if (TutorialPlayerController* hero = Hero()) hero->StopBlinking();
}

void TutorialManager::BeforeResumeGame() {
    if (tutorialGUIManager) tutorialGUIManager->StartResumeCountdown();
}

// Called at the end of the countdown. It applies the stored scale, so a slowed page goes on slowed
// unless it was completed meanwhile.
void TutorialManager::ResumeGame() {
    if (GlobalGameController* c = Record()) c->gamePaused = false;
    if (tutorialGUIManager) tutorialGUIManager->GUIResume();
    engine::Time::SetTimeScale(timeScaleStore);
    Sound(&S::ResumeGame);
}

void TutorialManager::ResetFromPause() {
    Sound(&S::AudioFullVolume);
    // Written directly because gamePaused may still be set, in which case SetTimeScale would only
    // store the 1.
    engine::Time::SetTimeScale(1);
    if (GlobalGameController* c = Record()) c->ResetGame();
    Sound(&S::ResetGame);
    if (tutorialGUIManager) tutorialGUIManager->ChangeScene();
    engine::SceneManager::LoadScene(currentScene);
}

// Leaves for the apartment: GoToApartment1 picks the route before LoadingScene is loaded, and the
// frame rate that PauseGame halved goes back to its default.
void TutorialManager::LoadApartmentFromPause() {
    if (tutorialGUIManager) tutorialGUIManager->ChangeScene();
    Sound(&S::AudioFullVolume);
    if (tutorialCameraController) tutorialCameraController->DefaultFrameRate();
    if (GlobalGameController* c = Record()) c->ResetGame();
    Sound(&S::ResetGame);
    engine::Time::SetTimeScale(1);
    if (GlobalSceneController* scenes = GlobalSceneController::scenes.get())
        scenes->GoToApartment1();
    engine::SceneManager::LoadScene("LoadingScene");
}

void TutorialManager::QuitGame() {
    engine::Application::Quit();
}

}  // namespace velkor
