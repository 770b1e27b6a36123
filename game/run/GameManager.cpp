/*
 * Drives a run through its states: waiting, running, special event, paused and dead. Start
 * prepares the scene and leaves beforeStart set; StartGame opens the run after a short wait, and
 * Update then watches for the cancel input and for a bonus level or lava floor that is due. Those
 * events schedule their own end. PlayerDead banks the run, and StartDeadMenu later settles the
 * missions and stops time. State shared with other classes lives in the record from Record(),
 * which can be null, while signals tell the screens, the dog and the powerups what happened.
 */
#include "game/run/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Haptics.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GlobalSoundController.h"
#include "game/audio/SoundController.h"
#include "game/progression/Quest.h"
#include "game/progression/QuestManager.h"
#include "game/run/CameraController.h"
#include "game/run/PlayerController.h"
#include "game/run/ScoreManager.h"
#include "game/services/GPGHandler.h"
#include "game/state/GlobalGameController.h"
#include "game/state/GlobalSceneController.h"
#include "game/world/EnvironmentManager.h"
#include "game/world/ExplosionGenerator.h"
#include "game/world/LavaFloorGenerator.h"
#include "game/world/MiscGenerator.h"
#include "game/world/ObjectGenerator.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

namespace {

using G = GlobalGameController;
using S = GlobalSoundController;
// These shortcuts look the object up in the record on every call and can give null, so their
// callers test the result before use.
PlayerController* Hero() {
    return RecordRef(&G::thePlayer);
}
CameraController* RunCamera() {
    return RecordRef(&G::theCameraController);
}
ScoreManager* Score() {
    return RecordRef(&G::theScoreManager);
}
ExplosionGenerator* Explosions() {
    return RecordRef(&G::theExplosionGenerator);
}
LavaFloorGenerator* LavaFloor() {
    return RecordRef(&G::theLavaFloorGenerator);
}
EnvironmentManager* Environment() {
    return RecordRef(&G::theEnvironmentManager);
}

}  // namespace

// Puts the scene into its waiting state. The record is reset before its values are read or drawn
// below, and the signals go out near the end, when that state is complete.
void GameManager::Start() {
    // Arrived: scene routing clears its destination flags and stops the loading music.
    if (GlobalSceneController* routing = GlobalSceneController::scenes.get())
        routing->LevelLoaded();
    // The dead menu and a pause both leave the time scale at 0, so a new run has to set it back.
    engine::Time::SetTimeScale(1);

    GlobalGameController* c = Record();
    if (!c) {
        engine::Log::Error("The run scene started without the game-state record");
        return;
    }
    c->StartGame();
    beforeStart = true;
    c->ResetGame();
    // WiresLaid supplies the positions that RunSpecialEvents compares with the hero to time the
    // lava floor.
    if (ObjectGenerator* generator = c->theObjectGenerator.get())
        generator->onWiresLaid.Connect(this, &GameManager::WiresLaid);
    if (MiscGenerator* misc = c->theMiscGenerator.get())
        misc->onMakeInvincibleForASecond.Connect(this, &GameManager::MakeInvincibleForASecond);

    if (GlobalSoundController* sound = GlobalSoundController::sound.get()) sound->ResetGame();
    c->menuEnabled = false;
    deadMenuOn = false;
    deathHandled_ = false;
    if (ScoreManager* score = Score()) score->ResetScore();

    // Remembered after the reset and before any bonus level, because StartBonusLevel overwrites
    // both and FinishBonusLevel puts these back.
    coinDefaultTreshold_ = c->coinGenerationTreshold;
    bouncyDefaultTreshold_ = c->bouncyGenerationTreshold;

    SetHeroSpriteVisible(true);
    onDogVisible.Emit(true);

    // Both bonus conditions are drawn anew for each run. RunSpecialEvents wants the kills and the
    // distance reached, not just one of them.
    c->enemiesKillsToBonus = engine::Random::Range(8, 29);
    distanceToBonus_ = static_cast<float>(engine::RoundToInt32(
        engine::Random::Range(tuning.minDistanceToBonus, tuning.maxDistanceToBonus)));

    onGUIBeforeStart.Emit();
    if (CameraController* cam = RunCamera()) cam->MenuInactive();
    Sound(&S::AudioFullVolume);
    Sound(&S::StartGame);
}

void GameManager::WiresLaid(engine::Vector3 middle, engine::Vector3 end) {
    lastWiresMiddlePos = middle;
    lastWiresEndPos = end;
}

// Only the renderer is switched, so the hero's object stays active and its other components are
// not disabled with the picture.
void GameManager::SetHeroSpriteVisible(bool on) {
    if (PlayerController* hero = Hero())
        if (auto* sprite = hero->GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(on);
}

// StartGameCo clears beforeStart ahead of its wait, so a second press during that half second does
// nothing.
void GameManager::StartGame() {
    if (!beforeStart) return;
    StartCoroutine(&GameManager::StartGameCo);
}

engine::Routine GameManager::StartGameCo() {
    beforeStart = false;
    deadMenuOn = false;
    Sound(&S::AudioFullVolume);
    onGUIStart.Emit();
    engine::Time::SetTimeScale(1);

    co_await engine::WaitSeconds{0.5f};

    // Looked up after the wait, as a pointer taken before it could be out of date by now.
    GlobalGameController* c = Record();
    if (!c) co_return;
    // Mode 0 has its own speed; every other mode takes the hc one.
    if (PlayerController* hero = Hero())
        hero->moveSpeed =
            c->gameMode == 0 ? hero->tuning.moveSpeedSet : hero->tuning.hcMoveSpeedSet;
    if (ScoreManager* score = Score()) score->StartScore();
    // From here on MakeInvincibleForASecond has an effect; before this it returns at once.
    c->gameStarted = true;
    RunSound(&SoundController::StartGameVoice);
    switch (c->gameMode) {
        case 0:
            ++c->timesPlayed;
            break;
        case 1:
            ++c->hcTimesPlayed;
            break;
        case 2:
            ++c->rmTimesPlayed;
            break;
        default:
            break;
    }
    if (c->startWithAFriendActive)
        if (MiscGenerator* misc = c->theMiscGenerator.get()) misc->StartWithAFriend();
    // Moves the run clock forward, so these modes begin as if hcSkipTime had already passed. The
    // wait for a special event is measured on the same clock and gets shorter too.
    if (c->gameMode == 1 || c->gameMode == 2) c->timeSinceStart += tuning.hcSkipTime;
}

void GameManager::Update() {
    // The axis stays non-zero for as long as the button is held. The flag lets only the first of
    // those frames emit, and the release arms it again.
    if (engine::Input::GetAxisRaw("Cancel") != 0) {
        if (!cancelAxisInUse_) {
            cancelAxisInUse_ = true;
            onCancel.Emit();
        }
    } else {
        cancelAxisInUse_ = false;
    }

    if (beforeStart && engine::Input::GetKeyDown(engine::KeyCode::Return)) StartGame();

    RunSpecialEvents();
}

// Starts at most one special event at a time. The bonus level is tested first, and starting it
// sets bonusLevelActive, which rules out a lava roll in the same call.
void GameManager::RunSpecialEvents() {
    GlobalGameController* c = Record();
    if (!c) return;
    // Both the start and the end of an event move the timestamp. If one ends at 100 and the
    // minimum gap is 30, the next becomes available just after 130. It then stays available until
    // an event uses it up.
    if (c->timeSinceStart > lastSpecialEventTimestamp + tuning.minTimeBetweenSpecialEvents)
        specialEventAvailable_ = true;

    // Finishing the level does not clear bonusLevelStarted_, so a run has one bonus level at most.
    if (specialEventAvailable_ && c->thisRunEnemiesKilled >= c->enemiesKillsToBonus &&
        !bonusLevelStarted_ && !c->playerDead && c->distance >= distanceToBonus_ &&
        !c->lavaFloorActive && !c->flyingBigEnemyActive) {
        StartBonusLevel();
        bonusLevelStarted_ = true;
        specialEventAvailable_ = false;
        ++c->timesReachedBonusLevel;
    }

    PlayerController* hero = Hero();
    if (!hero) return;
    float x = hero->transform().position().x;
    // The lava floor can begin only on the stretch from the middle of the last wires to a little
    // before their end, and only if that stretch has not been rolled for yet.
    if (specialEventAvailable_ && x >= lastWiresMiddlePos.x &&
        x < lastWiresEndPos.x - lastWiresEndPosCorrection_.x && !c->bonusLevelActive &&
        !lavaFloorDiceRolled_ && !c->flyingBigEnemyActive && !c->flyingMidEnemyActive) {
        // The threshold is a chance in percent: with 25, a random value of 0.2 gives 20 and starts
        // the floor, while 0.3 gives 30 and does not.
        float roll = engine::Random::value() * 100.0f;
        if (roll < tuning.randomLavaFloorTreshold) {
            StartLavaFloor();
            specialEventAvailable_ = false;
        }
        // Set whether the roll won or lost. Otherwise each frame on the stretch would roll again
        // and the floor would come almost every time.
        lavaFloorDiceRolled_ = true;
        return;
    }
    // Past the end of the wires the next stretch may roll again.
    if (x >= lastWiresEndPos.x) lavaFloorDiceRolled_ = false;
}

// Swaps the backgrounds, the hero's picture and collider and the generation thresholds for those
// of the bonus level. FinishBonusLevel undoes these swaps, so a new one added here needs its
// counterpart there.
void GameManager::StartBonusLevel() {
    GlobalGameController* c = Record();
    PlayerController* hero = Hero();
    if (hero) hero->StartShield();
    if (CameraController* cam = RunCamera()) cam->StartEndBonus();
    Sound(&S::RewindSound);
    engine::SetActive(mainBackground, false);
    engine::SetActive(bonusBackground, true);
    SetHeroSpriteVisible(false);
    if (c) {
        c->coinGenerationTreshold = coinBonusTreshold_;
        c->bouncyGenerationTreshold = bouncyBonusTreshold_;
    }
    engine::SetActive(bonusLevelPlayer, true);
    // The new collider goes on before the old one goes off, so the hero is not left without one.
    // FinishBonusLevel keeps the same order the other way round.
    if (playerBonusCollider) playerBonusCollider->SetEnabled(true);
    if (playerDefaultCollider) playerDefaultCollider->SetEnabled(false);
    onDogVisible.Emit(false);
    RunSound(&SoundController::StartBonusMusic);
    Sound(&S::BonusLevelVolume);
    if (hero) hero->StartBonus();
    if (c) c->bonusLevelActive = true;
    onGUIPowerupsOff.Emit();
    onPowerupsOff.Emit();
    if (c) lastSpecialEventTimestamp = c->timeSinceStart;
    if (EnvironmentManager* env = Environment()) env->StopRain();
    if (ExplosionGenerator* explosions = Explosions()) explosions->SpawnBonusExplosions();
    Invoke(&GameManager::StartBonusGUI, 0.4f);
    // The end is scheduled here and does not depend on what the player does in the level.
    Invoke(&GameManager::FinishBonusLevel, kBonusLevelLength);
}

void GameManager::StartBonusGUI() {
    onGUIBonusStart.Emit();
    RunSound(&SoundController::ViruvTime);
}

void GameManager::FinishBonusLevel() {
    GlobalGameController* c = Record();
    PlayerController* hero = Hero();
    if (CameraController* cam = RunCamera()) cam->StartEndBonus();
    Sound(&S::RewindSound);
    engine::SetActive(mainBackground, true);
    engine::SetActive(bonusBackground, false);
    SetHeroSpriteVisible(true);
    engine::SetActive(bonusLevelPlayer, false);
    if (c) {
        c->coinGenerationTreshold = coinDefaultTreshold_;
        c->bouncyGenerationTreshold = bouncyDefaultTreshold_;
    }
    if (playerDefaultCollider) playerDefaultCollider->SetEnabled(true);
    if (playerBonusCollider) playerBonusCollider->SetEnabled(false);
    // Off the bonus lanes: the hero falls back onto the course.
    if (hero) hero->StopBonus();
    onDogVisible.Emit(true);
    onDogCheckScale.Emit();
    // The shield from StartBonusLevel is dropped only after the colliders are swapped and
    // StopBonus has run, so it covers the hero during the return.
    if (hero) hero->StopShield();
    RunSound(&SoundController::EndBonusMusic);
    onGUIBonusEnd.Emit();
    if (c) {
        // The gap to the next special event counts from the end of the level, not from its start.
        lastSpecialEventTimestamp = c->timeSinceStart;
        c->bonusLevelActive = false;
        c->bonusEndTimestamp = c->timeSinceStart;
    }
    if (EnvironmentManager* env = Environment()) env->ChangeEnvironmentToRandom();
    Sound(&S::AudioFullVolume);
    // Generation resumes just ahead of the hero.
    if (ObjectGenerator* generator = c ? c->theObjectGenerator.get() : nullptr)
        if (hero) generator->MoveTo(hero->transform().position().x + 20);
}

// Gives the hero a short grace period, switches the course to lava and schedules the end. Both
// ends of the event move the timestamp that spaces special events.
void GameManager::StartLavaFloor() {
    GlobalGameController* c = Record();
    bool dead = c && c->playerDead;
    MakeInvincibleForASecond();
    // For a dead hero the switch look is left out, because it ends in the default look and would
    // replace the one set by PlayerDead.
    if (!dead)
        if (CameraController* cam = RunCamera()) cam->StartEndBonus();
    Sound(&S::RewindSound);
    if (PlayerController* hero = Hero()) hero->StartLavaFloor();
    if (c) {
        c->lavaFloorActive = true;
        lastSpecialEventTimestamp = c->timeSinceStart;
    }
    if (LavaFloorGenerator* lava = LavaFloor()) lava->StartLavaFloor();
    Sound(&S::LavaLoopPlay);
    SetLoopFlag(&GlobalSoundController::lavaLoopShouldPlay, true);
    if (EnvironmentManager* env = Environment()) env->SetEnvironmentToLava();
    if (c && !dead) ++c->thisRunLavaFloorsStarted;
    Invoke(&GameManager::StartLavaFloorGUI, 0.4f);
    Invoke(&GameManager::FinishLavaFloor, kLavaFloorLength);
}

void GameManager::StartLavaFloorGUI() {
    onGUILavaFloorStart.Emit();
    RunSound(&SoundController::FloorIsLava);
}

void GameManager::FinishLavaFloor() {
    GlobalGameController* c = Record();
    // The hero may have died since this call was scheduled. The lava is still cleared away, but
    // the camera's look stays and no survival is counted.
    bool dead = c && c->playerDead;
    MakeInvincibleForASecond();
    if (LavaFloorGenerator* lava = LavaFloor()) lava->EndLavaFloor();
    if (!dead)
        if (CameraController* cam = RunCamera()) cam->StartEndBonus();
    Sound(&S::RewindSound);
    if (c) {
        lastSpecialEventTimestamp = c->timeSinceStart;
        c->lavaFloorActive = false;
    }
    Sound(&S::LavaLoopStop);
    SetLoopFlag(&GlobalSoundController::lavaLoopShouldPlay, false);
    if (EnvironmentManager* env = Environment()) env->ChangeEnvironmentToRandom();
    if (c && !dead) ++c->thisRunLavaFloorsSurvived;
}

// Also runs when MiscGenerator signals for it. The shield and the blinking start together, and
// EndInvincibility is due after the same length of time.
void GameManager::MakeInvincibleForASecond() {
    GlobalGameController* c = Record();
    if (!c || !c->gameStarted) return;
    if (PlayerController* hero = Hero()) {
        hero->StartShield();
        hero->BlinkForInvincibility(kGraceLength);
    }
    Invoke(&GameManager::EndInvincibility, kGraceLength);
}

void GameManager::EndInvincibility() {
    GlobalGameController* c = Record();
    // A powerup's own shield outlasts the grace period.
    if (c && (c->dogShieldActive || c->freezeEnemiesActive)) return;
    if (PlayerController* hero = Hero()) hero->StopShield();
}

// The time scale stops game time, while the flag is what other classes read: the camera holds its
// shake and the frame-rate text shows the pause.
void GameManager::PauseGame() {
    if (GlobalGameController* c = Record()) c->gamePaused = true;
    onGUIPause.Emit();
    engine::Time::SetTimeScale(0);
    Sound(&S::PauseGame);
    if (PlayerController* hero = Hero()) hero->StopBlinking();
}

void GameManager::BeforeResumeGame() {
    // The screens count 3-2-1 and call ResumeGame at the end.
    onGUIBeforeResume.Emit();
}

void GameManager::ResumeGame() {
    if (GlobalGameController* c = Record()) c->gamePaused = false;
    onGUIResume.Emit();
    engine::Time::SetTimeScale(1);
    Sound(&S::ResumeGame);
}

void GameManager::PlayerDead() {
    // Lava and a deadly contact can both land in one frame: the run ends, banks and saves once.
    if (deathHandled_) return;
    deathHandled_ = true;
    // The score stops first, so the figures banked below are final.
    if (ScoreManager* score = Score()) score->scoreIncreasing = false;
    if (GlobalGameController* c = Record()) c->playerDead = true;

    // Has to run before the leaderboards are updated, because it sets the distanceRan that they
    // send.
    SetStatsAndGUI();
    UpdateAchievementsAndLeaderboards();

    Sound(&S::PlayerDead);
    onDogPlayerDead.Emit();
    if (CameraController* cam = RunCamera()) cam->PlayerDead();
    onGUIBeforeDead.Emit();
    PlayHaptic(engine::HapticCue::Failure);

    if (PlayerController* hero = Hero()) {
        // The hole opens ahead of and above the hero: from (10, 1) it lies at (18.5, 3). The death
        // animation gets the same point, so the two match.
        engine::Vector3 blackHole = hero->transform().position() + engine::Vector3{8.5f, 2, 0};
        if (ExplosionGenerator* explosions = Explosions()) explosions->SpawnBlackHole(blackHole);
        hero->StartDeadAnimation(blackHole);
        hero->StopBlinking();
    }

    engine::Time::SetTimeScale(kDeathTimeScale);
    Invoke(&GameManager::StartDeadMenu, kDeathSequenceLength);
}

// Banks the finished run: the best score and last distance for every mode, and money, totals and
// records for modes 0 and 1 only. The order matters at the end, where the save follows all the
// changes.
void GameManager::SetStatsAndGUI() {
    GlobalGameController* c = Record();
    if (!c) return;
    ScoreManager* score = Score();
    float scoreCount = score ? score->scoreCount : 0;
    int moneyCount = score ? score->moneyCount : 0;

    // Points at the best score of the mode being played, so one comparison serves all of them.
    // Modes other than 1 and 2 share highScore.
    float* best = c->gameMode == 1 ? &c->hcHighScore
                  : c->gameMode == 2 ? &c->rmHighScore
                                     : &c->highScore;
    if (scoreCount > *best) *best = scoreCount;

    onGUIPowerupsOff.Emit();

    c->ResetDistanceWithoutKillingEnemies();
    c->ResetDistanceWithoutPixels();
    c->ResetScoreAndDistanceWithoutPowerups();

    // Kept as a copy for the leaderboards and for the mission reports in StartDeadMenu.
    distanceRan = c->distance;

    // Rage keeps only its best, its last distance and its boards.
    if (c->gameMode == 0 || c->gameMode == 1) {
        c->currentMoney = SaturatingAdd(c->currentMoney, moneyCount);
        int64_t gained = engine::RoundToInt64(scoreCount);
        // The limit is tested by subtraction because the sum itself could overflow. If the limit
        // were 100, 95 plus 10 would be caught by 95 > 90 and give 100. A gain of 0 or less skips
        // the test, as subtracting a negative number would overflow in turn.
        c->lifetimeScore = gained > 0 && c->lifetimeScore > INT64_MAX - gained
                               ? INT64_MAX
                               : c->lifetimeScore + gained;
        c->totalDistanceRan += distanceRan;
        c->totalPixelsCollected += static_cast<float>(moneyCount);

        using G = GlobalGameController;
        // Each row pairs a lifetime total with the run counter that is added to it. A new int
        // counter of this kind needs a row here, or its total will not grow.
        static constexpr std::pair<int G::*, int G::*> kTotals[] = {
            {&G::totalPowerupsCollected, &G::thisRunPowerupsCollected},
            {&G::totalTimesJumped, &G::thisRunTimesJumped},
            {&G::totalTimesDashed, &G::thisRunTimesDashed},
            {&G::timesMetKitt, &G::thisRunTimesMetKitt},
            {&G::totalShots, &G::thisRunShots},
            {&G::totalEnemyHits, &G::thisRunEnemyHits},
            {&G::totalEnemiesKilled, &G::thisRunEnemiesKilled},
            {&G::totalCindysKilled, &G::thisRunCindysKilled},
            {&G::totalHammersKilled, &G::thisRunHammersKilled},
            {&G::totalHacksKilled, &G::thisRunHacksKilled},
            {&G::totalMikesKilled, &G::thisRunMikesKilled},
            {&G::totalDronesKilled, &G::thisRunDronesKilled},
            {&G::totalMidDronesKilled, &G::thisRunMidDronesKilled},
            {&G::totalSuperDronesKilled, &G::thisRunSuperDronesKilled},
            {&G::totalFreezeEnemiesCollected, &G::thisRunFreezeEnemiesCollected},
            {&G::totalDogShieldsCollected, &G::thisRunDogShieldsCollected},
            {&G::totalMoneyMagnetsCollected, &G::thisRunMoneyMagnetsCollected},
            {&G::totalTripleBulletsCollected, &G::thisRunTripleBulletsCollected},
            {&G::totalLavaFloorsStarted, &G::thisRunLavaFloorsStarted},
            {&G::totalLavaFloorsSurvived, &G::thisRunLavaFloorsSurvived},
            {&G::totalFriendsSaved, &G::thisRunFriendsSaved},
            {&G::totalFriendShockwaveSaved, &G::thisRunFriendShockwaveSaved},
            {&G::totalFriendShooterSaved, &G::thisRunFriendShooterSaved},
            {&G::totalFriendRunnerSaved, &G::thisRunFriendRunnerSaved},
            {&G::totalFriendsPowersUsed, &G::thisRunFriendsPowersUsed},
            {&G::totalFriendShockwavePowerUsed, &G::thisRunFriendShockwavePowerUsed},
            {&G::totalFriendShooterPowerUsed, &G::thisRunFriendShooterPowerUsed},
            {&G::totalFriendRunnerPowerUsed, &G::thisRunFriendRunnerPowerUsed},
            {&G::totalEnemiesKilledWithFriendsPowers, &G::thisRunEnemiesKilledWithFriendsPowers},
            {&G::totalEnemiesKilledWithKitt, &G::thisRunEnemiesKilledWithKitt},
            {&G::totalEnemiesKilledWithDash, &G::thisRunEnemiesKilledWithDash},
        };
        for (auto [total, run] : kTotals) c->*total = SaturatingAdd(c->*total, c->*run);

        c->maxDistanceWithoutKillingEnemies =
            std::max(c->maxDistanceWithoutKillingEnemies, c->thisRunDistanceWithoutKillingEnemies);
        c->maxDistanceWithoutPixels =
            std::max(c->maxDistanceWithoutPixels, c->thisRunDistanceWithoutPixels);
        c->maxDistanceWithoutPowerups =
            std::max(c->maxDistanceWithoutPowerups, c->thisRunDistanceWithoutPowerups);
        // A reference, so the next line writes into the record. Only modes 0 and 1 get here, which
        // is why the second choice means mode 1.
        float& longest = c->gameMode == 0 ? c->maxRunDistance : c->hcMaxRunDistance;
        longest = std::max(longest, c->distance);

        // Hits can outnumber shots (one floppy through two enemies), so this may pass 100.
        shootingAccuracy_ = c->thisRunShots > 0 ? 100.0f * static_cast<float>(c->thisRunEnemyHits) /
                                                      static_cast<float>(c->thisRunShots)
                                                : 0.0f;

        // A boost lasts one run.
        c->floppyRestoreActive = false;
        c->tripleJumpActive = false;
        c->fourFloppiesActive = false;
        c->startWithAFriendActive = false;
        c->spawnMoreDashActive = false;
    }

    // Outside the branch above, so every mode stores its last distance, even when it is shorter
    // than the one before.
    float& last = c->gameMode == 1   ? c->hcLastRunDistance
                  : c->gameMode == 2 ? c->rmLastRunDistance
                                     : c->lastRunDistance;
    last = c->distance;

    // Comes last so that the totals, the bests and the cleared boosts are all in place when the
    // record is saved.
    c->SaveGame(false);
}

// Sends the run's score, distance and kills. Without the games service it does nothing, and
// without a score manager the score goes out as 0.
void GameManager::UpdateAchievementsAndLeaderboards() {
    GlobalGameController* c = Record();
    GPGHandler* games = c ? c->gPGHandler.get() : nullptr;
    if (!games) return;
    ScoreManager* score = Score();
    games->UpdateAchievements();
    games->UpdateLeaderboards(c->gameMode, score ? score->scoreCount : 0, distanceRan,
                              c->thisRunEnemiesKilled);
}

// Closes the run after the death sequence: missions first, then the hero and the screens, and
// finally the objects left on the course.
void GameManager::StartDeadMenu() {
    GlobalGameController* c = Record();
    if (c) onGUIDeadMenuPixels.Emit(c->currentMoney);

    if (c && (c->gameMode == 0 || c->gameMode == 1)) {
        ScoreManager* score = Score();
        RunTotals run{score ? score->scoreCount : 0, score ? score->moneyCount : 0, distanceRan,
                      shootingAccuracy_, bonusLevelStarted_};
        // Built from the banked figures, so SetStatsAndGUI must have run first; it sets
        // distanceRan and shootingAccuracy_.
        missionReports_ = MissionReportsFor(*c, run);
        if (QuestManager* quests = QuestManager::instance.get()) {
            // The reports go in before the inactive quests are checked, so that check already sees
            // this run's progress.
            for (const MissionReport& r : missionReports_)
                quests->CheckActionForTask(Task::COLLECT, r.code, r.value);
            for (int pass = 0; pass < 3; ++pass) quests->CheckUnactiveQuests();
        }
        // PlayerDead has saved once already; this second save follows the quest updates.
        c->SaveGame(true);
    }

    if (PlayerController* hero = Hero()) {
        hero->moveSpeed = 0;
        hero->gameObject().SetActive(false);
    }
    // With this cleared, a late request for invincibility has no effect.
    if (c) c->gameStarted = false;
    onGUIDead.Emit();
    // Keeps OnApplicationPause from putting the pause screen over the dead menu.
    deadMenuOn = true;
    engine::Runtime::Current().Service<engine::Cursor>().SetVisible(true);
    Sound(&S::DeadMenuStart);
    onDogPlayerDead.Emit();
    onPowerupsPlayerDead.Emit();
    // Game time stands still from here, so the camera's change to the menu look waits in real
    // seconds.
    engine::Time::SetTimeScale(0);
    DespawnEverything();
    if (CameraController* cam = RunCamera()) {
        cam->DeadMenuStart();
        cam->HalfFrameRate();
    }
    Sound(&S::EndGame);
}

// Empties the manager's own pools and those held by the record. A missing pool is skipped by the
// lambda, so a scene need not fill every reference.
void GameManager::DespawnEverything() {
    auto despawn = [](ObjectPooler* pool) {
        if (pool) pool->DespawnEverything();
    };
    for (const auto& pool : allPools) despawn(pool.get());
    if (GlobalGameController* c = Record()) {
        despawn(c->coinPool.get());
        despawn(c->doubleCoinPool.get());
        despawn(c->tripleCoinPool.get());
        despawn(c->bouncyPool.get());
        despawn(c->enemyLaserPool.get());
        despawn(c->flyingLaserPool.get());
        despawn(c->flyingMidLaserPool.get());
    }
    for (const auto& pool : flyingPixelsVfxPools) despawn(pool.get());
    despawn(scoreNotifPool.get());
    // These objects are only switched off and do not go through a pool.
    for (const auto& object : objectsToDespawn) engine::SetActive(object, false);
}

void GameManager::OnApplicationPause(bool paused) {
    // Losing the application's focus pauses a running game only. Coming back does not resume it;
    // that is left to BeforeResumeGame and ResumeGame.
    if (paused && !deadMenuOn && !beforeStart) PauseGame();
}

}  // namespace velkor
