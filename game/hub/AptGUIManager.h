#pragma once
// The hub's interface. One component in two halves: the menus, pop-ups, back key, apartment
// slide, shop, prompts, links and loading panel (AptGUIManager.cpp); the settings, control
// schemes, language, statistics, modes and worlds (AptGUISettings.cpp).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/PopUpStack.h"

namespace engine {
class AudioHighPassFilter;
class GameObject;
class Text;
}  // namespace engine

namespace velkor {

class AptCameraController;
class AptFurnitureManager;
class AptManager;
class AptSoundController;
class GlobalGameController;
class MainMenuMovingMenusController;
class DogSkinsManager;
class PlayerSkinsManager;
class QuestViewerDefault;
class UpgradeManager;

// The outside links of the credits, the prompts and the store; set by the build. An empty one
// opens nothing (logged).
struct AptLinksTuning {
    std::string musicianPage1, musicianPage2, musicianPage3;
    std::string website, twitter, facebook;
    std::string video1, video2;
    std::string feedbackMail, feedbackSubject;
};

class AptGUIManager : public engine::Component {
  public:
    using Object = engine::Ref<engine::GameObject>;

    // ---- Menus, pop-ups and the rest of the hub's screens (AptGUIManager.cpp) ----
    engine::Ref<AptManager> theAptManager;
    engine::Ref<AptCameraController> theAptCameraController;
    engine::Ref<AptFurnitureManager> theAptFurnitureManager;
    engine::Ref<MainMenuMovingMenusController> theMovingMenusController;
    Object touchBlocker;
    Object activeMenu;
    bool anyMenuActive = false;
    int activePopUpsCount = 0;

    void OpenMenu(engine::GameObject* menu);
    void CloseMenu(engine::GameObject* menu);
    void OpenPopUp(engine::GameObject* popUp);
    void ClosePopUp(engine::GameObject* popUp, bool keepTouchBlocker);
    const std::vector<Object>& activePopUpMenus() const { return popUps_.open(); }

    using TextRef = engine::Ref<engine::Text>;
    static constexpr float kRateGamePromptDelay = 4;  // game seconds
    static constexpr float kLoginCheckInterval = 2;   // seconds

    // The slide controller of the main buttons (theMovingMenusController is the apartment's).
    engine::Ref<MainMenuMovingMenusController> mainButtonsAnimController;
    engine::Ref<engine::AudioHighPassFilter> menuMusicHpFilter;
    engine::Ref<PlayerSkinsManager> thePlayerSkinsManager;
    engine::Ref<DogSkinsManager> theDogSkinsManager;
    // The missions' debug overlay (debug builds): shown only while the test panel is open.
    engine::Ref<QuestViewerDefault> questViewer;
    // The upgrade shop: its rows are redrawn each time the menu opens.
    engine::Ref<UpgradeManager> theUpgradeManager;
    AptLinksTuning links;

    // Menus.
    Object upgrades, powerupUpgrades, pixelUpgrades, powerupUpgradesButtonChosen,
        pixelUpgradesButtonChosen, customize, credits, music;
    // Pop-ups.
    Object quitMenu, notEnoughMoney, upgradeMaxedOut, upgradeSuccessful, rateGamePrompt,
        rateGameMenu, leaveFeedbackMenu, aptTutorialStart, gPGMenu, signInPromptAndoid;
    // Panels.
    Object mainButtons, apartment, loadingScreen, test, globalTouchBlocker;
    // Texts; a "String" one is a hidden localised label read and combined.
    std::vector<TextRef> currentPixelsTexts;
    TextRef currentPixelsString, currentPixelsTestText, versionText, gPGLoginText,
        gPGNotSignedInTextString, gPGMenuLoginText, gPGMenuLoginTextString;
    std::vector<Object> stuffToDisableForScreenshot, stuffToEnableForScreenshot;

    bool apartmentActive = false;
    bool apartmentMoving = false;
    bool powerupUpgradesActive = true;
    bool pixelUpgradesActive = false;
    bool testActive = false;
    bool lastSignInStatus = false;
    bool firstSignInCheck = true;

    void Start() override;
    void Update() override;

    void OnMenuClose(engine::GameObject* menu);
    void ToggleSettings();
    void ToggleCredits();
    void ToggleMusicMenu();
    void ToggleUpgrades();
    void SwitchToPixelUpgrades();
    void SwitchToPowerupUpgrades();
    void ToggleCustomize();

    void ActivateTouchBlocker();
    void DeactivateTouchBlocker();
    void ToggleQuitMenu();
    void ToggleNotEnoughMoney();
    void ToggleUpgradeMaxedOut();
    void ToggleUpgradeSuccessful();

    void RateGamePrompt();
    void DecideOnRateGamePrompt();
    void ShowRateGamePrompt();
    void CloseRateGamePrompt();
    void ShowRateGameMenu();
    void ShowLeaveFeedbackMenu();
    void RateNow();
    void RateLater();
    void CloseRateGameMenu();
    void RateNever();
    void RateGameAndroid();
    void FeedbackNow();
    void FeedbackLater();
    void CloseLeaveFeedbackMenu();
    void FeedbackNever();
    void QuorrelFeedback();

    void GameCenterMenu();
    void OpenGPGMenu();
    void ConfirmSignInPromptAndroid();
    void CloseSignInPromptAndroid();
    void CloseGPGMenu();
    void SignOut();
    void OpenLeaderboards();
    void OpenAchievements();
    void UpdateLoginText();
    bool signInStatusChanged();

    void MusicianPage1();
    void MusicianPage2();
    void MusicianPage3();
    void QuorrelWebsite();
    void QuorrelTwitter();
    void QuorrelFacebook();
    void Aerobics();
    void SecondVideo();

    void ToggleApartment();
    void ApartmentAnimationFinished();
    void DisableAptStartTutorial();
    void Cancel();
    void ChangeScene();
    void PrepareForScreenshot();
    void ScreenshotDone();
    void ToggleTest();
    void ResetEnemyIntros();
    void ResetTutorial();

    // ---- Settings, control schemes, language, statistics, modes and worlds (AptGUISettings.cpp) ----
    // Called by the hub's start once the menus are bound.
    void StartSettings();
    // The per-frame step's settings half: indicators, scheme labels, the open statistics page.
    // The hub's Update calls it after its own step.
    void UpdateSettings();

    engine::Ref<AptSoundController> theAptSoundController;
    Object settings, stats, controls, language, languageBackButton, gameModesMenu;
    bool controlsActiveFirstTime = false;
    int deselectedButtonOpacity = 120;
    int selectedButtonOpacity = 255;
    char decimalSeparator = '.';  // the device's, from the hub's tuning
    int statsCheckFrames = 0;

    // Indicators.
    Object toggleFrameEnabled, toggleCameraShakeEnabled, togglePostProcessingEnabled,
        toggleMusicEnabled, toggleMuteEnabled;
    Object toggleVibrationEnabled, toggleVibrationDisabled, toggleVibrationNotSupported;
    Object controlSchemeButtonTextSwipe, controlSchemeButtonTextButtonsA,
        controlSchemeButtonTextButtonsB, controlSchemeButtonTextButtonsC;
    Object friendsControlsButtonTextShake, friendsControlsButtonTextButtons;

    // Mode and world buttons.
    Object normalGMButton, hardcoreGMButton, rageGMButton;
    engine::Ref<engine::Text> normalGMButtonText, hardcoreGMButtonText, rageGMButtonText;
    Object hardcoreGMLockedButton, rageGMLockedButton;
    Object regularGLButton, regularGLBorder, vaporwaveGLButton, vaporwaveGLBorder,
        vaporwaveGLLockedButton;

    // The coin-upgrade blocks of the upgrades menu.
    Object doubleCoinsLockedMenu, buyDoubleCoinsMenu, upgradeDoubleCoinsMenu;
    Object tripleCoinsLockedMenu, buyTripleCoinsMenu, upgradeTripleCoinsMenu;

    // Settings toggles: the stored setting is written and flushed before the field changes.
    void ToggleFrameCounter();
    void ToggleCameraShake();
    void TogglePostProcessing();
    void ToggleVibration();
    void MuteMusic();
    void MuteEverything();

    // Control schemes.
    void ToggleControlScheme0();
    void ToggleControlScheme1();
    void ToggleControlScheme2();
    void ToggleControlScheme3();
    void ToggleFriendsControlScheme();
    void ToggleControlsShow();

    // Language.
    void ToggleLanguageShow();
    void NewLanguageChosen();

    // Modes and worlds.
    void OpenGameModeMenu();
    void CloseGameModeMenu();
    void CloseGameModeMenuForControls();
    void SetUpGameModeButtons();
    void UpdateGameModeButtons();
    void SetAllGameModeButtonsInactive();
    void SetUpGameLevelButtons();
    void UpdateGameLevelButtons();
    void SetAllGameLevelButtonsInactive();
    static void SetImageOpacity(engine::GameObject* object, int opacity);
    static void SetTextOpacity(engine::Text* text, int opacity);

    // The coin upgrades' locked, unlockable and upgradeable blocks.
    void UpdatePixelUpgrades();

    // Statistics: one row per line of the page. A row's value is taken from the record at the
    // hub's start, except the live rows, read again at each redraw.
    struct StatNumber {
        bool none = false;  // a heading: the label alone
        bool isReal = false;
        int64_t whole = 0;
        double real = 0;
    };
    struct StatRow {
        const char* field;     // the line's name
        const char* labelKey;  // localisation key of its label; null: the value alone
        StatNumber (*value)(const GlobalGameController&);
        const char* unit;  // after the value
        bool live = false;     // read again at each redraw
        bool heading = false;  // the label alone
    };
    static std::span<const StatRow> StatRows();
    // The line's text from its label and value, with `separator` for decimals.
    static std::string StatLine(const std::string& label, const StatNumber& value,
                                const char* unit, char separator);
    // One text per row of StatRows(), in order; an empty one is skipped.
    std::vector<engine::Ref<engine::Text>> statTexts;
    void ToggleStats();
    void UpdateStatsText();

  private:
    // ---- Menus half ----
    void OpenLink(const std::string& url, const char* what);
    void TogglePopUp(engine::GameObject* popUp);
    engine::GameObject* ActiveObject(const Object& o) const;
    PopUpStack popUps_;

    // ---- Settings half ----
    void WriteSetting(const char* key, int value);
    void ToggleControlScheme(int scheme, int friendsScheme);
    void TakeStatistics();
    engine::Routine WaitForLocalizationToLoad();
    std::vector<StatNumber> statValues_;
    int hubBuildIndex_ = -1;
};

}  // namespace velkor
