// The record's run bookkeeping: scene binding, the per-run reset, the per-frame step, the three
// stretches and the level-up.
#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "game/state/GlobalGameController.h"
#include "game/state/RunParts.h"

namespace velkor {

namespace {

// Upgrade levels come from the save file, which may have been tampered with: an index outside
// the authored table is clamped to it instead of reading past the end.
float LevelEntry(const std::vector<float>& values, int level, const char* levelName,
                 const char* tableName) {
    // Must come before the clamp: an empty table would make last -1, and std::clamp with its upper
    // bound below its lower one is undefined.
    if (values.empty()) {
        engine::Log::Error(std::string(tableName) + " is empty; " + levelName + " gives 0");
        return 0;
    }
    int last = static_cast<int>(values.size()) - 1;
    if (level < 0 || level > last) {
        // With six entries last is 5, so level 9 reads entry 5 and level -1 reads entry 0. The
        // level field itself is left as it was.
        int used = std::clamp(level, 0, last);
        engine::Log::Warning(std::string(levelName) + " " + std::to_string(level) + " is outside " +
                             tableName + " (0.." + std::to_string(last) + "); using " +
                             std::to_string(used));
        return values[used];
    }
    return values[level];
}

// Ties a settings key to the record field that mirrors it, through a member pointer, so ResetGame
// can handle them all in one loop.
struct MetKey {
    const char* key;
    int GlobalGameController::*mirror;
};
// The key texts do not all match the field names: CyberghostMet feeds droneMet, for instance. The
// text is what settings are stored under, so changing one would lose the values already saved.
constexpr MetKey kMetKeys[] = {
    {"ZededMet", &GlobalGameController::zededMet},
    {"HammerMet", &GlobalGameController::hammerMet},
    {"HackMet", &GlobalGameController::hackMet},
    {"MikeMet", &GlobalGameController::mikeMet},
    {"CyberghostMet", &GlobalGameController::droneMet},
    {"EvilZudizMet", &GlobalGameController::middroneMet},
    {"PrismMet", &GlobalGameController::superdroneMet},
};

}  // namespace

// On false x is left untouched, so callers must test the result before using it. The reference
// reads empty once the run scene has unloaded.
bool GlobalGameController::HeroX(float& x) const {
    engine::Transform* t = heroTransform.get();
    if (!t) return false;
    x = t->position().x;
    return true;
}

engine::Vector3 GlobalGameController::MarkerAt(float heroX) const {
    engine::Vector3 own = transform().position();
    return {heroX, own.y, own.z};
}

// Clears startPoint when the scene has none, because the record outlives scenes and would
// otherwise keep measuring from the previous scene's start.
void GlobalGameController::BindSharedRunObjects() {
    if (engine::GameObject* start = startPointObject.get()) {
        startPoint = start->transform().position();
    } else {
        startPoint = {};
        engine::Log::Warning("No StartPoint in the scene; distances count from x = 0");
    }
}

void GlobalGameController::StartGame() {
    BindSharedRunObjects();

    // All three stretches open at the start point, so until a kill, pixel or powerup moves its
    // marker each one equals the run's distance.
    lastKilledEnemyXPos = startPoint;
    lastPixelXPos = startPoint;
    lastPowerupXPos = startPoint;

    float lastRun = 0;
    // An unknown mode leaves lastRun at 0, which is treated like a mode with no earlier run: no
    // sign is placed.
    switch (gameMode) {
        case 0:
            lastRun = lastRunDistance;
            break;
        case 1:
            lastRun = hcLastRunDistance;
            break;
        case 2:
            lastRun = rmLastRunDistance;
            break;
        default:
            break;
    }
    // The stored distance is used as a world x as it is, whatever the start point.
    if (lastRun != 0) onPlaceLastRunSign.Emit(lastRun);

    // ResetGame reads this flag to decide how far it goes, so a reset made before this line still
    // follows the previous scene's value.
    tutorialActive = false;
}

void GlobalGameController::TutorialStart() {
    BindSharedRunObjects();
    tutorialActive = true;
}

void GlobalGameController::ApartmentStart() {
    // The hub's builder set the references; one it left empty would leave a menu dead.
    if (!theAptGUIManager) engine::Log::Warning("Hub started without its interface bound");
    if (!playerSkinsManager || !dogSkinsManager)
        engine::Log::Warning("Hub started without its skin pagers bound");
}

// Clears the run's flags, clocks and counters but not the saved totals. The start point and the
// three markers are not touched either: StartGame places them, and Update works the distances out
// from them again once gameStarted is set.
void GlobalGameController::ResetGame() {
    flyingEnemyActive = false;
    flyingMidEnemyActive = false;
    flyingBigEnemyActive = false;
    tripleBulletsActive = false;
    dogShieldActive = false;
    moneyMagnetActive = false;
    gameStarted = false;
    gamePaused = false;
    enemiesAppeared = false;
    freezeEnemiesActive = false;
    friendActive = false;
    bonusLevelActive = false;
    playerDead = false;
    shockwaveActive = false;
    lavaFloorActive = false;

    timeSinceStart = 0;
    lastFlyingDeathTimestamp = 0;
    lastFlyingBigDeathTimestamp = 0;
    lastFlyingMidDeathTimestamp = 0;
    lastFlyingAnyDeathTimestamp = 0;
    lastFriendEndTimestamp = 0;
    lastWiresTimestamp = 0;
    bonusEndTimestamp = 0;
    thisRunEnemiesKilled = 0;
    distance = 0;
    distanceWithoutKillingEnemies = 0;
    distanceWithoutPixels = 0;
    distanceWithoutPowerups = 0;
    currentCoinType = 0;

    thisRunPowerupsCollected = 0;
    thisRunTimesJumped = 0;
    thisRunTimesDashed = 0;
    thisRunShots = 0;
    thisRunEnemyHits = 0;
    thisRunCindysKilled = 0;
    thisRunHammersKilled = 0;
    thisRunHacksKilled = 0;
    thisRunMikesKilled = 0;
    thisRunDronesKilled = 0;
    thisRunMidDronesKilled = 0;
    thisRunSuperDronesKilled = 0;
    thisRunFreezeEnemiesCollected = 0;
    thisRunDogShieldsCollected = 0;
    thisRunMoneyMagnetsCollected = 0;
    thisRunTripleBulletsCollected = 0;
    thisRunDistanceWithoutKillingEnemies = 0;
    thisRunDistanceWithoutPixels = 0;
    thisRunDistanceWithoutPowerups = 0;
    thisRunScoreWithoutPowerups = 0;
    thisRunLavaFloorsStarted = 0;
    thisRunLavaFloorsSurvived = 0;
    thisRunFriendsSaved = 0;
    thisRunFriendShockwaveSaved = 0;
    thisRunFriendShooterSaved = 0;
    thisRunFriendRunnerSaved = 0;
    thisRunFriendsPowersUsed = 0;
    thisRunFriendShockwavePowerUsed = 0;
    thisRunFriendShooterPowerUsed = 0;
    thisRunFriendRunnerPowerUsed = 0;
    thisRunTimesMetKitt = 0;
    thisRunEnemiesKilledWithFriendsPowers = 0;
    thisRunEnemiesKilledWithKitt = 0;
    thisRunEnemiesKilledWithDash = 0;

    // Goes together with distance = 0 above: the first mark is due at 100, and a target left from
    // a longer run would hold back the early marks.
    targetDistanceToShowMark = 100;
    // Puts the last pickup 19 seconds before the run clock's zero, so a run does not begin as if a
    // powerup had just been taken.
    lastPowerupPickupTimestamp = -19;

    currentEnvironment = currentEvent == "halloween" ? 2 : 0;

    // The tutorial keeps the upgrade lengths and the enemy-met mirrors of the last run.
    if (tutorialActive) return;

    // Lengths are looked up again at each full reset, so an upgrade bought between runs takes
    // effect here. With the default table level 2 gives 7.
    freezeEnemiesLength =
        LevelEntry(powerupLengths, freezeEnemiesLevel, "freezeEnemiesLevel", "powerupLengths");
    dogShieldLength =
        LevelEntry(powerupLengths, dogShieldLevel, "dogShieldLevel", "powerupLengths");
    moneyMagnetLength =
        LevelEntry(powerupLengths, moneyMagnetLevel, "moneyMagnetLevel", "powerupLengths");
    tripleBulletsLength =
        LevelEntry(powerupLengths, tripleBulletsLevel, "tripleBulletsLevel", "powerupLengths");

    // Higher levels bring the richer coins closer: by default doubles start at 1000 on level 0 and
    // at 500 on level 5. Update compares distance with these two values.
    distanceToDoubleCoins = LevelEntry(doubleCoinsDistances, doubleCoinsLevel, "doubleCoinsLevel",
                                       "doubleCoinsDistances");
    distanceToTripleCoins = LevelEntry(tripleCoinsDistances, tripleCoinsLevel, "tripleCoinsLevel",
                                       "tripleCoinsDistances");

    // A missing key is written as 0 as well as mirrored, so after the first full reset every key
    // in the table exists.
    for (const MetKey& met : kMetKeys) {
        if (engine::Settings::HasKey(met.key)) {
            this->*met.mirror = engine::Settings::GetInt(met.key);
        } else {
            this->*met.mirror = 0;
            engine::Settings::SetInt(met.key, 0);
        }
    }
    engine::Settings::Save();
}

void GlobalGameController::Update() {
    // The run clock stands still during the bonus level, while the distances below go on being
    // measured.
    if (gameStarted && !bonusLevelActive) timeSinceStart += engine::Time::deltaTime();

    float heroX = 0;
    // Without a hero the distances keep their last values. With the start at x 5, the last pixel
    // at 100 and the hero at 130, distance is 125 and distanceWithoutPixels is 30.
    if (gameStarted && HeroX(heroX)) {
        distance = heroX - startPoint.x;
        distanceWithoutKillingEnemies = heroX - lastKilledEnemyXPos.x;
        distanceWithoutPixels = heroX - lastPixelXPos.x;
        distanceWithoutPowerups = heroX - lastPowerupXPos.x;
    }

    // Coins only ever get richer within a run; the reset brings them back to single.
    if (distance >= distanceToDoubleCoins && distance < distanceToTripleCoins &&
        doubleCoinsBought == 1) {
        // The max keeps triple coins if the hero falls back below the triple threshold. A player
        // who owns only doubles keeps type 1 past that threshold, since neither branch then
        // changes it.
        currentCoinType = std::max(currentCoinType, 1);
    } else if (distance >= distanceToTripleCoins && tripleCoinsBought == 1) {
        currentCoinType = 2;
    }

    // One mark a frame; a jump past several hundreds catches up over the next frames.
    if (distance >= targetDistanceToShowMark) {
        onShowDistanceMark.Emit();
        // Going from 90 to 350 in one frame emits for 100, 200 and 300 on three successive frames
        // and leaves the target at 400.
        targetDistanceToShowMark += 100;
    }
}

// Closes the open stretch. The best must be taken before the zeroing, or the stretch would be
// lost: a best of 120 and an open 150 give 150. Update does not raise the best itself, so a
// stretch counts only when it is closed.
void GlobalGameController::ResetDistanceWithoutKillingEnemies() {
    thisRunDistanceWithoutKillingEnemies =
        std::max(thisRunDistanceWithoutKillingEnemies, distanceWithoutKillingEnemies);
    float x = 0;
    // Without a hero the marker stays put, and a later Update that finds one measures from the old
    // place.
    if (HeroX(x)) lastKilledEnemyXPos = MarkerAt(x);
    distanceWithoutKillingEnemies = 0;
}

void GlobalGameController::ResetDistanceWithoutPixels() {
    thisRunDistanceWithoutPixels = std::max(thisRunDistanceWithoutPixels, distanceWithoutPixels);
    float x = 0;
    if (HeroX(x)) lastPixelXPos = MarkerAt(x);
    distanceWithoutPixels = 0;
}

void GlobalGameController::ResetScoreAndDistanceWithoutPowerups() {
    thisRunDistanceWithoutPowerups =
        std::max(thisRunDistanceWithoutPowerups, distanceWithoutPowerups);
    float x = 0;
    if (HeroX(x)) lastPowerupXPos = MarkerAt(x);
    // Update would recompute this from the new marker anyway, but zeroing it now keeps a second
    // call in the same frame from counting the closed stretch again.
    distanceWithoutPowerups = 0;
    if (ScoreManager* score = theScoreManager.get())
        thisRunScoreWithoutPowerups =
            std::max(thisRunScoreWithoutPowerups, TakeNoPowerupScore(*score));
}

void GlobalGameController::CheckForNewLvl() {
    // Because only an exact match counts, this has to run after each single payment: two payments
    // of 250 on top of 750 give 1250 and step past 1000.
    if (currentXp != xpToLevelUp) return;
    currentXp = 0;
    currentLevel = SaturatingAdd(currentLevel, 1);
    // Money close to the int limit stops there instead of overflowing. The save is requested last,
    // once experience, level and reward are all in place.
    currentMoney = SaturatingAdd(currentMoney, pixelRewardForLvlUp);
    SaveGame(false);
}

}  // namespace velkor
