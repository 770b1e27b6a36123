/*
 * Checks that a built scene has its references set and that tuning values lie in usable ranges,
 * and can refuse a scene that fails. Each Check function returning a list fills its own
 * SceneValidator through Need and InRange, which record a problem and carry on, so one pass
 * gathers several faults; an empty list means it passed. AcceptOrRefuse turns a validator's
 * problems into log lines and a torn-down scene. As a failed check doesn't stop the function, a
 * pointer has to be tested again before it is followed.
 */
#include "game/scenes/SceneValidator.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Resources.h"
#include "game/run/CameraController.h"
#include "game/run/GameManager.h"
#include "game/run/PlayerController.h"
#include "game/scenes/AptTuning.h"
#include "game/scenes/InvadersScenes.h"
#include "game/screens/GUIManager.h"
#include "game/state/GlobalGameController.h"
#include "game/world/FriendPower.h"
#include "game/world/LavaFloorGenerator.h"
#include "game/world/ObjectGenerator.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

namespace {

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Tests the list's length and then its entries, so a list that is both too short and partly unset
// yields a problem for each. The index goes into the field name, as in "theObjectPools[1]".
void CheckPools(SceneValidator& v, const std::vector<engine::Ref<ObjectPooler>>& pools,
                size_t least, const std::string& field) {
    // `least` is a lower bound only; longer lists pass.
    v.Need(pools.size() >= least, "ObjectGenerator", field,
           "needs at least " + std::to_string(least) + ", has " + std::to_string(pools.size()));
    // The pool is tested before its template, so an unset entry is reported rather than
    // dereferenced.
    for (size_t i = 0; i < pools.size(); ++i)
        v.Need(pools[i] && pools[i]->pooledObject, "ObjectGenerator",
               field + "[" + std::to_string(i) + "]", "is missing or has no template");
}

// Takes a generator that exists; CheckRunScene calls it only after testing the pointer. It looks
// at the generator's own references and numbers, while enemySpawner and warningSign are checked by
// the caller.
void CheckGenerator(SceneValidator& v, const ObjectGenerator& g) {
    const ObjectGeneratorTuning& t = g.tuning;
    v.Need(static_cast<bool>(g.generationPoint), "ObjectGenerator", "generationPoint",
           "is missing");
    // A platform is never laid twice in a row, so one template would stall the course.
    CheckPools(v, g.theObjectPools, 2, "theObjectPools");
    // One wire template is enough here, unlike the platforms.
    CheckPools(v, g.wiresPools, 1, "wiresPools");
    // The gap is drawn in whole units from [min, max), so equal bounds would leave nothing to
    // draw. With 2 and 5 the possible gaps are 2, 3 and 4.
    v.Need(t.distanceBetweenMin >= 0 && t.distanceBetweenMin < t.distanceBetweenMax,
           "ObjectGenerator", "tuning.distanceBetweenMin",
           "must be at least 0 and below distanceBetweenMax (" +
               std::to_string(t.distanceBetweenMin) + ", " + std::to_string(t.distanceBetweenMax) +
               ")");
    // Percent chances, each paired with its field name so that one loop can check them and name
    // the offender. A new chance in ObjectGeneratorTuning has to be added here by hand, or it goes
    // unchecked.
    const std::pair<const char*, float> chances[] = {
        {"randomEnemyTreshold", t.randomEnemyTreshold},
        {"mediumRandomEnemyTreshold", t.mediumRandomEnemyTreshold},
        {"highRandomEnemyTreshold", t.highRandomEnemyTreshold},
        {"lavaRandomEnemyTreshold", t.lavaRandomEnemyTreshold},
        {"mediumLavaRandomEnemyTreshold", t.mediumLavaRandomEnemyTreshold},
        {"highLavaRandomEnemyTreshold", t.highLavaRandomEnemyTreshold},
        {"randomPowerupTreshold", t.randomPowerupTreshold},
        {"randomWiresTreshold", t.randomWiresTreshold},
        {"lowrunEnemyTreshold", t.lowrunEnemyTreshold},
        {"flyingEnemyTreshold", t.flyingEnemyTreshold},
        {"flyingMidEnemyTreshold", t.flyingMidEnemyTreshold},
        {"flyingBigEnemyTreshold", t.flyingBigEnemyTreshold},
        {"randomDashTresholdSet", t.randomDashTresholdSet},
        {"randomKittTreshold", t.randomKittTreshold},
        {"randomFriendTreshold", t.randomFriendTreshold},
        {"smokeFireVfxTreshold", t.smokeFireVfxTreshold},
    };
    // The prefix is made a std::string first because two C strings can't be joined with +.
    for (auto [field, chance] : chances)
        v.InRange(chance, 0, 100, "ObjectGenerator", std::string("tuning.") + field);
    // Hardcore divides the wire spacing by the time factor.
    v.Need(t.hcTimeUntilMultiplier > 0, "ObjectGenerator", "tuning.hcTimeUntilMultiplier",
           "must be above 0, is " + Number(t.hcTimeUntilMultiplier));
    // Zero passes here, unlike the time factor above, which is a divisor.
    v.Need(t.hcTresholdsMultiplier >= 0, "ObjectGenerator", "tuning.hcTresholdsMultiplier",
           "must not be negative, is " + Number(t.hcTresholdsMultiplier));
}

// The dead menu draws from these lists by index: a pun and a boost offer at random, a mode's
// colour, the unlock of the level reached.
void CheckScreens(SceneValidator& v, const GUIManager& g) {
    // True for an empty list as well, so each use below pairs it with a test of the list's size.
    auto allSet = [](const std::vector<engine::Ref<engine::GameObject>>& list) {
        for (const auto& o : list)
            if (!o) return false;
        return true;
    };
    v.Need(!g.deadPuns.empty() && allSet(g.deadPuns), "GUIManager", "deadPuns",
           "needs at least one pun, every entry set");
    // The count must be exactly 5: a sixth offer is refused just as a missing one is. The message
    // states only the count, so "has 5" means that an entry is unset.
    v.Need(g.deadScreenBoosts.size() == 5 && allSet(g.deadScreenBoosts), "GUIManager",
           "deadScreenBoosts",
           "needs one offer per boost (5), has " + std::to_string(g.deadScreenBoosts.size()));
    // Only a lower bound: further colours are allowed, and the entries themselves aren't tested.
    v.Need(g.gameModeTypeColors.size() >= 2, "GUIManager", "gameModeTypeColors",
           "needs the hardcore and the rage colour, has " +
               std::to_string(g.gameModeTypeColors.size()));
    // Levels 6, 8, 9, 12 and 15 unlock modes, the world and pixels: at least up to 15.
    v.Need(g.stuffToUnlock.size() >= 14 && allSet(g.stuffToUnlock), "GUIManager", "stuffToUnlock",
           "needs an entry for every level from 2 to at least 15, has " +
               std::to_string(g.stuffToUnlock.size()));
    // Only its presence is tested, as the conversion to bool asks whether the reference is set.
    v.Need(static_cast<bool>(g.touchBlocker), "GUIManager", "touchBlocker", "is missing");
    // A freed friend's card is the only way the game starts again after it.
    v.Need(g.meetFriendScreens.size() == FriendPower::kKinds && allSet(g.meetFriendScreens),
           "GUIManager", "meetFriendScreens",
           "needs a card per friend kind (" + std::to_string(FriendPower::kKinds) + "), has " +
               std::to_string(g.meetFriendScreens.size()));
    // Starts from the exact count and is then cleared by any unset entry, so the whole list gives
    // at most one problem. A message saying it has 3 therefore points to an unset pool, not to a
    // wrong count.
    bool pools = g.theFlyingPixelPools.size() == 3;
    for (const auto& p : g.theFlyingPixelPools) pools = pools && p;
    v.Need(pools, "GUIManager", "theFlyingPixelPools",
           "needs a pool per pixel kind (3), has " + std::to_string(g.theFlyingPixelPools.size()));
    // One check covers both times, and its problem is filed under timeforMoveInOut even when the
    // hold time is the negative one. Zero is allowed for both.
    v.Need(g.hudTuning.timeforMoveInOut >= 0 && g.hudTuning.meetEnemyHoldTime >= 0, "GUIManager",
           "hudTuning.timeforMoveInOut", "the meet card's slide and hold must not be negative");
}

// Checks a single pool on behalf of the named object. Unlike CheckPools it also looks at
// pooledAmount, where zero passes and a negative number doesn't. The null test comes first, so a
// missing pool is reported without being read.
void CheckPool(SceneValidator& v, const ObjectPooler* pool, const std::string& object,
               const std::string& field) {
    v.Need(pool && pool->pooledObject && pool->pooledAmount >= 0, object, field,
           "is missing or has no template");
}

// Reports a missing enemy generator itself, so CheckRunScene can call it without testing
// b.enemies.
void CheckEnemyGenerator(SceneValidator& v, const RunBuild& b) {
    const EnemyGenerator* g = b.enemies;
    v.Need(g != nullptr, "EnemyGenerator", "EnemyGenerator", "is missing");
    // Need only records the problem, so without this return the lines below would follow a null
    // pointer.
    if (!g) return;
    // A runner is drawn from one of three pools.
    v.Need(g->theRunnerPools.size() >= EnemyGenerator::kRunnerPools, "EnemyGenerator",
           "theRunnerPools",
           "needs " + std::to_string(EnemyGenerator::kRunnerPools) + ", has " +
               std::to_string(g->theRunnerPools.size()));
    // Goes over the entries actually present, not up to kRunnerPools, so a short list is never
    // read past its end.
    for (size_t i = 0; i < g->theRunnerPools.size(); ++i)
        CheckPool(v, g->theRunnerPools[i].get(), "EnemyGenerator",
                  "theRunnerPools[" + std::to_string(i) + "]");
    // Holds pointers to the generator's references, so the table copies none of them; get() in the
    // loop then yields the plain pointer CheckPool takes.
    const std::pair<const char*, const engine::Ref<ObjectPooler>*> pools[] = {
        {"theJumperPool", &g->theJumperPool},       {"theShooterPool", &g->theShooterPool},
        {"theLowrunPool", &g->theLowrunPool},       {"theFlyingPool", &g->theFlyingPool},
        {"theFlyingMidPool", &g->theFlyingMidPool}, {"theFlyingBigPool", &g->theFlyingBigPool},
    };
    // An unset reference reaches CheckPool as null and is reported under its field name.
    for (auto [field, pool] : pools) CheckPool(v, pool->get(), "EnemyGenerator", field);
    const EnemyGeneratorTuning& t = g->tuning;
    // Each chance is checked alone against 0 to 100; their sum isn't limited.
    const std::pair<const char*, float> chances[] = {
        {"jumperProbBeforeShooter", t.jumperProbBeforeShooter},
        {"shooterProb", t.shooterProb},
        {"jumperProb", t.jumperProb},
        {"lavaFloorShooterProb", t.lavaFloorShooterProb},
    };
    for (auto [field, chance] : chances)
        v.InRange(chance, 0, 100, "EnemyGenerator", std::string("tuning.") + field);
    // Start times and multipliers may be zero and have no upper limit.
    const std::pair<const char*, float> notNegative[] = {
        {"timeUntilJumper", t.timeUntilJumper},
        {"timeUntilShooter", t.timeUntilShooter},
        {"hcProbsMultiplier", t.hcProbsMultiplier},
        {"hcTimeUntilMultiplier", t.hcTimeUntilMultiplier},
    };
    // Unlike ObjectGenerator's time factor, which must be above 0, the hcTimeUntilMultiplier
    // checked here may be 0.
    for (auto [field, value] : notNegative)
        v.Need(value >= 0, "EnemyGenerator", std::string("tuning.") + field,
               "must not be negative, is " + Number(value));
}

}  // namespace

// Every problem found in these checks is stored here, as "object.field: why", for example
// "Hero.PlayerController: is missing". The arguments are evaluated before the call, so a message
// that reads through a pointer needs that pointer tested beforehand, even when the check passes.
void SceneValidator::Need(bool ok, const std::string& object, const std::string& field,
                          const std::string& why) {
    if (!ok) problems_.push_back(object + "." + field + ": " + why);
}

// Both ends belong to the range, so a chance of 0 or 100 passes, while 120 gives "must lie in [0,
// 100], is 120". A NaN fails both comparisons and is reported too.
void SceneValidator::InRange(float value, float low, float high, const std::string& object,
                             const std::string& field) {
    Need(value >= low && value <= high, object, field,
         "must lie in [" + Number(low) + ", " + Number(high) + "], is " + Number(value));
}

// Returns true and touches nothing when no problem was recorded. Otherwise it logs every problem,
// so all of them can be mended in one go, and destroys the root objects of the scene.
bool SceneValidator::AcceptOrRefuse(const std::string& scene) {
    if (problems_.empty()) return true;
    for (const std::string& p : problems_)
        engine::Log::Error("Scene \"" + scene + "\" refused: " + p);
    // This works on the active scene, so the scene being refused must be the active one when this
    // is called. Destroying a root takes its children with it.
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        engine::Destroy(root);
    // The caller has to stop on false, since the objects it built have just been given up for
    // destruction.
    return false;
}

// Run this once the run scene's builders have finished, because it reads what they leave in the
// record: BuildRunWorld, for one, sets theObjectGenerator, theLavaFloorGenerator and bouncyPool.
// It first asks for the main parts, then looks inside those that exist.
std::vector<std::string> CheckRunScene(const RunBuild& b) {
    SceneValidator v;
    v.Need(b.record != nullptr, "GlobalGameController", "control", "is missing");
    v.Need(b.hero != nullptr, "Hero", "PlayerController", "is missing");
    v.Need(b.manager != nullptr, "GameManager", "GameManager", "is missing");
    v.Need(b.cameraController != nullptr, "Main Camera", "CameraController", "is missing");
    v.Need(b.score != nullptr, "ScoreManager", "ScoreManager", "is missing");
    // A null record was reported above; here it just skips the checks that read it.
    if (GlobalGameController* r = b.record) {
        // The references have different types, so each is reduced to a bool to fit one table. A
        // reference added to the record needs its own row here to be checked.
        const std::pair<const char*, bool> refs[] = {
            {"thePlayer", static_cast<bool>(r->thePlayer)},
            {"heroTransform", static_cast<bool>(r->heroTransform)},
            {"theGameManager", static_cast<bool>(r->theGameManager)},
            {"theCameraController", static_cast<bool>(r->theCameraController)},
            {"theScoreManager", static_cast<bool>(r->theScoreManager)},
            {"theExplosionGenerator", static_cast<bool>(r->theExplosionGenerator)},
            {"theObjectGenerator", static_cast<bool>(r->theObjectGenerator)},
            {"theLavaFloorGenerator", static_cast<bool>(r->theLavaFloorGenerator)},
            {"coinPool", static_cast<bool>(r->coinPool)},
            {"bouncyPool", static_cast<bool>(r->bouncyPool)},
            {"destructionPoint", static_cast<bool>(r->destructionPoint)},
            {"startPointObject", static_cast<bool>(r->startPointObject)},
            {"theGUIManager", static_cast<bool>(r->theGUIManager)},
            {"enemyLaserPool", static_cast<bool>(r->enemyLaserPool)},
            {"flyingLaserPool", static_cast<bool>(r->flyingLaserPool)},
            {"flyingMidLaserPool", static_cast<bool>(r->flyingMidLaserPool)},
        };
        for (auto [field, set] : refs) v.Need(set, "GlobalGameController", field, "is not set");
        // An unset generator is already in the list from the loop above, so this test only guards
        // the reads inside.
        if (ObjectGenerator* g = r->theObjectGenerator.get()) {
            CheckGenerator(v, *g);
            v.Need(static_cast<bool>(g->enemySpawner), "ObjectGenerator", "enemySpawner",
                   "is not set");
            // The low runner comes announced.
            v.Need(static_cast<bool>(g->warningSign), "ObjectGenerator", "warningSign",
                   "is not set");
        }
        // The same pattern: the generator's absence is reported by the table, and only its pool is
        // left to check.
        if (LavaFloorGenerator* lava = r->theLavaFloorGenerator.get())
            v.Need(static_cast<bool>(lava->theLavaFloorPool), "LavaFloorGenerator",
                   "theLavaFloorPool", "is missing");
    }
    // The manager's tuning is read only when the manager exists; its absence was recorded at the
    // top.
    if (GameManager* m = b.manager) {
        const GameManagerTuning& t = m->tuning;
        // Equal distances pass here, whereas the generator's gap needs its minimum strictly below
        // its maximum.
        v.Need(t.minDistanceToBonus <= t.maxDistanceToBonus, "GameManager",
               "tuning.minDistanceToBonus",
               "must not exceed maxDistanceToBonus (" + Number(t.minDistanceToBonus) + ", " +
                   Number(t.maxDistanceToBonus) + ")");
        v.InRange(t.randomLavaFloorTreshold, 0, 100, "GameManager",
                  "tuning.randomLavaFloorTreshold");
    }
    // A null b.gui adds no problem at this point; what the table above tests is the record's own
    // theGUIManager.
    if (GUIManager* g = b.gui) CheckScreens(v, *g);
    if (PlayerController* h = b.hero) {
        // Only the start speeds and the jump are checked, all strictly above 0.
        const PlayerControllerTuning& t = h->tuning;
        v.Need(t.moveSpeedSet > 0 && t.hcMoveSpeedSet > 0, "Hero", "tuning.moveSpeedSet",
               "both start speeds must be above 0");
        v.Need(t.jumpForce > 0, "Hero", "tuning.jumpForce",
               "must be above 0, is " + Number(t.jumpForce));
    }
    // Called outside any null test because it handles a missing generator itself.
    CheckEnemyGenerator(v, b);
    return v.problems();
}

// Needs no scene, only the numbers, so it can run before anything is built. The fields fall into
// three groups: those that must be above 0, dampings that may be 0, and pool sizes that may be 0.
std::vector<std::string> CheckEnemiesTuning(const EnemiesTuning& t) {
    SceneValidator v;
    const std::pair<const char*, float> positive[] = {
        {"runner.moveSpeed", t.runner.moveSpeed},
        {"jumper.jumpForce", t.jumper.jumpForce},
        {"shooter.laserSpeed", t.shooter.laserSpeed},
        // A repeating shot needs a period.
        {"shooter.timeBetweenShots", t.shooter.timeBetweenShots},
        {"lowrun.moveSpeed", t.lowrun.moveSpeed},
        {"flying.laserSpeed", t.flying.laserSpeed},
        {"flyingMid.laserSpeed", t.flyingMid.laserSpeed},
        {"gravityScale", t.gravityScale},
        {"mass", t.mass},
        {"beamLength", t.beamLength},
    };
    for (auto [field, value] : positive)
        v.Need(value > 0, "Enemies", std::string("tuning.") + field,
               "must be above 0, is " + Number(value));
    // Zero damping is accepted; only a negative value is refused.
    const std::pair<const char*, float> dampings[] = {
        {"flying.heightDamping", t.flying.heightDamping},
        {"flyingMid.heightDamping", t.flyingMid.heightDamping},
        {"flyingBig.heightDamping", t.flyingBig.heightDamping},
    };
    for (auto [field, value] : dampings)
        v.Need(value >= 0, "Enemies", std::string("tuning.") + field,
               "must not be negative, is " + Number(value));
    // Kept in a table of ints, so the message prints whole numbers through std::to_string. A size
    // of 0 passes, so a pool may be declared without any copies.
    const std::pair<const char*, int> sizes[] = {
        {"runnerPoolSize", t.runnerPoolSize},
        {"jumperPoolSize", t.jumperPoolSize},
        {"shooterPoolSize", t.shooterPoolSize},
        {"lowrunPoolSize", t.lowrunPoolSize},
        {"flyerPoolSize", t.flyerPoolSize},
        {"enemyLaserPoolSize", t.enemyLaserPoolSize},
        {"flyingLaserPoolSize", t.flyingLaserPoolSize},
        {"flyingMidLaserPoolSize", t.flyingMidLaserPoolSize},
    };
    for (auto [field, value] : sizes)
        v.Need(value >= 0, "Enemies", std::string("tuning.") + field,
               "must not be negative, is " + std::to_string(value));
    return v.problems();
}

// Checks the times and strengths in RunUIEffectsTuning; its colours aren't examined. Periods must
// be above 0, while the shakes' amounts may also be 0.
std::vector<std::string> CheckUIEffectsTuning(const RunUIEffectsTuning& t) {
    SceneValidator v;
    // A blink or a colour step needs a period: with none the colour would change every frame,
    // and a colour cycle would go on through a pause.
    const std::pair<const char*, float> periods[] = {
        {"startHintFlash.flashInterval", t.startHintFlash.flashInterval},
        {"newBestFlash.flashInterval", t.newBestFlash.flashInterval},
        {"restartCursorFlash.flashInterval", t.restartCursorFlash.flashInterval},
        {"titleCycle.RotateTimeDelay", t.titleCycle.RotateTimeDelay},
    };
    for (auto [field, value] : periods)
        v.Need(value > 0, "UIEffects", std::string("tuning.") + field,
               "must be above 0, is " + Number(value));
    // A zero magnitude or time is a valid setting here, so a shake or blink can be tuned down to
    // nothing without a refusal.
    const std::pair<const char*, float> amounts[] = {
        {"scoreShake.magnitude", t.scoreShake.magnitude},
        {"scoreShake.shakeTime", t.scoreShake.shakeTime},
        {"scoreShake.blinkTime", t.scoreShake.blinkTime},
        {"moneyShake.magnitude", t.moneyShake.magnitude},
        {"moneyShake.shakeTime", t.moneyShake.shakeTime},
        {"moneyShake.blinkTime", t.moneyShake.blinkTime},
        {"deadTextShake.magnitude", t.deadTextShake.magnitude},
    };
    for (auto [field, value] : amounts)
        v.Need(value >= 0, "UIEffects", std::string("tuning.") + field,
               "must not be negative, is " + Number(value));
    return v.problems();
}

// Checks the apartment's numbers without needing its scene, and CheckAptScene adds the result to
// its own. Several rules compare an end position with the threshold before it, so changing one of
// the pair may call for changing the other.
std::vector<std::string> CheckAptRoomTuning(const AptTuning& t) {
    SceneValidator v;
    const MovingMenusTuning& s = t.slide;
    // The music follows y / the up threshold; the slides end only once past their thresholds.
    v.Need(s.setPositionUp.y != 0, "MovingMenus", "tuning.setPositionUp.y",
           "must not be 0 (the music's share of the slide divides by it)");
    // Strictly above: an end equal to the threshold is refused, because the slide has to get past
    // it. With a threshold of 10, an end of 10 fails and 10.5 passes.
    v.Need(s.endPositionUp.y > s.setPositionUp.y, "MovingMenus", "tuning.endPositionUp.y",
           "must be above setPositionUp.y (" + Number(s.setPositionUp.y) +
               ") or the slide up never ends, is " + Number(s.endPositionUp.y));
    // The mirror image for the way down, where y falls, so the end has to lie below the threshold.
    v.Need(s.endPositionDown.y < s.setPositionDown.y, "MovingMenus", "tuning.endPositionDown.y",
           "must be below setPositionDown.y (" + Number(s.setPositionDown.y) +
               ") or the slide down never ends, is " + Number(s.endPositionDown.y));
    // Both must be positive, and one problem under "tuning.speed" stands for either.
    v.Need(s.speed > 0 && s.acceleration > 0, "MovingMenus", "tuning.speed",
           "speed and acceleration must be above 0 or the panel never moves");
    const MainMenuKITTTuning& k = t.kitt;
    // The car stops once x is past setPosition.x, so its end point must lie further along x; an
    // equal value is refused.
    v.Need(k.endPosition.x > k.setPosition.x, "KITT", "tuning.endPosition.x",
           "must be past setPosition.x (" + Number(k.setPosition.x) +
               ") or the car never stops, is " + Number(k.endPosition.x));
    v.Need(k.timeForDrive > 0, "KITT", "tuning.timeForDrive",
           "must be above 0, is " + Number(k.timeForDrive));
    // Equal bounds pass. Since the minimum is at least 0 and no larger than the maximum, the
    // maximum can't be negative either.
    v.Need(k.minTimeToWait >= 0 && k.minTimeToWait <= k.maxTimeToWait, "KITT",
           "tuning.minTimeToWait", "must be in [0, maxTimeToWait], is " + Number(k.minTimeToWait));
    // Only an empty list is refused; the number of pieces isn't compared with the levels.
    v.Need(!t.furniture.empty(), "AptFurnitureManager", "stuffToUnlock",
           "needs a piece per level from 2");
    return v.problems();
}

// Checks that the hub's four parts exist, without looking inside them.
std::vector<std::string> CheckAptScene(const AptBuild& build) {
    SceneValidator v;
    v.Need(build.manager != nullptr, "AptManager", "component", "the hub has no flow controller");
    v.Need(build.gui != nullptr, "AptGUIManager", "component", "the hub has no interface");
    v.Need(build.cameraController != nullptr, "Apartment Camera", "AptCameraController",
           "the hub has no camera to fade");
    v.Need(build.sound != nullptr, "AptSoundController", "component", "the hub has no sounds");
    // The tuning is optional: with a null pointer its checks are skipped and nothing is reported.
    // Otherwise its problems join the scene's in one list.
    if (build.tuning) v.Add(CheckAptRoomTuning(*build.tuning));
    return v.problems();
}

// Checks the arcade game's numbers against the fixed edges of its field and its sprite names
// against the sheet. The edges are written out here as literals, so a change to the field's size
// has to be carried over by hand.
std::vector<std::string> CheckInvadersTuning(const InvadersTuning& t) {
    SceneValidator v;
    const std::string o = "InvadersScenes";
    // Shortens the commonest rule, strictly above 0. It captures v and o by reference and is used
    // only inside this function.
    auto positive = [&](const char* field, float value) {
        v.Need(value > 0, o, std::string("tuning.") + field, "must be above 0, is " + Number(value));
    };
    // The missiles die past y 5.2 and the cannon may reach x 5.5: all of it must be seen.
    v.Need(t.orthographicSize >= 5.2f, o, "tuning.orthographicSize",
           "must show the field up to y 5.2, is " + Number(t.orthographicSize));
    // The rate is cast because the helper takes a float.
    positive("targetFrameRate", static_cast<float>(t.targetFrameRate));
    positive("fadeSpeedIn", t.fadeSpeedIn);
    // The formation (7.5 wide) must start between the edges, or the first step drops it.
    v.Need(t.formationOrigin.x > -5.5f && t.formationOrigin.x + 7.5f < 5.5f, o,
           "tuning.formationOrigin.x",
           "must keep the formation inside x -5.5..5.5, is " + Number(t.formationOrigin.x));
    // Both ends of the formation must fit. It is taken as 3 high, so the origin's y must lie
    // between -4.25 and 2.2; an origin at 2.5 would put its top at 5.5 and be refused. The same
    // reckoning for x, with a width of 7.5, leaves -5.5 to -2.
    v.Need(t.formationOrigin.y > -4.25f && t.formationOrigin.y + 3 < 5.2f, o,
           "tuning.formationOrigin.y",
           "must keep the formation above y -4.25 and below 5.2, is " +
               Number(t.formationOrigin.y));
    positive("cannonMissileSpeed", t.cannonMissileSpeed);
    // The sign carries the direction: enemy missiles need a negative speed, while the cannon's
    // must be positive.
    v.Need(t.enemyMissileSpeed < 0, o, "tuning.enemyMissileSpeed",
           "must be below 0 (downwards), is " + Number(t.enemyMissileSpeed));
    positive("cannonSpeed", t.cannonSpeed);
    positive("blockSize", t.blockSize);
    positive("rowHeight", t.rowHeight);
    positive("explosionFrameTime", t.explosionFrameTime);
    positive("cannonExplosionFrameTime", t.cannonExplosionFrameTime);
    // Both counts share one check, so the message doesn't tell which of them is at fault.
    v.Need(t.blocksWide > 0 && t.blocksHigh > 0, o, "tuning.blocksWide/blocksHigh",
           "a bunker needs at least one block");
    // The index in the message is the invader's place in t.invaders, counted from 0.
    for (size_t k = 0; k < t.invaders.size(); ++k)
        v.Need(t.invaders[k].scoreValue > 0, o,
               "tuning.invaders[" + std::to_string(k) + "].scoreValue",
               "must be above 0, is " + std::to_string(t.invaders[k].scoreValue));
    // The names can be looked up only in a loaded sheet. If it doesn't load, that alone is
    // reported, rather than a missing sprite for every frame.
    if (engine::SpriteSheetPtr sheet = engine::Resources::LoadSheet(kArcadeSheet)) {
        // Both animation frames of each invader are looked up, through pointers so that the
        // strings aren't copied. A misspelt name is thus caught here, together with the invader's
        // index.
        for (size_t k = 0; k < t.invaders.size(); ++k)
            for (const std::string* frame : {&t.invaders[k].frame1, &t.invaders[k].frame2})
                v.Need(sheet->Find(*frame) != nullptr, o,
                       "tuning.invaders[" + std::to_string(k) + "]",
                       "names the sprite \"" + *frame + "\", which " + kArcadeSheet + " lacks");
    } else {
        // A condition of false records the problem outright, as the failed load has already been
        // established.
        v.Need(false, o, "art", std::string(kArcadeSheet) + " does not load");
    }
    return v.problems();
}

}  // namespace velkor
