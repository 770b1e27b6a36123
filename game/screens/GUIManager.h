#pragma once
// The run screens: the start menu, the HUD, the pause menu with its 3-2-1 countdown, the death
// notice, the three-stage dead menu with its boost offers and reminders, and the pop-up stack
// with the touch blocker behind it. Every screen is an object of the run canvas that the scene
// builds; this component shows and hides them, writes their texts and moves a few. It listens to
// the run controller's signals and calls the run controller back for pause and resume.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/run/StartSliders.h"
#include "game/screens/DeadMenuCount.h"
#include "game/screens/HudTuning.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/PopUpStack.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace velkor {

class EnemyCues;
class EnemyGenerator;
class ObjectPooler;

class GUIManager : public engine::Component {
  public:
    using Object = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::Text>;
    using Three = std::array<Object, 3>;
    using ThreeTexts = std::array<TextRef, 3>;

    static constexpr float kWideScreenAspect = 2.1f;
    static constexpr float kBlockerFadeTime = PopUpStack::kBlockerFadeTime;  // real seconds
    static constexpr float kPauseMenuHideDelay = 0.17f;
    static constexpr float kCountdownStep = 0.5f;
    static constexpr float kStageOneCountTime = 2;
    static constexpr float kNextAfterShare = 0.2f;
    static constexpr float kMissionBarsTime = 2;
    static constexpr int kXpPerCountSecond = 250;
    static constexpr float kLevelAnimationTime = 1.2f;
    static constexpr float kFinalRestartDelay = 1;
    static constexpr float kBoostsReminderDelay = 0.3f;
    static constexpr float kUpgradesReminderDelay = 0.6f;

    // --- Screens, scene-authored -------------------------------------------------------------
    Object buttonControls1, buttonControls2, buttonControls3, friendsButtonControls;
    Object startMenu, startMenuHardcoreIndicator, startMenuRageHeader, startMenuRageText;
    Object objectivesStartHeader, objectivesStart;
    TextRef bestScoreText, bestScoreTextString;
    Object pauseButton, pauseMenu, pauseHeader;
    Object pauseMenuResumeButton, pauseMenuRestartButton, pauseMenuQuitToMenuButton;
    Object questsPause;
    Object resumeMenu;
    TextRef resumeCountdown;
    Object currentScore, currentScoreMoney, currentScoreHardcoreIndicator,
        currentScoreRageIndicator, shotsIndicator, powerupLengthBar;
    Object frameCounter, notifications;
    Object deadText, doubleJumpTutorial, friendsTutorial;
    Object bonusLevelStartNotification, lavaFloorStartNotification, distanceRanNotification,
        newHighscoreText;
    Object touchBlocker, touchBlockerEnemies;
    Object restartMenu, safehouseMenu, quitMenu;
    Object deadMenu;
    Object loadingScreen;
    // The start menu's slide away and the HUD parts' slides in, as play begins.
    engine::Ref<StartMenuController> startMenuController;
    std::vector<engine::Ref<StartUIController>> startUiControllers;
    // Its aspect decides whether the interface is pulled in on wide screens.
    engine::Ref<engine::Camera> mainCamera;

    // --- Dead menu, scene-authored -----------------------------------------------------------
    Object deadMenuHeader;
    std::vector<Object> deadPuns;
    Object deadScreenStats, deadScreenObjectives, deadScreenFinal;
    Object deadScreenNextButton, deadScreenShareButton, deadScreenNextFinalButton,
        deadScreenFinalRestartButton;
    Object deadScreenHardcoreIndicator, deadScreenRageIndicator, deadScreenMoneyText,
        deadScreenPixels;
    TextRef finalScoreText, finalMoneyText, distanceRanText, highScoreText,
        newHighScoreDeadMenuText, currentPixelsText, deadScreenPixelsText;
    // Hidden texts holding the labels that prefix the lines above.
    TextRef deadMenuScoreString, deadMenuHiScoreString, deadMenuPixelsCollectedString,
        deadMenuDistanceString, deadMenuMetersString, deadMenuPixelsString;
    ThreeTexts questTextsStart;
    Three questBulletsStart;
    ThreeTexts questTextsPause;
    Three questBulletsPause;
    ThreeTexts objTextStrings;                // hidden: the mission titles
    std::array<engine::Ref<LocalizedText>, 3> objLocalizedTextItems;  // those texts' localisers
    ThreeTexts objCompletedLocalizedStrings;  // the lines shown when no mission is active
    Three questDisplayBars, questCompletedDisplayBars, radImages;
    Object noMoreQuests;
    ThreeTexts questTextsDead, questProgressTextsDead;
    Three questProgressBarsDead;  // length = local x scale, 1 full
    TextRef objDoneText, objPixelsText;
    Object lvlProgressBar;  // length = local y scale, 1 full
    Object currentLvlObj;   // carries the level number's animator
    TextRef currentLvl;
    engine::Ref<engine::ParticleSystem> currentLvlParticles;
    Object lvlUpMenu, lvlUpMenuContinueButton, lvlUpMenuGoHomeButton,
        lvlUpMenuContinueToNewPixelsButton;
    engine::Ref<engine::ParticleSystem> lvlUpConfetti;
    Object newGameModeMenu, lvlUpNewGameModeName;
    std::vector<engine::Color> gameModeTypeColors;  // 0 hardcore, 1 rage
    Object newGameWorldMenu;
    Object newPixelsUnlockedMenu, doublePixelsUnlocked, triplePixelsUnlocked;
    std::vector<Object> stuffToUnlock;  // entry i: what level i + 2 brings
    TextRef finalCurrentLvlNumber;
    Object deadMenuNormalGMText, deadMenuHardcoreGMText, deadMenuRageGMText;
    Object deadMenuRegularGLImage, deadMenuVaporwaveGLImage;

    // --- Boost offers and reminders, scene-authored ------------------------------------------
    std::vector<Object> deadScreenBoosts;  // by boost index, five
    Object deadMenuAllBoostsButton;
    Object deadFloppyRegenActiveButton, deadTripleJumpActiveButton, deadFourFloppiesActiveButton,
        deadFriendStartActiveButton, deadMoreDashActiveButton;
    Object deadScreenAllBoostsScreen;
    Object bmDeadFloppyRegenButton, bmDeadTripleJumpButton, bmDeadFourFloppiesButton,
        bmDeadFriendStartButton, bmDeadMoreDashButton, bmDeadRandomButton;
    Object bmDeadFloppyRegenActiveButton, bmDeadTripleJumpActiveButton,
        bmDeadFourFloppiesActiveButton, bmDeadFriendStartActiveButton, bmDeadMoreDashActiveButton;
    Object boostBoughtMenu, bbFloppyRegen, bbTripleJump, bbFourFloppies, bbFriendStart,
        bbMoreDash;
    Object notEnoughMoney;
    Object cheatsTutorial;
    Object boostsReminderMenu;
    Object upgradesReminderMenu, pixelUpgradesReminderMenu;

    // --- State -------------------------------------------------------------------------------
    int activePopUpsCount = 0;
    bool uiIsScaled = false;
    float cameraScaleCoefficient = 1;
    bool deadMenuOn = false;
    float pixelsTextStore = 0;  // the banked pixels when the dead menu opened

    // Sound cues by name ("CountScore", "MenuPopUp", ...), for the run's sound controller.
    engine::Signal<const char*> onSoundCue;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Screen states, from the run controller.
    void GUIBeforeStart();
    void GUIStart();
    void GUIPause();
    void GUIBeforeResume();  // starts the countdown routine
    void GUIResume();
    void GUIBeforeDead();
    void ChangeScene();
    // The back key: the newest pop-up, else resume, else pause.
    void Cancel();

    // The pop-up stack. A pop-up already on the stack is not pushed again.
    void OpenPopUp(engine::GameObject* popUpMenu);
    void ClosePopUp(engine::GameObject* popUpMenu, bool keepTouchBlocker);
    void ActivateTouchBlocker();
    void DeactivateTouchBlocker();
    const std::vector<Object>& activePopUpMenus() const { return popUps_.open(); }

    void GUIRestartButton();
    void GUICancelRestart();
    void GUISafehouseButton();
    void GUICancelSafehouse();
    void GUIQuitButton();
    void GUICancelQuit();

    void ShowOnScreenControls();
    void HideOnScreenControls();
    void CheckCameraAspectRatio();

    // The dead menu's three stages.
    void GUIDead();
    void GUIDeadNext();
    void GUIDeadFinal();
    void OpenNewPixelsMenuAfterLevelUp();
    void OpenLvlUpMenuAfterNewGameMode();
    void OpenLvlUpMenuAfterNewGameWorld();
    void OpenLvlUpMenuAfterNewPixels();
    void HideLevelUpMenu();
    void UpdateGameModeText();
    void UpdateGameLevelImage();

    // Boost marks, the boosts menu and the reminders of the last stage.
    void ToggleAllBoostsMenu();
    void UpdateModifiers(bool boostBought);
    void OpenBoostBoughtMenu();
    void CloseBoostBoughtMenu();
    void ToggleNotEnoughMoney();
    void MoreBoostsFromBoostsReminder();
    void HideBoostsReminder();
    void HideUpgradesReminder();
    void HideBoostsTutorial();
    void CheckIfUpgradesAreAvailable();

    // Read by tests.
    bool countdownRunning() const { return countdownRunning_; }
    bool finalDeadScreenOn() const { return finalDeadScreenOn_; }
    bool countToScore() const { return countToScore_; }
    bool scoreFinishedCounting() const { return scoreFinishedCounting_; }
    bool updateQuestsDead() const { return updateQuestsDead_; }
    bool countXp() const { return countXp_; }
    float moneyCountdownTime() const { return moneyCountdownTime_; }
    const XpCount& xpCount() const { return xpCount_; }
    int xpStore() const { return xpStore_; }
    int lvlStore() const { return lvlStore_; }
    int punSelector() const { return punSelector_; }
    int deadScreenBoostChooser() const { return deadScreenBoostChooser_; }
    bool canShowAnotherReminder() const { return canShowAnotherReminder_; }
    bool boostsReminderMenuActive() const { return boostsReminderMenuActive_; }

    // --- HUD notices and meet cards ----------------------------------------------------------
    static constexpr int kMeetEnemyCards = 7;  // 0 Zeded ... 6 Evil Zudiz

    HudTuning hudTuning;
    // Scene-authored.
    Object bonusLevelCollectPixels;
    TextRef distanceRanNotificationText, distanceRanNotificationString;
    Object freezeEnemiesText, dogShieldText, moneyMagnetText, tripleBulletsText;  // kinds 0-3
    Object watchYourFloppiesText, kittText, shakePhoneText;
    std::vector<Object> friendsPowersNames;  // by friend kind
    Object meetBgSprite, meetBgText;
    TextRef meetEnemyText;
    Object meetZededSprite, meetHammerSprite, meetHackSprite, meetMikeSprite,
        meetCyberghostSprite, meetPrismSprite, meetEvilZudizSprite;
    TextRef meetZededString, meetHammerString, meetHackString, meetMikeString,
        meetCyberghostString, meetPrismString, meetEvilZudizString;
    std::vector<Object> meetFriendScreens;  // by friend kind
    TextRef songNameText;
    std::vector<std::string> songNames;  // by running track
    Object scoreParticles0, scoreParticles1, scoreParticles2;
    bool scoreParticles0Firing = false, scoreParticles1Firing = false,
         scoreParticles2Firing = false;
    std::vector<engine::Ref<ObjectPooler>> theFlyingPixelPools;  // by pixel kind
    std::vector<Object> stuffToDisableForScreenshot, stuffToEnableForScreenshot;
    // The emitters of the meet-enemy card and the shake hint, which the run record does not hold.
    engine::Ref<EnemyGenerator> enemySpawner;
    engine::Ref<EnemyCues> enemyCues;

    bool newHighscoreActive = false;

    void GUIBonusStart();
    void GUIBonusEnd();
    void GUILavaFloorStart();
    void ShowDistanceMark();
    void FreezeEnemiesOn();
    void DogShieldOn();
    void MoneyMagnetOn();
    void TripleBulletsOn();
    void PowerupOn(int kind);  // the powerup manager's label signal, by kind
    void PowerupsOff();
    void ToggleNewHighscore();
    void MeetEnemy(int typeOfEnemy);
    void MeetFriend(int typeOfFriend);
    void EndMeetFriend();
    void HideFriendsButton();
    void ShowWatchFloppiesText();
    void ShowKittText();
    void ShakeYourPhoneText();
    void FriendPowerVfxText(int friendType, engine::Vector3 friendPosition);
    void DisableFriendPowerVfxText(int friendType);
    void SetSongName(int song);
    void FireScoreParticles();
    void ScoreParticlesFree(int slot);
    void StartFlyingPixelsVfx(int pixelType);
    void PrepareForScreenshot();
    void ScreenshotDone();

    // The delayed hides, by name on game time.
    void GUIDisableBonusStartText();
    void GUIDisableBonusCollectPixelsText();
    void GUIDisableLavaStartText();
    void HideDistanceMark();
    void HideWatchFloppiesText();
    void HideKittText();
    void HideShakeYourPhoneText();

    // Read by tests.
    float currentDistanceNotificationCount() const { return currentDistanceNotificationCount_; }
    float movingTime() const { return movingTime_; }
    bool meetMoveIn() const { return meetMoveIn_; }
    bool meetMoveOut() const { return meetMoveOut_; }
    bool meetEnemyShowing() const { return meetEnemyShowing_; }
    float currentSpriteMovePos() const { return currentSpriteMovePos_; }
    float currentTextMovePos() const { return currentTextMovePos_; }
    size_t queuedMeetEnemyCards() const { return meetEnemyQueue_.size(); }

  private:
    engine::Routine GUIBeforeResumeCo();
    engine::Routine DelayedDisablePauseMenu();
    engine::Routine ShowNextAfterShare();
    engine::Routine DisableAnimatorOnLvlUp();
    engine::Routine GUIDeadFinalRestartButton();
    engine::Routine InvokeRealtimeRemindAboutBoosts();
    engine::Routine InvokeRealtimeCheckIfUpgradesAreAvailable();

    void DeadMenuPixels(int banked);
    void UpdateDeadMenuLines();
    void UpdateStageOneCount();
    void UpdateMissionLists();
    void UpdateMissionBars();
    void UpdateXpCount();
    void FinishXpCount();
    void StartLevelAnimation();
    void OpenLevelUpMenu();
    void BackToLevelUpMenu(engine::GameObject* from);
    void CheckBoostsTutorial();
    void CheckBoostsReminder();
    void RefreshBoostsMenu();
    float ModeBest() const;
    int ListedMissions() const;
    PopUpStack& PopUps();

    PopUpStack popUps_;
    bool countdownRunning_ = false;
    int xpStore_ = 0;
    int lvlStore_ = 1;
    TextRef lvlUpNewGameModeNameText_;

    bool finalDeadScreenOn_ = false;
    bool countToScore_ = false;
    bool scoreFinishedCounting_ = false;
    float scoreCountdownCounter_ = 0;
    float scoreCountdownTime_ = kStageOneCountTime;
    float finalScoreShow_ = 0, finalMoneyShow_ = 0, distanceRanShow_ = 0;
    int punSelector_ = 0;
    bool updateQuestsStart_ = false;
    bool updateQuestsDead_ = false;
    int questNum_ = 0;
    std::array<float, 3> currentProgressStore_{};
    std::array<float, 3> newProgress_{};
    float objectivesCountdownCounter_ = 0;
    float objectivesCountdownTime_ = kMissionBarsTime;
    bool atLeastOneQuestCompleted_ = false;
    bool countXp_ = false;
    float moneyCountdownCounter_ = 0;
    float moneyCountdownTime_ = 1;  // a factor until the count's length is known
    XpCount xpCount_;
    bool lvlUpAnimStarted_ = false;

    int deadScreenBoostChooser_ = 0;
    bool boostsReminderMenuActive_ = false;
    bool canShowAnotherReminder_ = true;
    bool canShowUpgradeReminder_ = false;
    bool canShowPixelReminder_ = false;

    // HUD notices and meet cards.
    void ConnectHud();
    void UpdateMeetEnemy();
    void OpenMeetEnemy(int typeOfEnemy);
    void CloseMeetEnemy();
    void PlaceMeetStrips(float spriteX, float textX);
    void ResumeTimeAfterCard();
    engine::Routine MeetEnemyMoveOut();

    float currentDistanceNotificationCount_ = 1;
    float movingTime_ = 0;
    bool meetMoveIn_ = false, meetMoveOut_ = false;
    bool meetEnemyShowing_ = false;
    float currentSpriteMovePos_ = 0, currentTextMovePos_ = 0;
    std::deque<int> meetEnemyQueue_;
};

}  // namespace velkor
