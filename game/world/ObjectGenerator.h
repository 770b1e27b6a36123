#pragma once
// Lays the endless course ahead of the hero: whenever it falls behind the generation point it
// lays one piece, a wire stretch or a platform, and on a platform rolls in a fixed order for an
// enemy, a low runner, the three flyers, a powerup, a dash pickup, the car, a friend's cage and a
// foreground prop. Every gate is a timer on the run clock, so runs grow busier as they go on;
// every draw goes through engine::Random in one order, so a seeded run lays the same course.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/Transform.h"
#include "game/world/ObjectPooler.h"
#include "game/world/Spawners.h"

namespace velkor {

// Level generation's tuning, authored with the scene and assigned whole by its builder. Chances
// are percentages; times are seconds of the run clock.
struct ObjectGeneratorTuning {
    int distanceBetweenMin = 0, distanceBetweenMax = 0;  // gap before a piece: [min, max)
    float timeUntilDash = 0, randomDashTresholdSet = 0, dashTresholdBoostModifier = 1;
    float hcTresholdsMultiplier = 1, hcTimeUntilMultiplier = 1;
    float randomEnemyTreshold = 0, mediumRandomEnemyTreshold = 0, highRandomEnemyTreshold = 0;
    float lavaRandomEnemyTreshold = 0, mediumLavaRandomEnemyTreshold = 0,
          highLavaRandomEnemyTreshold = 0;
    float timeUntilMediumEnemyTreshold = 0, timeUntilHighEnemyTreshold = 0;
    float randomPowerupTreshold = 0, minTimeBetweenPowerupSpawns = 0, minTimeAfterPowerupPickup = 0;
    float timeUntilEnemies = 0;
    float randomWiresTreshold = 0, minTimeBetweenWires = 0;
    float lowrunEnemyTreshold = 0, timeUntilLowrun = 0, minTimeBetweenLowruns = 0;
    float minTimeBetweenAnyFlying = 0;
    float flyingEnemyTreshold = 0, timeUntilFlying = 0, minTimeBetweenFlying = 0;
    float flyingMidEnemyTreshold = 0, timeUntilFlyingMid = 0, minTimeBetweenFlyingMid = 0;
    float flyingBigEnemyTreshold = 0, timeUntilFlyingBig = 0, minTimeBetweenFlyingBig = 0;
    float randomKittTreshold = 0, minTimeUntilKitt = 0, minTimeBetweenKitts = 0;
    float randomFriendTreshold = 0, minTimeUntilFriends = 0, minTimeBetweenFriends = 0,
          minTimeBetweenFriendSpawns = 0;
    float minTimeBetweenForegrounds = 0;
    float smokeFireVfxTreshold = 0;  // read by each platform for its smoke or fire
};

class ObjectGenerator : public engine::Component {
  public:
    // Scene-authored.
    engine::Ref<engine::GameObject> generationPoint;
    engine::Ref<engine::Transform> hero;  // the car comes from behind it
    engine::Ref<EnemySpawner> enemySpawner;
    engine::Ref<MiscSpawner> miscSpawner;
    ObjectGeneratorTuning tuning;
    std::vector<engine::Ref<ObjectPooler>> theObjectPools;  // one per platform template
    std::vector<engine::Ref<ObjectPooler>> wiresPools;      // one per wire-stretch template
    engine::Ref<engine::GameObject> warningSign;
    // Start at their authored values; level generation turns them off and on.
    bool kittAvailable = false, friendAvailable = false, foregroundAvailable = false;

    // Working state.
    float distanceBetween = 0;
    int platformSelector = 0, lastChosenPlatform = 0;
    std::vector<float> platformWidths, wiresWidths;
    int objectPoolsLength = 0;
    int wiresSelector = 0;
    std::vector<float> powerupHeights, powerupHeightsWhenFloorIsLava, dashHeights, enemyHeights,
        enemyHeightsWhenFloorIsLava, friendHeights;
    int powerupHeightChooser = 0, dashHeightChooser = 0, enemyHeightChooser = 0,
        friendHeightChooser = 0;
    float chosenPowerupHeight = 0, chosenDashHeight = 0, chosenEnemyHeight = 0,
          chosenFriendHeight = 0;
    float randomDashTreshold = 0;
    bool mediumEnemyTreshold = false, highEnemyTreshold = false;
    bool spawnAnEnemy = false;
    float lastPowerupSpawn = 0, lastPowerupPickup = 0;
    bool powerupAvailable = false, wiresAvailable = false, lowrunAvailable = false,
         flyingAvailable = false, flyingMidAvailable = false, flyingBigAvailable = false,
         dashAvailable = false;
    float lastWiresTimestamp = 0, lastLowrunTimestamp = 0, lastKittTimestamp = 0,
          lastFriendSpawnTimestamp = 0, lastForegroundTimestamp = 0;
    float coinGenerationTresholdStore = 0;

    void Start() override;
    void Update() override;

    // Puts the generator at a world x, keeping its y and z (after a bonus level).
    void MoveTo(float x);

    // A wire stretch was laid: its middle and its end (the lava floor may start over it).
    engine::Signal<engine::Vector3, engine::Vector3> onWiresLaid;

  private:
    void LayPiece();
    void LayWires();
    void LayPlatform();
    void RollOnPlatform(engine::Vector3 centre, float width);
    void RunTimers();
    float Offset(float width) const;

    bool laidNothingReported_ = false;
};

}  // namespace velkor
