#pragma once
// The run controller: sets the run scene up, starts play, runs the two special events (the bonus
// level and the lava floor), gives the hero its short grace shield, pauses and resumes, and ends
// the run: banks it into the lifetime statistics, reports it to the missions and opens the dead
// menu after the death sequence.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/physics/EdgeCollider2D.h"
#include "game/run/MissionReports.h"

namespace velkor {

class ObjectPooler;

// The run controller's tuning, authored with the scene and assigned whole by its builder.
struct GameManagerTuning {
    float minDistanceToBonus = 0;  // the bonus level may start after a distance drawn in here
    float maxDistanceToBonus = 0;
    float minTimeBetweenSpecialEvents = 0;  // seconds of run clock
    float randomLavaFloorTreshold = 0;      // percent per wire stretch
    float hcSkipTime = 0;                   // hardcore and rage start this far into the run clock
};

// Where leaving the run goes: the hub, or straight into one of its menus.
enum class MainMenuDestination { Apartment, Customize, Upgrades, PixelUpgrades, Stats, Home };

// Boost prices in pixels.
inline constexpr int kChosenBoostCost = 650;
inline constexpr int kRandomBoostCost = 500;
inline constexpr int kDiscountedBoostCost = 250;
inline constexpr int kBoostCount = 5;

class GameManager : public engine::Component {
  public:
    bool beforeStart = true;
    bool deadMenuOn = false;

    // Tuning, authored with the scene.
    GameManagerTuning tuning;
    // Ends the shared score's text: the share's own address, which the builder hands over.
    std::string webPageAddress;
    float lastSpecialEventTimestamp = 0;  // run clock when the last special event began or ended

    static constexpr float kBonusLevelLength = 14;  // game seconds
    static constexpr float kLavaFloorLength = 11;
    static constexpr float kGraceLength = 1.6f;
    static constexpr float kDeathSequenceLength = 2;  // game seconds, at half speed
    static constexpr float kDeathTimeScale = 0.5f;

    // The run's distance, taken when the hero dies.
    float distanceRan = 0;
    // Emptied when the dead menu opens, with the record's typed pools (pixels, tiles, enemy
    // lasers): scene-authored.
    std::vector<engine::Ref<ObjectPooler>> allPools;
    std::vector<engine::Ref<ObjectPooler>> flyingPixelsVfxPools;
    engine::Ref<ObjectPooler> scoreNotifPool;
    std::vector<engine::Ref<engine::GameObject>> objectsToDespawn;

    // Scene objects.
    engine::Ref<engine::GameObject> mainBackground;
    engine::Ref<engine::GameObject> bonusBackground;
    engine::Ref<engine::GameObject> bonusLevelPlayer;
    engine::Ref<engine::EdgeCollider2D> playerDefaultCollider;
    engine::Ref<engine::EdgeCollider2D> playerBonusCollider;

    // Written by level generation as it lays a wire stretch.
    engine::Vector3 lastWiresMiddlePos{};
    engine::Vector3 lastWiresEndPos{};

    // What the run tells the layers that present it: each step is its own signal, emitted where
    // the run's order puts it. The screens, the dog and the powerups connect in their Start.
    engine::Signal<> onGUIBeforeStart;  // scene start: the start menu
    engine::Signal<> onGUIStart;        // play begins
    engine::Signal<> onGUIPause;
    engine::Signal<> onGUIBeforeResume;  // the 3-2-1 countdown, which ends in ResumeGame
    engine::Signal<> onGUIResume;
    engine::Signal<> onCancel;  // the back key, once per press
    engine::Signal<> onGUIBonusStart;
    engine::Signal<> onGUIBonusEnd;
    engine::Signal<> onGUILavaFloorStart;
    engine::Signal<> onGUIPowerupsOff;  // the bonus level hides the powerup labels...
    engine::Signal<> onPowerupsOff;     // ...and ends every powerup
    engine::Signal<bool> onDogVisible;
    engine::Signal<> onDogCheckScale;
    // The end of the run, in its order: the death notice, then (2 s later) the dead menu's pixel
    // count before the missions pay out, and the dead menu itself.
    engine::Signal<> onGUIBeforeDead;
    engine::Signal<int> onGUIDeadMenuPixels;  // the banked pixels
    engine::Signal<> onGUIDead;
    engine::Signal<> onDogPlayerDead;       // at death and again when the dead menu opens
    engine::Signal<> onPowerupsPlayerDead;  // the dead menu ends every powerup
    // The run buttons' operations, step by step for the screens: a refused purchase, a bought
    // boost (the marks, then the pop-up), the free boost's pop-up closing, a new mode or world
    // shown, and the screens making way for a scene change.
    engine::Signal<> onGUINotEnoughMoney;
    engine::Signal<> onGUIUpdateModifiers;
    engine::Signal<> onGUIOpenBoostBoughtMenu;
    engine::Signal<> onGUICloseBoostsTutorial;
    engine::Signal<> onGUIUpdateGameModeText;
    engine::Signal<> onGUIUpdateGameLevelImage;
    engine::Signal<> onGUIChangeScene;
    // The share button's text, for the component that captures and shares the screen.
    engine::Signal<std::string> onShareScore;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // The start button. Only the first press before play starts counts.
    void StartGame();
    engine::Routine StartGameCo();

    void StartBonusLevel();
    void StartBonusGUI();
    void FinishBonusLevel();
    void StartLavaFloor();
    void StartLavaFloorGUI();
    void FinishLavaFloor();

    void MakeInvincibleForASecond();
    void EndInvincibility();

    void PauseGame();
    void BeforeResumeGame();
    void ResumeGame();

    // The hero has died: the run is banked and saved, and the hero falls into the black hole.
    // Only the first call of a run counts.
    void PlayerDead();
    void SetStatsAndGUI();
    void UpdateAchievementsAndLeaderboards();
    // 2 s of game time after death: mission reports, a forced save, the dead menu.
    void StartDeadMenu();
    void DespawnEverything();

    // Boosts for the next run: a chosen one, a random one, the reminder's discounted random one
    // and the introduction's free one (given once). A new boost replaces an unplayed one.
    void BuyFloppyRestore();
    void BuyTripleJump();
    void BuyFourFloppies();
    void BuyStartWithAFriend();
    void BuySpawnMoreDash();
    void BuyRandomBoost();
    void BuyDiscountedRandomBoost();
    void GetFreeRandomBoost();
    // The dead menu's mode and world buttons; the choice applies from the next run.
    void CycleGameMode();
    void CycleGameLevel();
    // Restarts reload the world's run scene directly; the pause menu's drops the boost.
    void ResetFromDead();
    void ResetFromPause();
    // Leaving for the hub through the loading scene.
    void LoadMainMenu(MainMenuDestination destination);
    void LoadApartment() { LoadMainMenu(MainMenuDestination::Apartment); }
    void LoadCustomize() { LoadMainMenu(MainMenuDestination::Customize); }
    void LoadUpgrades() { LoadMainMenu(MainMenuDestination::Upgrades); }
    void LoadPixelUpgrades() { LoadMainMenu(MainMenuDestination::PixelUpgrades); }
    void LoadStats() { LoadMainMenu(MainMenuDestination::Stats); }
    void LoadHome() { LoadMainMenu(MainMenuDestination::Home); }
    void LoadApartmentFromPause();
    void QuitGame();
    void ShareScoreScreenshot();
    // "I scored N points in ... #Velkor! " and the web address, N rounded half to even.
    static std::string ShareText(float scoreCount, int gameMode, const std::string& address);
    // The run scene's build index for a world.
    int RunSceneIndex(int world) const;

    // Read by tests and the screens.
    float distanceToBonus() const { return distanceToBonus_; }
    bool bonusLevelStarted() const { return bonusLevelStarted_; }
    bool specialEventAvailable() const { return specialEventAvailable_; }
    bool lavaFloorDiceRolled() const { return lavaFloorDiceRolled_; }
    float shootingAccuracy() const { return shootingAccuracy_; }
    // The reports this run's dead menu sent, in order (empty before it opens and in rage).
    const std::vector<MissionReport>& missionReports() const { return missionReports_; }

  private:
    void WiresLaid(engine::Vector3 middle, engine::Vector3 end);
    void SetHeroSpriteVisible(bool on);
    void RunSpecialEvents();
    // Takes `cost` and sets boost `index` (0..4), or shows the notice when the pixels are short.
    void BuyBoost(int index, int cost);
    void BoostBought();
    void LeaveForTheHub(MainMenuDestination destination, bool dropBoost);

    bool cancelAxisInUse_ = false;
    bool deathHandled_ = false;
    float distanceToBonus_ = 0;
    float coinDefaultTreshold_ = 0;
    float bouncyDefaultTreshold_ = 0;
    float coinBonusTreshold_ = 100;
    float bouncyBonusTreshold_ = 0;
    bool bonusLevelStarted_ = false;
    bool specialEventAvailable_ = false;
    bool lavaFloorDiceRolled_ = false;
    engine::Vector3 lastWiresEndPosCorrection_{5, 0, 0};
    float shootingAccuracy_ = 0;
    std::vector<MissionReport> missionReports_;
    std::array<int, 2> runningScenesIndexes{3, 4};  // the run scene of world 0 and of world 1
};

}  // namespace velkor
