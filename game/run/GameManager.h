#pragma once
// The run controller: sets the run scene up, starts play, runs the two special events (the bonus
// level and the lava floor), gives the hero its short grace shield, pauses and resumes, and ends
// the run: banks it into the lifetime statistics, reports it to the missions and opens the dead
// menu after the death sequence.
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

class GameManager : public engine::Component {
  public:
    bool beforeStart = true;
    bool deadMenuOn = false;

    // Tuning, authored with the scene.
    GameManagerTuning tuning;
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
};

}  // namespace velkor
