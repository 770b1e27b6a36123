#pragma once
// The one record of game state: saved progress, the running scene's bookkeeping and references
// to its main components. It lives on a persistent object of the first scene and is reached
// everywhere as GlobalGameController::control.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/core/Transform.h"
#include "game/state/SaveData.h"

namespace engine {
class Canvas;
enum class HapticCue;
}  // namespace engine

namespace velkor {

// Components and records of other subsystems; the record only stores references to them.
class PlayerController;
class GameManager;
class GUIManager;
class ScoreManager;
class CameraController;
class DogController;
class PowerupManager;
class PowerupVFXGenerator;
class MiscGenerator;
class ExplosionGenerator;
class PixelVFXGenerator;
class ObjectGenerator;
class ScoreNotificationsManager;
class LavaFloorGenerator;
class EnvironmentManager;
class ObjectPooler;
class CoinPooler;
class DoubleCoinPooler;
class TripleCoinPooler;
class BouncyPooler;
class EnemyLaserPooler;
class FlyingLaserPooler;
class FlyingMidLaserPooler;
class GPGHandler;
class CloudSave;
class InitializationController;
class SkinSaveData;
class HighScore;
class SaveWriter;
class CompletedQuests;
class AptGUIManager;
class PlayerSkinsManager;
class TutorialManager;
class TutorialGUIManager;
class TutorialPlayerController;
class TutorialCameraController;
class TutorialMiscController;
class DogSkinsManager;
class VibrationManager;

class GlobalGameController : public engine::Component {
  public:
    // The one instance; empty until the first record wakes (and again once it is destroyed).
    static engine::Ref<GlobalGameController> control;

    bool saveBusy = false;

    // Variables saved to a savegame file
    float totalTimePlayed = 0;
    int currentMoney = 0;
    int currentXp = 0;
    int currentLevel = 1;
    float highScore = 0;
    float hcHighScore = 0;
    float rmHighScore = 0;
    int timesPlayed = 0;
    int hcTimesPlayed = 0;
    int rmTimesPlayed = 0;
    int64_t lifetimeScore = 0;
    float totalDistanceRan = 0;
    float totalPixelsCollected = 0;
    int totalPowerupsCollected = 0;
    int totalTimesJumped = 0;
    int totalTimesDashed = 0;
    int totalShots = 0;
    int totalEnemyHits = 0;
    int totalEnemiesKilled = 0;
    int totalCindysKilled = 0;
    int totalHammersKilled = 0;
    int totalHacksKilled = 0;
    int totalMikesKilled = 0;
    int totalDronesKilled = 0;
    int totalMidDronesKilled = 0;
    int totalSuperDronesKilled = 0;
    int totalFreezeEnemiesCollected = 0;
    int totalDogShieldsCollected = 0;
    int totalMoneyMagnetsCollected = 0;
    int totalTripleBulletsCollected = 0;
    float maxDistanceWithoutKillingEnemies = 0;
    float maxDistanceWithoutPixels = 0;
    float maxDistanceWithoutPowerups = 0;
    int timesReachedBonusLevel = 0;
    int timesMetKitt = 0;
    float maxRunDistance = 0;
    float hcMaxRunDistance = 0;
    float lastRunDistance = 0;
    float hcLastRunDistance = 0;
    float rmLastRunDistance = 0;
    int totalLavaFloorsStarted = 0;
    int totalLavaFloorsSurvived = 0;
    int totalFriendsSaved = 0;
    int totalFriendShockwaveSaved = 0;
    int totalFriendShooterSaved = 0;
    int totalFriendRunnerSaved = 0;
    int totalFriendsPowersUsed = 0;
    int totalFriendShockwavePowerUsed = 0;
    int totalFriendShooterPowerUsed = 0;
    int totalFriendRunnerPowerUsed = 0;
    int timesCheckedStats = 0;
    int totalEnemiesKilledWithFriendsPowers = 0;
    int totalEnemiesKilledWithKitt = 0;
    int totalEnemiesKilledWithDash = 0;
    int freezeEnemiesLevel = 0;  // index into powerupLengths
    int dogShieldLevel = 0;
    int moneyMagnetLevel = 0;
    int tripleBulletsLevel = 0;
    int doubleCoinsBought = 0;  // 1 once owned
    int tripleCoinsBought = 0;
    int doubleCoinsLevel = 0;  // index into doubleCoinsDistances
    int tripleCoinsLevel = 0;  // index into tripleCoinsDistances
    bool floppyRestoreActive = false;
    bool tripleJumpActive = false;
    bool fourFloppiesActive = false;
    bool startWithAFriendActive = false;
    bool spawnMoreDashActive = false;
    int lastUpgradesReminder = 0;
    int lastBoostsReminder = 0;
    int gameMode = 0;   // 0 normal, 1 hardcore, 2 rage
    int gameLevel = 0;  // world: 0 regular, 1 vaporwave
    // Keys are "quest" + mission id + "task" + task index.
    std::map<std::string, int> questData;
    int questsDone = 0;
    // Keys are "skin" + skin id. Entries are shared with the save record, not copied.
    std::map<std::string, std::shared_ptr<SkinSaveData>> skinData;
    // Best first; empty when no table was loaded.
    std::vector<std::shared_ptr<HighScore>> darorevizavHighScores;
    bool darorevizavHighscoresLoadedOK = false;  // not saved
    bool cheatTutorialShown = false;
    bool showRateGamePrompt = true;
    int tutorialPassed = 0;
    std::string deviceId;  // saved, but never taken from a loaded copy

    // Variables NOT saved to a savegame file
    bool gameStarted = false;
    bool gamePaused = false;
    bool enemiesAppeared = false;
    bool freezeEnemiesActive = false;
    bool dogShieldActive = false;
    bool moneyMagnetActive = false;
    bool tripleBulletsActive = false;
    float freezeEnemiesLength = 0;
    float dogShieldLength = 0;
    float moneyMagnetLength = 0;
    float tripleBulletsLength = 0;
    // Scene-authored prices and level-up rule. Every mission pays 250 experience, so the
    // threshold is a multiple of 250 or no level could ever be reached exactly.
    std::vector<int> powerupCosts{150, 400, 1000, 2500, 5000};
    int doubleCoinsCost = 5000;
    int tripleCoinsCost = 15000;
    int xpToLevelUp = 1000;
    int pixelRewardForLvlUp = 500;
    float bouncyAnimNormalizedTime = 0;
    bool skinDataLoaded = false;
    bool skinsSetUp = false;
    bool questDataLoaded = false;
    int controlScheme = 0;
    int friendsControlScheme = 0;
    int thisRunPowerupsCollected = 0;
    int thisRunTimesJumped = 0;
    int thisRunTimesDashed = 0;
    int thisRunShots = 0;
    int thisRunEnemyHits = 0;
    int thisRunCindysKilled = 0;
    int thisRunHammersKilled = 0;
    int thisRunHacksKilled = 0;
    int thisRunMikesKilled = 0;
    int thisRunDronesKilled = 0;
    int thisRunMidDronesKilled = 0;
    int thisRunSuperDronesKilled = 0;
    int thisRunFreezeEnemiesCollected = 0;
    int thisRunDogShieldsCollected = 0;
    int thisRunMoneyMagnetsCollected = 0;
    int thisRunTripleBulletsCollected = 0;
    float thisRunDistanceWithoutKillingEnemies = 0;  // best stretches of the run
    float thisRunDistanceWithoutPixels = 0;
    float thisRunDistanceWithoutPowerups = 0;
    float thisRunScoreWithoutPowerups = 0;
    int thisRunLavaFloorsStarted = 0;
    int thisRunLavaFloorsSurvived = 0;
    int thisRunFriendsSaved = 0;
    int thisRunFriendShockwaveSaved = 0;
    int thisRunFriendShooterSaved = 0;
    int thisRunFriendRunnerSaved = 0;
    int thisRunFriendsPowersUsed = 0;
    int thisRunFriendShockwavePowerUsed = 0;
    int thisRunFriendShooterPowerUsed = 0;
    int thisRunFriendRunnerPowerUsed = 0;
    int thisRunTimesMetKitt = 0;
    int thisRunEnemiesKilledWithFriendsPowers = 0;
    int thisRunEnemiesKilledWithKitt = 0;
    int thisRunEnemiesKilledWithDash = 0;
    std::string platform;  // set at creation

    // Gameplay related variables (clocks are seconds on the run clock timeSinceStart)
    bool flyingEnemyActive = false;
    float lastFlyingDeathTimestamp = 0;
    bool flyingBigEnemyActive = false;
    float lastFlyingBigDeathTimestamp = 0;
    bool flyingMidEnemyActive = false;
    float lastFlyingMidDeathTimestamp = 0;
    float lastFlyingAnyDeathTimestamp = 0;
    bool friendActive = false;
    float lastFriendEndTimestamp = 0;
    float coinGenerationTreshold = 50;  // scene-authored generator tuning
    float bouncyGenerationTreshold = 10;
    float distanceBetweenCoins = 1;
    float timeSinceStart = 0;
    float lastPowerupPickupTimestamp = 0;
    // Indexed by upgrade level 0..5; scene-authored.
    std::vector<float> powerupLengths{5, 6, 7, 8, 9, 10};
    std::vector<float> doubleCoinsDistances{1000, 900, 800, 700, 600, 500};
    std::vector<float> tripleCoinsDistances{2000, 1800, 1600, 1400, 1200, 1000};
    std::vector<float> laserEnergyRestore{0.5f, 1.0f};
    float lastWiresTimestamp = 0;
    float distanceToDoubleCoins = 0;
    float distanceToTripleCoins = 0;
    int currentCoinType = 0;  // 0 single, 1 double, 2 triple
    float distance = 0;
    // Open stretches; written only by the record's own operations. Markers use only x.
    float distanceWithoutKillingEnemies = 0;
    engine::Vector3 lastKilledEnemyXPos{};
    float distanceWithoutPixels = 0;
    engine::Vector3 lastPixelXPos{};
    float distanceWithoutPowerups = 0;
    engine::Vector3 lastPowerupXPos{};
    int enemiesKillsToBonus = 0;
    int thisRunEnemiesKilled = 0;
    bool bonusLevelActive = false;
    float bonusEndTimestamp = 0;
    bool lavaFloorActive = false;
    int currentEnvironment = 0;  // 0 = default, 1 = sunset, 2 = rain, 3 = wind, 4 lava look
    bool playerDead = false;
    bool shockwaveActive = false;

    // UI related variables
    engine::Ref<engine::Canvas> theCanvas;
    int frameCounterActive = 0;
    int cameraShakeActive = 0;
    int postProcessingActive = 0;
    bool justLaunched = true;
    bool menuEnabled = false;
    float cameraAspect = 0;
    float targetDistanceToShowMark = 100;  // written only by the record
    int zededMet = 0;
    int hammerMet = 0;
    int hackMet = 0;
    int mikeMet = 0;
    int droneMet = 0;
    int middroneMet = 0;
    int superdroneMet = 0;
    int vibrationEnabled = 0;  // 0 = disabled, 1 = enabled, 2 = not supported

    // Game managing related variables. The scene builder sets them as it builds its scene; they
    // read empty once that scene unloads.
    engine::Ref<PlayerController> thePlayer;
    engine::Ref<GameManager> theGameManager;
    engine::Ref<GUIManager> theGUIManager;
    engine::Ref<ScoreManager> theScoreManager;
    engine::Ref<DogController> theDogController;
    engine::Ref<CameraController> theCameraController;
    engine::Ref<PowerupManager> thePowerupManager;
    engine::Ref<ExplosionGenerator> theExplosionGenerator;
    engine::Ref<PowerupVFXGenerator> thePowerupVFX;
    engine::Ref<PixelVFXGenerator> thePixelVFX;
    engine::Ref<ObjectGenerator> theObjectGenerator;
    engine::Ref<ScoreNotificationsManager> theScoreNotificationsManager;
    engine::Ref<MiscGenerator> theMiscGenerator;
    engine::Ref<LavaFloorGenerator> theLavaFloorGenerator;
    engine::Ref<EnvironmentManager> theEnvironmentManager;
    engine::Ref<VibrationManager> theVibrationManager;
    // The hub's interface and its two skin pagers, set by the hub's builder.
    engine::Ref<AptGUIManager> theAptGUIManager;
    engine::Ref<PlayerSkinsManager> playerSkinsManager;
    engine::Ref<DogSkinsManager> dogSkinsManager;
    engine::Ref<CoinPooler> coinPool;
    engine::Ref<DoubleCoinPooler> doubleCoinPool;
    engine::Ref<TripleCoinPooler> tripleCoinPool;
    engine::Ref<BouncyPooler> bouncyPool;
    engine::Ref<ObjectPooler> shootingFriendLaserPool;  // on "ShootingFriendLaserPool"
    engine::Ref<ObjectPooler> firePool;                 // on "FirePool"
    engine::Ref<ObjectPooler> smokePool;                // on "SmokePool"
    engine::Ref<EnemyLaserPooler> enemyLaserPool;
    engine::Ref<FlyingLaserPooler> flyingLaserPool;
    engine::Ref<FlyingMidLaserPooler> flyingMidLaserPool;
    engine::Ref<engine::GameObject> destructionPoint;  // "ObjectDestructionPoint"
    engine::Ref<engine::GameObject>
        friendlyLaserDestructionPoint;  // "FriendlyLaserDestructionPoint"
    engine::Vector3 startPoint{};       // position of "StartPoint"; written only by the record
    // The hero's transform, set with thePlayer: its x is the run's distance.
    engine::Ref<engine::Transform> heroTransform;
    // Position of "StartPoint", set by the run scene's builder; StartGame copies it to startPoint.
    engine::Ref<engine::GameObject> startPointObject;
    std::string currentEvent;  // scene-authored: "halloween" or empty
    std::string eventOnLastLaunch;

    // Cloud service and save timing
    engine::Ref<GPGHandler> gPGHandler;
    // The same handler as the save's cloud copy (state/ reaches it only through this interface).
    engine::Ref<CloudSave> cloudSave;
    engine::Ref<InitializationController> initializationController;
    bool fullyInitialized = false;  // saves wait for it; raised only by the load
    float lastSaveTimeStamp = 0;
    float cloudSaveMinWaitTime = 30;

    // Tutorial related variables
    bool tutorialActive = false;
    // Set by the tutorial scene's builder.
    engine::Ref<TutorialManager> tutorialManager;
    engine::Ref<TutorialGUIManager> tutorialGUIManager;
    engine::Ref<TutorialPlayerController> tutorialPlayer;
    engine::Ref<TutorialCameraController> tutorialCameraController;
    // A TutorialExplosionGenerator; held as its base so the enemies' shared rules reach it.
    engine::Ref<ExplosionGenerator> tutorialExplosionGenerator;
    engine::Ref<TutorialMiscController> tutorialMiscController;

    // Creation: the singleton rule, device id, handler look-ups and platform.
    void Awake() override;
    // The per-frame step: run clock, distances, coin type and distance marks.
    void Update() override;

    void SetUpPlatform();

    // Scene start: the builder has set the scene's references; these start the scene's run state.
    void StartGame();
    void TutorialStart();
    // Hub start: its builder has set the hub's references; no run is under way there.
    void ApartmentStart();

    // Clears the per-run state; in the tutorial it stops before the upgrade and settings steps.
    void ResetGame();

    void ResetDistanceWithoutKillingEnemies();
    void ResetDistanceWithoutPixels();
    void ResetScoreAndDistanceWithoutPowerups();

    // Level-up only when currentXp equals xpToLevelUp exactly.
    void CheckForNewLvl();

    // Nearest integer, halves to even; NaN gives 0 and out-of-range values saturate.
    static int64_t ConvertToInt64(float value);

    // Starts one save routine and returns at once; with a save writer set, hands it the request
    // instead (tests see the requests that way).
    void SaveGame(bool forceCloud);
    std::shared_ptr<SaveWriter> saveWriter;
    // Waits for the start-up load and for any save in progress, then writes once.
    engine::Routine SaveGameCo(bool forceCloud);
    void SaveGameContinue(bool forceCloud);
    // Uploads when forced or when more than cloudSaveMinWaitTime has passed since the last save.
    void SaveGameToCloud(std::vector<uint8_t> saveData, bool force);
    // The record as it would be saved now (play time not yet advanced).
    SaveData BuildSaveData();
    // Copies a loaded record in; a local copy from another device is refused.
    void AssignLoadedValues(const SaveData& data, bool fromCloud);
    void ContinueLoadingSkinsInStart(const SaveData& data);
    struct SavedSkinChoice {
        int currentPlayerSkinId = 0;
        int currentDogSkinId = 0;
        int lastUsedPlayerSkinId = 0;
        int lastUsedDogSkinId = 0;
    };
    // The choices the loaded copy held; saves write them back while there is no catalogue.
    SavedSkinChoice loadedSkinChoice;
    engine::Routine FinishLoadingSkins(SavedSkinChoice choice);
    // No valid copy: every readiness flag at once, initial values kept.
    void FailedLoadingSaveData();
    // Completed missions: the mission service's count once it has one, else questsDone.
    engine::Ref<CompletedQuests> questService;

    // The run screens show a distance mark (every 100 units of distance).
    engine::Signal<> onShowDistanceMark;
    // Run start: the last-run sign goes at this world x (the mode's last distance).
    engine::Signal<float> onPlaceLastRunSign;

  private:
    // x of the bound hero, if the running scene has one.
    bool HeroX(float& x) const;
    engine::Vector3 MarkerAt(float heroX) const;
    void BindSharedRunObjects();
};

// The record, or null before the first scene has made it (tests, a scene loaded on its own).
inline GlobalGameController* Record() {
    return GlobalGameController::control.get();
}
// One of the record's references, or null without a record (or once its target is gone).
template <class T>
T* RecordRef(engine::Ref<T> GlobalGameController::*field) {
    GlobalGameController* c = Record();
    return c ? (c->*field).get() : nullptr;
}
// a + b, held at the ends of int: a save can hold values near the limits.
inline int SaturatingAdd(int a, int b) {
    int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int>(sum);
}
// Plays a haptic cue while the player has vibration on (vibrationEnabled 1).
void PlayHaptic(engine::HapticCue cue);
// One of the record's flags; false without a record.
inline bool RecordFlag(bool GlobalGameController::*flag) {
    GlobalGameController* c = Record();
    return c && c->*flag;
}

}  // namespace velkor
