/*
 * Lays the course one piece at a time and rolls for what each platform carries. The generator's
 * own position is the laying cursor: while it is short of generationPoint, Update lays a piece and
 * the cursor ends on that piece's far edge. RollOnPlatform and LayWires use up availability flags
 * and note the time, and RunTimers raises the flags again once the tuned gaps have passed. Start
 * has to come first, since it measures the pools and adjusts the tuning. Clock, bonus, lava and
 * flyer states are shared through the GlobalGameController record.
 */
#include "game/world/ObjectGenerator.h"

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/audio/GlobalSoundController.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

namespace {

using engine::Vector3;

// Width of a pool's template: the x size of its box collider, read off a free copy (which
// stays free, as it is never activated).
float TemplateWidth(ObjectPooler* pool) {
    if (!pool) return 0;
    engine::GameObject* copy = pool->GetPooledObject();
    auto* box = copy ? copy->GetComponent<engine::BoxCollider2D>() : nullptr;
    // A missing pool or box gives 0 instead of being skipped, so each width list keeps one entry
    // per pool.
    return box ? box->size().x : 0;
}

// Takes a copy from a pool and puts it at the generator's place.
engine::GameObject* Place(ObjectPooler* pool, const engine::Transform& at, bool activate) {
    if (!pool) return nullptr;
    engine::GameObject* copy = pool->GetPooledObject();
    copy->transform().SetPosition(at.position());
    copy->transform().SetRotationZ(at.rotationZ());
    if (activate) copy->SetActive(true);
    return copy;
}

}  // namespace

void ObjectGenerator::Start() {
    objectPoolsLength = static_cast<int>(theObjectPools.size());
    // Both width lists are rebuilt in pool order, because the selector drawn for a pool also
    // indexes its width.
    platformWidths.clear();
    for (auto& p : theObjectPools) platformWidths.push_back(TemplateWidth(p.get()));
    wiresWidths.clear();
    for (auto& p : wiresPools) wiresWidths.push_back(TemplateWidth(p.get()));
    if (objectPoolsLength < 2)
        engine::Log::Error("ObjectGenerator: needs at least two platform pools, has " +
                           std::to_string(objectPoolsLength));

    // Powerup and dash heights are world y values, while enemy and friend heights are added to the
    // platform's y. The lava lists leave out the lowest entry, so under lava a powerup sits at
    // -1.7 or 1.2 and not at -4.6.
    powerupHeights = {-4.6f, -1.7f, 1.2f};
    powerupHeightsWhenFloorIsLava = {-1.7f, 1.2f};
    dashHeights = {-3.9f, -1, 1.9f};
    enemyHeights = {0.1f, 3, 6};
    enemyHeightsWhenFloorIsLava = {3, 6};
    friendHeights = {0.1f, 3, 6};

    GlobalGameController* c = GlobalGameController::control.get();
    // RunTimers lowers the record's value during the opening and restores it from this copy.
    if (c) coinGenerationTresholdStore = c->coinGenerationTreshold;

    // Modes 1 and 2 change the tuning in place, so this must run once for a given tuning; a second
    // pass would scale it again. With a multiplier of 2, a chance of 20 becomes 40.
    if (c && (c->gameMode == 1 || c->gameMode == 2)) {
        for (float* f : {&tuning.randomEnemyTreshold, &tuning.mediumRandomEnemyTreshold,
                         &tuning.highRandomEnemyTreshold, &tuning.lavaRandomEnemyTreshold,
                         &tuning.mediumLavaRandomEnemyTreshold, &tuning.highLavaRandomEnemyTreshold,
                         &tuning.lowrunEnemyTreshold, &tuning.flyingEnemyTreshold,
                         &tuning.flyingMidEnemyTreshold, &tuning.flyingBigEnemyTreshold})
            *f *= tuning.hcTresholdsMultiplier;
        // With a multiplier of 0.5, a start time of 40 becomes 20, while the division below turns
        // a wires gap of 10 into 20.
        for (float* f :
             {&tuning.timeUntilEnemies, &tuning.timeUntilMediumEnemyTreshold,
              &tuning.timeUntilHighEnemyTreshold, &tuning.timeUntilLowrun, &tuning.timeUntilFlying,
              &tuning.timeUntilFlyingMid, &tuning.timeUntilFlyingBig, &tuning.timeUntilDash,
              &tuning.minTimeUntilKitt, &tuning.minTimeBetweenLowruns,
              &tuning.minTimeBetweenAnyFlying, &tuning.minTimeBetweenFlying,
              &tuning.minTimeBetweenFlyingMid, &tuning.minTimeBetweenFlyingBig})
            *f *= tuning.hcTimeUntilMultiplier;
        // The other gaps shrink, so wire stretches come less often: fewer safe rides.
        if (tuning.hcTimeUntilMultiplier != 0)
            tuning.minTimeBetweenWires /= tuning.hcTimeUntilMultiplier;
    }

    // A working copy, so the boost does not alter the tuning: a set value of 10 with a modifier of
    // 1.5 gives 15.
    randomDashTreshold = tuning.randomDashTresholdSet;
    if (c && c->spawnMoreDashActive) randomDashTreshold *= tuning.dashTresholdBoostModifier;
    // Puts the last car one full gap in the past. RunTimers then finds the gap over as soon as t
    // passes 0, and minTimeUntilKitt alone sets the earliest time for the first car.
    lastKittTimestamp = -tuning.minTimeBetweenKitts;
}

void ObjectGenerator::Update() {
    spawnAnEnemy = false;
    GlobalGameController* c = GlobalGameController::control.get();
    engine::GameObject* point = generationPoint.get();
    // This lays at most one piece a frame, so a long stretch fills over several frames. LayPiece
    // and the methods below it dereference the record without testing it, which makes the check on
    // c here a precondition for them.
    if (c && point && c->gameStarted && transform().position().x < point->transform().position().x)
        LayPiece();
    // Runs after the laying, so a flag raised now is first used by a later frame's piece.
    RunTimers();
}

// Moves the laying cursor along x only; the next gap is measured from the new place.
void ObjectGenerator::MoveTo(float x) {
    Vector3 p = transform().position();
    transform().SetPosition({x, p.y, p.z});
}

// Draws a shift from the centre that stays one unit inside either edge: a width of 10 gives -4 to
// 4. The bounds need a width of at least 2, where both are 0. The range is symmetric, so callers
// may subtract the result.
float ObjectGenerator::Offset(float width) const {
    return engine::Random::Range(1 - width / 2, width / 2 - 1);
}

void ObjectGenerator::LayPiece() {
    GlobalGameController& c = *GlobalGameController::control;
    distanceBetween = static_cast<float>(
        engine::Random::Range(tuning.distanceBetweenMin, tuning.distanceBetweenMax));
    float wiresRoll = engine::Random::Range(0.0f, 100.0f);
    // The tresholds are percentages: 20 passes about one roll in five. If any of the conditions
    // fails, the piece becomes a platform with the same drawn gap.
    if (wiresRoll < tuning.randomWiresTreshold && wiresAvailable && !c.bonusLevelActive &&
        !wiresPools.empty()) {
        LayWires();
        return;
    }
    LayPlatform();
}

void ObjectGenerator::LayWires() {
    GlobalGameController& c = *GlobalGameController::control;
    wiresSelector = engine::Random::Range(0, static_cast<int>(wiresPools.size()));
    float half = wiresWidths[wiresSelector] / 2;
    Vector3 p = transform().position();
    // The copy's origin is its middle, so the cursor goes there first and to the far end
    // afterwards. From x 100 with a gap of 4 and a width of 20, the wires stand at 114 and the
    // cursor ends at 124. The small z step gives successive pieces different depths.
    transform().SetPosition({p.x + distanceBetween + half, p.y, p.z - 0.001f});
    Place(wiresPools[wiresSelector].get(), transform(), true);
    wiresAvailable = false;
    lastWiresTimestamp = c.timeSinceStart;
    // Taken before the cursor moves on, since the signal carries both the middle and the far end.
    const Vector3 middle = transform().position();
    p = transform().position();
    transform().SetPosition({p.x + half, p.y, p.z - 0.001f});
    onWiresLaid.Emit(middle, transform().position());
}

void ObjectGenerator::LayPlatform() {
    GlobalGameController& c = *GlobalGameController::control;
    if (objectPoolsLength == 0) {
        // The cursor does not move in this case, so Update comes back here frame after frame; the
        // flag keeps the log to one entry.
        if (!laidNothingReported_) engine::Log::Error("ObjectGenerator: no platform pools");
        laidNothingReported_ = true;
        return;
    }
    // Never the same template twice in a row; with a single template that cannot hold, so it
    // repeats rather than drawing for ever.
    do {
        platformSelector = engine::Random::Range(0, objectPoolsLength);
    } while (objectPoolsLength > 1 && platformSelector == lastChosenPlatform);
    lastChosenPlatform = platformSelector;

    float w = platformWidths[platformSelector];
    Vector3 p = transform().position();
    // From x 100 with a gap of 4 and a width of 12, the platform's centre is at 110 and the cursor
    // ends at 116.
    transform().SetPosition({p.x + distanceBetween + w / 2, p.y, p.z - 0.001f});
    // In the bonus level the course keeps advancing but its platforms stay hidden.
    Place(theObjectPools[platformSelector].get(), transform(), !c.bonusLevelActive);
    // Rolled while the cursor is still at the centre, and for hidden bonus platforms too, as a
    // powerup may come there.
    RollOnPlatform(transform().position(), w);
    p = transform().position();
    transform().SetPosition({p.x + w / 2, p.y, p.z});
}

// Each kind of spawn has its own test, so one platform can carry several things. With a spawner
// missing nothing is placed, but flags and timestamps change as usual.
void ObjectGenerator::RollOnPlatform(Vector3 centre, float w) {
    GlobalGameController& c = *GlobalGameController::control;
    EnemySpawner* enemies = enemySpawner.get();
    MiscSpawner* misc = miscSpawner.get();
    const float t = c.timeSinceStart;
    const bool bonus = c.bonusLevelActive;
    const bool lava = c.lavaFloorActive;
    auto roll = [] { return engine::Random::Range(0.0f, 100.0f); };
    const float y = centre.y, z = centre.z;

    // A ground enemy.
    if (t > tuning.timeUntilEnemies && !bonus && t > c.bonusEndTimestamp + 1) {
        // The high stage is tested first because mediumEnemyTreshold stays up after it begins; the
        // other way round the high chances would never be used.
        float chance = lava ? (highEnemyTreshold     ? tuning.highLavaRandomEnemyTreshold
                               : mediumEnemyTreshold ? tuning.mediumLavaRandomEnemyTreshold
                                                     : tuning.lavaRandomEnemyTreshold)
                            : (highEnemyTreshold     ? tuning.highRandomEnemyTreshold
                               : mediumEnemyTreshold ? tuning.mediumRandomEnemyTreshold
                                                     : tuning.randomEnemyTreshold);
        if (roll() < chance) {
            spawnAnEnemy = true;
            const std::vector<float>& heights = lava ? enemyHeightsWhenFloorIsLava : enemyHeights;
            enemyHeightChooser = engine::Random::Range(0, static_cast<int>(heights.size()));
            chosenEnemyHeight = heights[enemyHeightChooser];
            float off = Offset(w);
            if (enemies) enemies->SpawnEnemy({centre.x - off, y + chosenEnemyHeight, z});
            spawnAnEnemy = false;
        }
    }

    // Low runners and flyers wait longer after a bonus level than ground enemies. If it ended at
    // 60, ground enemies may come after 61 and these after 63.
    const bool afterBonus3 = !bonus && t > c.bonusEndTimestamp + 3;
    // The low runner, with its warning and the dog's alert.
    if (roll() < tuning.lowrunEnemyTreshold && lowrunAvailable && t > tuning.timeUntilLowrun &&
        !c.freezeEnemiesActive && afterBonus3 && !lava) {
        float off = Offset(w);
        // The low runner's y is a world value and does not follow the platform.
        if (enemies) enemies->SpawnLowrun({centre.x - off, -4.5f, z});
        lowrunAvailable = false;
        lastLowrunTimestamp = t;
        if (engine::GameObject* sign = warningSign.get()) sign->SetActive(true);
        SetLoopFlag(&GlobalSoundController::dogAlertShouldPlay, true);
        Sound(&GlobalSoundController::DogAlertPlay);
    }

    // The three flyers: one alive at a time, spaced after any flyer's death.
    auto flyerMayCome = [&](bool available, float timeUntil) {
        // Read afresh at each call, so it sees a flyer sent a moment ago over this same platform.
        // The last gap counts from the death of any flyer: with a death at 50 and a gap of 8, none
        // comes until t is past 58.
        return available && t > timeUntil && !c.flyingEnemyActive && !c.flyingMidEnemyActive &&
               !c.flyingBigEnemyActive && !c.freezeEnemiesActive && afterBonus3 &&
               t > c.lastFlyingAnyDeathTimestamp + tuning.minTimeBetweenAnyFlying && !lava;
    };
    // One flyer uses up the availability of all three, and each kind has to earn its own back in
    // RunTimers.
    auto flyersTaken = [&] { flyingAvailable = flyingMidAvailable = flyingBigAvailable = false; };
    if (roll() < tuning.flyingEnemyTreshold &&
        flyerMayCome(flyingAvailable, tuning.timeUntilFlying)) {
        if (enemies) enemies->SpawnFlying({centre.x + 5, 16, z});
        flyersTaken();
        c.flyingEnemyActive = true;
    }
    if (roll() < tuning.flyingMidEnemyTreshold &&
        flyerMayCome(flyingMidAvailable, tuning.timeUntilFlyingMid)) {
        if (enemies) enemies->SpawnFlyingMid({centre.x + 5, 16, z});
        flyersTaken();
        c.flyingMidEnemyActive = true;
    }
    if (roll() < tuning.flyingBigEnemyTreshold &&
        flyerMayCome(flyingBigAvailable, tuning.timeUntilFlyingBig)) {
        if (enemies) enemies->SpawnFlyingBig({centre.x + 5, 20, z});
        flyersTaken();
        c.flyingBigEnemyActive = true;
    }

    // A powerup; the bonus level does not stop it.
    if (powerupAvailable && roll() < tuning.randomPowerupTreshold) {
        const std::vector<float>& heights = lava ? powerupHeightsWhenFloorIsLava : powerupHeights;
        // The bound comes from the same list that is indexed below: 0 to 2 normally, 0 or 1 under
        // lava.
        powerupHeightChooser = engine::Random::Range(0, static_cast<int>(heights.size()));
        chosenPowerupHeight = heights[powerupHeightChooser];
        float off = Offset(w);
        if (misc) misc->SpawnPowerup({centre.x - off, chosenPowerupHeight, z});
        powerupAvailable = false;
        lastPowerupSpawn = t;
    }

    // A dash pickup; from its start time on every platform rolls for one.
    if (dashAvailable && !lava && !bonus && roll() < randomDashTreshold) {
        dashHeightChooser = engine::Random::Range(0, static_cast<int>(dashHeights.size()));
        chosenDashHeight = dashHeights[dashHeightChooser];
        float off = Offset(w);
        if (misc) misc->SpawnDash({centre.x - off, chosenDashHeight, z});
    }

    // The passing car comes from behind the hero.
    if (kittAvailable && !bonus && t > tuning.minTimeUntilKitt && !lava &&
        roll() < tuning.randomKittTreshold) {
        engine::Transform* heroAt = hero.get();
        // The platform's centre serves when there is no hero. With the hero at x 50 the car starts
        // at 40.
        float heroX = heroAt ? heroAt->position().x : centre.x;
        if (misc) misc->SpawnKitt({heroX - 10, -3.96f, 0});
        kittAvailable = false;
        lastKittTimestamp = t;
    }

    // A friend's cage.
    if (friendAvailable && !bonus && t > tuning.minTimeUntilFriends && !lava &&
        roll() < tuning.randomFriendTreshold) {
        friendHeightChooser = engine::Random::Range(0, static_cast<int>(friendHeights.size()));
        chosenFriendHeight = friendHeights[friendHeightChooser];
        float off = Offset(w);
        if (misc) misc->SpawnFriendCage({centre.x - off, y + chosenFriendHeight, z});
        friendAvailable = false;
        lastFriendSpawnTimestamp = t;
    }

    // A foreground prop: no roll, only spacing.
    if (foregroundAvailable && !bonus && !lava) {
        if (misc) misc->SpawnForeground({centre.x, -5.5f, z});
        foregroundAvailable = false;
        lastForegroundTimestamp = t;
    }
}

// Only raises the spawn flags; laying and rolling take them down. A raised flag stays up until it
// is used, even if the condition that raised it no longer holds, which is why RollOnPlatform tests
// bonus, lava and the like again.
void ObjectGenerator::RunTimers() {
    GlobalGameController* c = GlobalGameController::control.get();
    if (!c) return;
    const float t = c->timeSinceStart;
    lastPowerupPickup = c->lastPowerupPickupTimestamp;

    if (!mediumEnemyTreshold && t > tuning.timeUntilMediumEnemyTreshold) mediumEnemyTreshold = true;
    // The high stage needs the medium one, but both can begin in the same call when t is already
    // past both times.
    if (mediumEnemyTreshold && !highEnemyTreshold && t > tuning.timeUntilHighEnemyTreshold)
        highEnemyTreshold = true;

    // Both gaps must be over. With a spawn at 20 and a gap of 10, and a pickup at 24 and a gap of
    // 8, the next powerup becomes available after 32, not 30.
    if (t > lastPowerupSpawn + tuning.minTimeBetweenPowerupSpawns &&
        t > lastPowerupPickup + tuning.minTimeAfterPowerupPickup)
        powerupAvailable = true;
    if (t > lastWiresTimestamp + tuning.minTimeBetweenWires) wiresAvailable = true;
    if (t > lastLowrunTimestamp + tuning.minTimeBetweenLowruns) lowrunAvailable = true;

    bool anyFlyer = c->flyingEnemyActive || c->flyingMidEnemyActive || c->flyingBigEnemyActive;
    // A kind's own gap counts from the last death of that kind and comes on top of the shared gap
    // in flyerMayCome.
    if (!anyFlyer && t > c->lastFlyingDeathTimestamp + tuning.minTimeBetweenFlying)
        flyingAvailable = true;
    if (!anyFlyer && t > c->lastFlyingMidDeathTimestamp + tuning.minTimeBetweenFlyingMid)
        flyingMidAvailable = true;
    if (!anyFlyer && t > c->lastFlyingBigDeathTimestamp + tuning.minTimeBetweenFlyingBig)
        flyingBigAvailable = true;

    // Two gaps apply: one from the end of the last friend, the other from the last cage laid,
    // which also spaces out cages that were not opened.
    if (!c->friendActive && t > tuning.minTimeUntilFriends &&
        t > c->lastFriendEndTimestamp + tuning.minTimeBetweenFriends &&
        t > lastFriendSpawnTimestamp + tuning.minTimeBetweenFriendSpawns)
        friendAvailable = true;
    if (t > lastKittTimestamp + tuning.minTimeBetweenKitts) kittAvailable = true;
    if (t > lastForegroundTimestamp + tuning.minTimeBetweenForegrounds) foregroundAvailable = true;
    if (t > tuning.timeUntilDash) dashAvailable = true;

    // Fewer coins in the opening, until the first enemies may come.
    if (!c->gameStarted) {
        c->coinGenerationTreshold = coinGenerationTresholdStore;
    } else if (!c->enemiesAppeared) {
        if (t > tuning.timeUntilEnemies) {
            c->coinGenerationTreshold = coinGenerationTresholdStore;
            // Ends the opening for good while the game runs, so later frames leave the record's
            // treshold alone.
            c->enemiesAppeared = true;
        } else {
            // A stored value of 90 gives 60 until t passes timeUntilEnemies. Dividing the stored
            // copy, not the current value, keeps it from shrinking further each frame.
            c->coinGenerationTreshold = coinGenerationTresholdStore / 1.5f;
        }
    }
}

}  // namespace velkor
