#pragma once
// The tutorial's screens: a text or a scheme's hint per page, the Next button, the single
// on-screen buttons as pages bring them in, the notices and powerup labels, the meet-friend
// screens, the pause menu with its real-time 3-2-1, three confirmations over a touch blocker, the
// song name and the loading screen. It also carries out each page's set-up for the sequencer.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace velkor {

class TutorialManager;
class TutorialCameraController;

class TutorialGUIManager : public engine::Component {
  public:
    using Obj = engine::Ref<engine::GameObject>;
    static constexpr int kLastPage = 15;

    std::vector<Obj> tutorialText;  // by page 0..15
    Obj shotIndicators;
    Obj nextButton;
    Obj buttonControls1, buttonControls2;
    Obj loadingScreen;
    Obj quitMenu;
    Obj onScreenUpButton, onScreenDownButton, onScreenShootButton, onScreenFriendButton;
    std::vector<Obj> friendsPowersNames;  // by friend kind
    std::vector<Obj> jumpTutorials, fallTutorials, shootTutorials;  // by control scheme 0..3
    std::vector<Obj> friendsTutorials;  // by friends control scheme 0..1
    Obj tutorialDead;
    Obj watchYourFloppiesText;
    Obj freezeEnemiesText, dogShieldText, moneyMagnetText, tripleBulletsText;
    int currentTutorialPage = -1;
    Obj touchBlocker;
    engine::Ref<engine::Animator> touchBlockerAnimator;
    engine::Ref<engine::Text> songNameText;
    std::vector<std::string> songNames;
    engine::Ref<TutorialManager> tutorialManager;
    engine::Ref<TutorialCameraController> theTutorialCameraController;
    Obj pauseMenu, pauseMenuResumeButton, pauseMenuRestartButton, pauseMenuQuitToMenuButton,
        pauseButton;
    Obj resumeMenu;
    engine::Ref<engine::Text> resumeCountdown;
    Obj restartMenu, safehouseMenu;
    std::vector<Obj> meetFriendScreens;  // by friend kind
    Obj touchBlockerForFriendScreens;

    void Start() override;

    void NextPageTutorial();
    void UpdateTutorial();
    void NextButtonPressed();
    void ShowNextButton();
    void HideCurrentTutorialText();
    void HideFriendsButton();

    void PlayerDead();
    void HidePlayerDead();
    void ShowWatchFloppiesText();
    void HideWatchFloppiesText();

    void FreezeEnemiesOn();
    void DogShieldOn();
    void MoneyMagnetOn();
    void TripleBulletsOn();
    void PowerupsOff();
    // A powerup manager's label by kind (0 freeze, 1 dog shield, 2 magnet, 3 triple shots).
    void PowerupOn(int kind);

    void MeetFriend(int typeOfFriend);
    void EndMeetFriend();
    void FriendPowerVfxText(int friendType);
    void DisableFriendPowerVfxText(int friendType);

    void Cancel();
    void GUIPause();
    void StartResumeCountdown();
    engine::Routine GUIBeforeResume();
    void GUIResume();
    void GUIRestartButton();
    void GUICancelRestart();
    void GUISafehouseButton();
    void GUICancelSafehouse();
    void GUIQuitButton();
    void GUICancelQuit();
    engine::Routine DelayedDisableTouchBlocker();

    void ChangeScene();
    void SetSongName(int song);

    // The stored schemes, held to the hints there are (a hand-edited save may hold anything).
    static int ControlScheme();
    static int FriendsControlScheme();

  private:
    void OpenConfirmation(const Obj& menu);
    void CloseConfirmation(const Obj& menu);
};

}  // namespace velkor
