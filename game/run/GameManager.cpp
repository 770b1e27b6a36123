#include "game/run/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/run/CameraController.h"
#include "game/run/PlayerController.h"
#include "game/run/RunBindings.h"
#include "game/run/RunLinks.h"
#include "game/state/GlobalGameController.h"
#include "game/state/GlobalSceneController.h"

namespace velkor {

namespace {

PlayerController* Hero() {
    GlobalGameController* c = Record();
    return c ? c->thePlayer.get() : nullptr;
}
CameraController* RunCamera() {
    GlobalGameController* c = Record();
    return c ? c->theCameraController.get() : nullptr;
}
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
void SetDogVisible(bool on) {
    if (RunLinks::Instance().setDogSpriteVisible) RunLinks::Instance().setDogSpriteVisible(on);
}

}  // namespace

void GameManager::Awake() {
    // The record finds the run's hero, controller and camera through these.
    RegisterRunBindings();
    Fire(RunLinks::Instance().awakeGame);
}

void GameManager::Start() {
    RunLinks& links = RunLinks::Instance();
    // Arrived: scene routing clears its destination flags and stops the loading music.
    if (GlobalSceneController* routing = GlobalSceneController::scenes.get())
        routing->LevelLoaded();
    engine::Time::SetTimeScale(1);

    GlobalGameController* c = Record();
    if (!c) {
        engine::Log::Error("The run scene started without the game-state record");
        return;
    }
    c->StartGame();
    beforeStart = true;
    c->ResetGame();

    links.loops.Clear();
    c->menuEnabled = false;
    deadMenuOn = false;
    Fire(links.resetScore);

    coinDefaultTreshold_ = c->coinGenerationTreshold;
    bouncyDefaultTreshold_ = c->bouncyGenerationTreshold;

    SetHeroSpriteVisible(true);
    SetDogVisible(true);

    c->enemiesKillsToBonus = engine::Random::Range(8, 29);
    distanceToBonus_ = static_cast<float>(
        engine::RoundToInt32(engine::Random::Range(minDistanceToBonus, maxDistanceToBonus)));

    Fire(links.guiBeforeStart);
    if (CameraController* cam = RunCamera()) cam->MenuInactive();
    Fire(links.audioFullVolume);
    Fire(links.startGameMusic);
}

void GameManager::SetHeroSpriteVisible(bool on) {
    if (PlayerController* hero = Hero())
        if (auto* sprite = hero->GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(on);
}

void GameManager::StartGame() {
    if (!beforeStart) return;
    StartCoroutine(&GameManager::StartGameCo);
}

engine::Routine GameManager::StartGameCo() {
    RunLinks& links = RunLinks::Instance();
    beforeStart = false;
    deadMenuOn = false;
    Fire(links.audioFullVolume);
    Fire(links.guiStart);
    engine::Time::SetTimeScale(1);

    co_await engine::WaitSeconds{0.5f};

    GlobalGameController* c = Record();
    if (!c) co_return;
    if (PlayerController* hero = Hero())
        hero->moveSpeed = c->gameMode == 0 ? hero->moveSpeedSet : hero->hcMoveSpeedSet;
    Fire(links.startScore);
    c->gameStarted = true;
    Fire(links.startGameVoice);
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
    if (c->startWithAFriendActive) Fire(links.startWithAFriend);
    if (c->gameMode == 1 || c->gameMode == 2) c->timeSinceStart += hcSkipTime;
}

void GameManager::Update() {
    RunLinks& links = RunLinks::Instance();
    if (engine::Input::GetAxisRaw("Cancel") != 0) {
        if (!cancelAxisInUse_) {
            cancelAxisInUse_ = true;
            if (links.guiCancel) {
                links.guiCancel();
            } else if (GlobalGameController* c = Record()) {
                // Without the run screens, back toggles the pause itself.
                if (c->gamePaused)
                    BeforeResumeGame();
                else if (c->gameStarted && !deadMenuOn)
                    PauseGame();
            }
        }
    } else {
        cancelAxisInUse_ = false;
    }

    if (beforeStart && engine::Input::GetKeyDown(engine::KeyCode::Return)) StartGame();

    RunSpecialEvents();
}

void GameManager::RunSpecialEvents() {
    GlobalGameController* c = Record();
    if (!c) return;
    if (c->timeSinceStart > lastSpecialEventTimestamp + minTimeBetweenSpecialEvents)
        specialEventAvailable_ = true;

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
    if (specialEventAvailable_ && x >= lastWiresMiddlePos.x &&
        x < lastWiresEndPos.x - lastWiresEndPosCorrection_.x && !c->bonusLevelActive &&
        !lavaFloorDiceRolled_ && !c->flyingBigEnemyActive && !c->flyingMidEnemyActive) {
        float roll = engine::Random::value() * 100.0f;
        if (roll < randomLavaFloorTreshold) {
            StartLavaFloor();
            specialEventAvailable_ = false;
        }
        lavaFloorDiceRolled_ = true;
        return;
    }
    if (x >= lastWiresEndPos.x) lavaFloorDiceRolled_ = false;
}

void GameManager::StartBonusLevel() {
    RunLinks& links = RunLinks::Instance();
    GlobalGameController* c = Record();
    PlayerController* hero = Hero();
    if (hero) hero->StartShield();
    if (CameraController* cam = RunCamera()) cam->StartEndBonus();
    Fire(links.rewindSound);
    Show(mainBackground, false);
    Show(bonusBackground, true);
    SetHeroSpriteVisible(false);
    if (c) {
        c->coinGenerationTreshold = coinBonusTreshold_;
        c->bouncyGenerationTreshold = bouncyBonusTreshold_;
    }
    Show(bonusLevelPlayer, true);
    if (playerBonusCollider) playerBonusCollider->SetEnabled(true);
    if (playerDefaultCollider) playerDefaultCollider->SetEnabled(false);
    SetDogVisible(false);
    Fire(links.startBonusMusic);
    Fire(links.bonusLevelVolume);
    if (hero) hero->StartBonus();
    if (c) c->bonusLevelActive = true;
    Fire(links.guiPowerupsOff);
    Fire(links.powerupsOff);
    if (c) lastSpecialEventTimestamp = c->timeSinceStart;
    Fire(links.stopRain);
    Fire(links.spawnBonusExplosions);
    Invoke(&GameManager::StartBonusGUI, 0.4f);
    Invoke(&GameManager::FinishBonusLevel, kBonusLevelLength);
}

void GameManager::StartBonusGUI() {
    Fire(RunLinks::Instance().guiBonusStart);
    Fire(RunLinks::Instance().viruvTime);
}

void GameManager::FinishBonusLevel() {
    RunLinks& links = RunLinks::Instance();
    GlobalGameController* c = Record();
    PlayerController* hero = Hero();
    if (CameraController* cam = RunCamera()) cam->StartEndBonus();
    Fire(links.rewindSound);
    Show(mainBackground, true);
    Show(bonusBackground, false);
    SetHeroSpriteVisible(true);
    Show(bonusLevelPlayer, false);
    if (c) {
        c->coinGenerationTreshold = coinDefaultTreshold_;
        c->bouncyGenerationTreshold = bouncyDefaultTreshold_;
    }
    if (playerDefaultCollider) playerDefaultCollider->SetEnabled(true);
    if (playerBonusCollider) playerBonusCollider->SetEnabled(false);
    SetDogVisible(true);
    Fire(links.dogCheckScale);
    if (hero) hero->StopShield();
    Fire(links.endBonusMusic);
    Fire(links.guiBonusEnd);
    if (c) {
        lastSpecialEventTimestamp = c->timeSinceStart;
        c->bonusLevelActive = false;
    }
    Fire(links.changeEnvironmentToRandom);
    if (c) c->bonusEndTimestamp = c->timeSinceStart;
    Fire(links.audioFullVolume);
    if (hero && links.moveGeneratorTo) links.moveGeneratorTo(hero->transform().position().x + 20);
}

void GameManager::StartLavaFloor() {
    RunLinks& links = RunLinks::Instance();
    GlobalGameController* c = Record();
    bool dead = c && c->playerDead;
    MakeInvincibleForASecond();
    if (!dead)
        if (CameraController* cam = RunCamera()) cam->StartEndBonus();
    Fire(links.rewindSound);
    if (PlayerController* hero = Hero()) hero->StartLavaFloor();
    if (c) {
        c->lavaFloorActive = true;
        lastSpecialEventTimestamp = c->timeSinceStart;
    }
    Fire(links.lavaFloorStart);
    Fire(links.lavaLoopPlay);
    links.loops.lavaLoopShouldPlay = true;
    Fire(links.setEnvironmentToLava);
    if (c && !dead) ++c->thisRunLavaFloorsStarted;
    Invoke(&GameManager::StartLavaFloorGUI, 0.4f);
    Invoke(&GameManager::FinishLavaFloor, kLavaFloorLength);
}

void GameManager::StartLavaFloorGUI() {
    Fire(RunLinks::Instance().guiLavaFloorStart);
    Fire(RunLinks::Instance().floorIsLava);
}

void GameManager::FinishLavaFloor() {
    RunLinks& links = RunLinks::Instance();
    GlobalGameController* c = Record();
    bool dead = c && c->playerDead;
    MakeInvincibleForASecond();
    Fire(links.lavaFloorEnd);
    if (!dead)
        if (CameraController* cam = RunCamera()) cam->StartEndBonus();
    Fire(links.rewindSound);
    if (c) {
        lastSpecialEventTimestamp = c->timeSinceStart;
        c->lavaFloorActive = false;
    }
    Fire(links.lavaLoopStop);
    links.loops.lavaLoopShouldPlay = false;
    Fire(links.changeEnvironmentToRandom);
    if (c && !dead) ++c->thisRunLavaFloorsSurvived;
}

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

void GameManager::PauseGame() {
    RunLinks& links = RunLinks::Instance();
    if (GlobalGameController* c = Record()) c->gamePaused = true;
    Fire(links.guiPause);
    engine::Time::SetTimeScale(0);
    Fire(links.pauseSound);
    if (PlayerController* hero = Hero()) hero->StopBlinking();
}

void GameManager::BeforeResumeGame() {
    // The screens count 3-2-1 and resume at the end; without them, resume at once.
    if (RunLinks::Instance().guiBeforeResume)
        RunLinks::Instance().guiBeforeResume();
    else
        ResumeGame();
}

void GameManager::ResumeGame() {
    RunLinks& links = RunLinks::Instance();
    if (GlobalGameController* c = Record()) c->gamePaused = false;
    Fire(links.guiResume);
    engine::Time::SetTimeScale(1);
    Fire(links.resumeSound);
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused && !deadMenuOn && !beforeStart) PauseGame();
}

}  // namespace velkor
