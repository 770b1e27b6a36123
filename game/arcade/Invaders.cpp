/*
 * Runs the invaders game: a formation that marches in timed steps, the cannon, the missiles and
 * the march beat. SceneGamePlayManager holds the score, the wave and the list of living invaders,
 * and its Update steps the formation while the state is PLAYING. Missiles detect their targets and
 * tell the invader or cannon, which passes the hit to the manager; the manager then handles
 * points, the next wave or the end. March speed and direction are static, so the whole formation
 * shares them. The cannon and the invaders also have a self-running mode that needs no manager.
 */
#include "game/arcade/Invaders.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace velkor {

using engine::GameObject;
using engine::Vector3;

namespace {
constexpr float kEdgeX = 5.5f;
constexpr float kBottomY = -4.25f;
constexpr float kMissileLimitY = 5.2f;
constexpr float kCannonLimitX = 5.5f;
constexpr float kAutoLimitX = 4.5f;
constexpr int kMaxEnemyMissiles = 10;
}  // namespace

// ---- the game --------------------------------------------------------------------------------

engine::Ref<SceneGamePlayManager> SceneGamePlayManager::_instance;

void SceneGamePlayManager::Awake() {
    if (!_instance) {
        _instance = this;
        engine::DontDestroyOnLoad(&gameObject());
    } else if (_instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    marchingSoundManager = GetComponent<MarchingSoundManager>();
}

void SceneGamePlayManager::OnDestroy() {
    // A duplicate being destroyed must not clear the surviving manager's registration.
    if (_instance.get() == this) _instance.reset();
}

void SceneGamePlayManager::Start() {
    enemiesList.clear();
    gameState = GameStates::START;
    StartGame();
}

void SceneGamePlayManager::StartGame() {
    if (Player) Player->gameLogicManager = this;
    engine::Time::SetTimeScale(1);
    for (const auto& shield : PlayerShields) {
        if (!shield) continue;
        // Hits switch blocks off instead of destroying them, so a new game repairs the bunkers by
        // switching them on.
        for (engine::Transform* block : shield->transform().children())
            block->gameObject().SetActive(true);
    }
    if (Player) Player->restart();
    gameState = GameStates::PLAYING;
    currentScore = 0;
    // The wave must be set before drawEnemies, which derives the march speed from it.
    currentWave = 1;
    updateScore(0);
    updateWave(0);
    drawEnemies();
    if (Player) Player->autoMode = false;
}

void SceneGamePlayManager::drawEnemies() {
    enemiesList.clear();
    if (EnemyContainer) {
        std::vector<GameObject*> old;
        for (engine::Transform* child : EnemyContainer->transform().children())
            old.push_back(&child->gameObject());
        for (GameObject* g : old) engine::Destroy(g);
    }
    if (EnemyContainer && enemyTemplates.size() == 3) {
        for (int r = 0; r < 5; ++r) {
            // Rows 0 and 1 use the first template, 2 and 3 the second, and the top row 4 the
            // third; 5 rows of 11 make 55 invaders.
            const engine::Prefab& t = enemyTemplates[r < 2 ? 0 : r < 4 ? 1 : 2];
            for (int c = 0; c < 11; ++c) {
                GameObject* g = engine::Instantiate(t);
                if (!g) continue;
                g->transform().SetParent(&EnemyContainer->transform(), false);
                g->transform().SetLocalPosition(
                    {static_cast<float>(c) * 0.75f, static_cast<float>(r) * 0.75f, 0});
                g->transform().SetLocalScale({0.7f, 0.7f, 1});
                auto* e = g->GetComponent<EnemyController>();
                if (!e) continue;
                e->gameLogicManager = this;
                enemiesList.emplace_back(e);
            }
        }
    }
    // Recomputed from the wave number, which also drops the speed-up gained from hits: wave 1
    // steps every 0.35 s by 0.1, wave 5 every 0.31 s by 0.14.
    enemyUpdateTimerMax = 0.35f - 0.01f * static_cast<float>(currentWave - 1);
    EnemyController::MoveDirection = 1;
    EnemyController::MoveVel = 0.1f + 0.01f * static_cast<float>(currentWave - 1);
}

void SceneGamePlayManager::Update() {
    // Frozen in every other state, so the formation stands still at game over.
    if (gameState != GameStates::PLAYING) return;
    enemyUpdateTimer += engine::Time::deltaTime();
    if (enemyUpdateTimer >= enemyUpdateTimerMax) {
        // Set to zero rather than reduced, so a long frame causes one step and not several.
        enemyUpdateTimer = 0;
        moveEnemies();
    }
}

void SceneGamePlayManager::moveEnemies() {
    if (marchingSoundManager) marchingSoundManager->PlayMarchingBeat();
    const size_t n = enemiesList.size();
    bool edge = false;
    // A hit can shorten the list during the step (a shot fired here lands later): copy it.
    const std::vector<engine::Ref<EnemyController>> march(enemiesList.begin(),
                                                          enemiesList.begin() + n);
    for (const auto& ref : march) {
        EnemyController* e = ref.get();
        if (!e) continue;
        const Vector3 p = e->UpdateSprite(true);
        const float t = engine::Time::time();
        const int roll = engine::Random::Range(0, 100);
        // maxMissiles works here as a percent chance per invader and step, not as a cap. With a
        // positive fireDelay, one shot keeps the rest of the formation quiet for this step.
        if (t > lastFireTime + fireDelay && roll < maxMissiles) {
            enemyFireMissile(*e);
            lastFireTime = t;
        }
        if (p.x <= -kEdgeX || p.x >= kEdgeX) edge = true;
    }
    // The turn waits until the whole formation has moved, so the invaders all take this step in
    // the same direction.
    if (!edge) return;
    EnemyController::MoveDirection = -EnemyController::MoveDirection;
    bool reachedBottom = false;
    // There is no early exit: each living invader must drop, or the rows would lose their shape.
    for (const auto& ref : march)
        if (EnemyController* e = ref.get(); e && e->dropDownRow() <= kBottomY) reachedBottom = true;
    if (reachedBottom) DoGameOver();
}

void SceneGamePlayManager::enemyFireMissile(EnemyController& invader) {
    if (!EnemyMissileContainer || !enemyMissileTemplate) return;
    if (EnemyMissileContainer->transform().childCount() >= kMaxEnemyMissiles) return;
    GameObject* g = engine::Instantiate(enemyMissileTemplate);
    if (!g) return;
    g->transform().SetParent(&EnemyMissileContainer->transform(), false);
    if (auto* m = g->GetComponent<MissileController>()) m->enemyFired(invader.gameObject());
}

void SceneGamePlayManager::EnemyHit(EnemyController& invader) {
    if (ExplosionParticles)
        engine::Instantiate(ExplosionParticles, invader.transform().position());
    updateScore(invader.ScoreValue);
    // The invader leaves the list before its object is destroyed, so the empty test below sees the
    // true count; dead references go too.
    std::erase_if(enemiesList, [&](const engine::Ref<EnemyController>& r) {
        return !r || r.get() == &invader;
    });
    engine::Destroy(&invader.gameObject());
    // No lower bound: from wave 36 on, or after enough hits, the formation steps every frame.
    enemyUpdateTimerMax -= 0.005f;
    // After 54 hits in wave 1 the last invader steps every 0.08 s by 0.37.
    EnemyController::MoveVel += 0.005f;
    if (enemiesList.empty()) {
        updateWave(1);
        drawEnemies();  // the bunkers stay as they are
    }
}

void SceneGamePlayManager::DoGameOver() {
    // A hit and a touch in the same step lose the cannon once.
    if (gameState != GameStates::PLAYING) return;
    if (PlayerExplosionParticles && Player)
        engine::Instantiate(PlayerExplosionParticles, Player->transform().position());
    // Leaving PLAYING stops the march at once and makes further calls here return early, while the
    // 0.85 s delay leaves time for the explosion before the scene changes.
    gameState = GameStates::GAME_OVER;
    if (Player) Player->gameObject().SetActive(false);
    Invoke(&SceneGamePlayManager::GameOverAfterExplosion, 0.85f);
}

void SceneGamePlayManager::updateScore(int n) {
    currentScore += n;
    if (ScoreText) ScoreText->text = "SCORE\n" + std::to_string(currentScore);
}

void SceneGamePlayManager::updateWave(int n) {
    currentWave += n;
    if (WaveText) WaveText->text = "WAVE\n" + std::to_string(currentWave);
}

void SceneGamePlayManager::GameOverAfterExplosion() {
    engine::SceneManager::LoadScene("InvadersGameOver");
}

// ---- one invader -----------------------------------------------------------------------------

void EnemyController::Awake() {
    view_ = GetComponent<engine::SpriteRenderer>();
    if (!SpriteFrame1) engine::Log::Error("Empty Enemy SpriteFrame1. Set the sprite in the editor!");
    if (!SpriteFrame2) engine::Log::Error("Empty Enemy SpriteFrame2. Set the sprite in the editor!");
    spriteFrames = {SpriteFrame1, SpriteFrame2};
}

void EnemyController::Update() {
    if (!autoPlay) return;
    countdown -= engine::Time::deltaTime();
    if (countdown < 0) {
        // The self-running mode swaps the frames about every half second and leaves the invader in
        // place.
        UpdateSprite(false);
        countdown = 0.5f;
    }
}

Vector3 EnemyController::UpdateSprite(bool alsoMove) {
    spriteFrameIndex = spriteFrameIndex == 0 ? 1 : 0;
    if (view_ && spriteFrames.size() == 2 && spriteFrames[spriteFrameIndex])
        view_->sprite = spriteFrames[spriteFrameIndex];
    // A fixed distance per step, not scaled by frame time; the pace comes from how often the
    // manager calls.
    if (alsoMove) transform().Translate({MoveVel * MoveDirection, 0, 0});
    return transform().position();
}

float EnemyController::dropDownRow() {
    transform().Translate({0, -0.25f, 0});
    return transform().position().y;
}

void EnemyController::missileHit() {
    if (SceneGamePlayManager* game = gameLogicManager.get()) game->EnemyHit(*this);
}

void EnemyController::OnTriggerEnter2D(engine::Collider2D& other) {
    GameObject& o = other.gameObject();
    if (o.CompareTag("Shield")) {
        // An invader that reaches a bunker block wipes it out and marches on.
        o.SetActive(false);
    } else if (o.CompareTag("Player")) {
        if (SceneGamePlayManager* game = gameLogicManager.get()) game->DoGameOver();
    }
}

// ---- one missile -----------------------------------------------------------------------------

void MissileController::Update() {
    const float dt = engine::Time::deltaTime();
    transform().Translate({0, yvel * dt, 0});
    const Vector3 p = transform().position();
    if (dropTime <= 0 && Tracer) {
        if (GameObject* trail = engine::Instantiate(Tracer, p)) engine::Destroy(trail, tracerLife);
        // Trail pieces drop roughly every 0.05 s, or once a frame when frames are longer.
        dropTime = 0.05f;
    }
    dropTime -= dt;
    if (p.y > kMissileLimitY || p.y < -kMissileLimitY) killMissile();
}

void MissileController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (spent_) return;  // one shot, one target
    GameObject& o = other.gameObject();
    // The sign of yvel tells the sides apart: a shot going up can hit invaders and one going down
    // the cannon, so invaders never shoot each other.
    if (o.CompareTag("Enemy") && yvel > 0) {
        spent_ = true;
        if (auto* e = o.GetComponent<EnemyController>()) e->missileHit();
        killMissile();
    } else if (o.CompareTag("Player") && yvel < 0) {
        spent_ = true;
        if (auto* p = o.GetComponent<InvadersPlayerController>()) p->missileHit();
        killMissile();
    } else if (o.CompareTag("Shield")) {
        spent_ = true;
        o.SetActive(false);
        killMissile();
    }
}

void MissileController::enemyFired(GameObject& invader) {
    firedBy = &invader;
    yvel = enemyVel;
    gameObject().SetActive(true);
    // Local coordinates are copied from one container to the other, so the shot starts just under
    // its invader as long as both containers share position and scale.
    transform().SetLocalPosition(invader.transform().localPosition() + Vector3{0, -0.1f, 0});
}

void MissileController::playerFired(GameObject& by) {
    firedBy = &by;
}

void MissileController::killMissile() {
    // Tells the cannon its shot is gone so that it may fire again; invaders keep no track of their
    // own shots.
    if (GameObject* by = firedBy.get(); by && !by->CompareTag("Enemy"))
        if (auto* cannon = by->GetComponent<InvadersPlayerController>()) cannon->firedMissileDead();
    firedBy.reset();
    engine::Destroy(&gameObject());
}

// ---- the cannon ------------------------------------------------------------------------------

void InvadersPlayerController::OnEnable() {
    if (!autoMode) return;
    Vector3 p = transform().position();
    transform().SetPosition({0, p.y, p.z});
}

void InvadersPlayerController::Update() {
    if (autoMode) return;
    if (SceneGamePlayManager* game = gameLogicManager.get(); game && !game->isPlaying()) return;
    if (engine::Input::GetAxisRaw(fireAxis) == 1) fireMissile();
    horizMove = engine::Input::GetAxisRaw(horizontalAxis);
    if (horizMove != 0) {
        Vector3 p = transform().position();
        // vel may be negative after self-running play, where FixedUpdate flips its sign, so its
        // size alone is used and the axis gives the direction.
        p.x += std::fabs(vel) * horizMove * engine::Time::deltaTime();
        p.x = std::fmax(-kCannonLimitX, std::fmin(kCannonLimitX, p.x));
        transform().SetPosition(p);
    }
}

void InvadersPlayerController::FixedUpdate() {
    if (!autoMode) return;
    Vector3 p = transform().position();
    // The sign flips before the move, so the step over the limit is undone: with vel 4, x 4.55
    // goes back to 4.45.
    if (p.x > kAutoLimitX || p.x < -kAutoLimitX) vel = -vel;
    p.x += vel * 0.025f;
    transform().SetPosition(p);
    // About one fixed step in ten tries to fire; fireMissile ignores the try while a shot is in
    // flight.
    if (engine::Random::Range(0, 100) <= 9) fireMissile();
}

void InvadersPlayerController::fireMissile() {
    if (missile || !cannonMissileTemplate) return;
    GameObject* g = engine::Instantiate(cannonMissileTemplate);
    if (!g) return;
    g->transform().SetLocalPosition(transform().localPosition() + Vector3{0, 0.1f, 0});
    missile = g->GetComponent<MissileController>();
    if (missile) missile->playerFired(gameObject());
}

void InvadersPlayerController::restart() {
    // A shot left from the last game would otherwise block firing in the new one.
    if (missile) engine::Destroy(&missile->gameObject());
    missile.reset();
    Vector3 p = transform().position();
    transform().SetPosition({0, p.y, p.z});
}

void InvadersPlayerController::missileHit() {
    if (SceneGamePlayManager* game = gameLogicManager.get()) game->DoGameOver();
}

void InvadersPlayerController::firedMissileDead() {
    missile.reset();
}

// ---- the march beat --------------------------------------------------------------------------

void MarchingSoundManager::Awake() {
    if (!source) source = GetComponent<engine::AudioSource>();
    if (!source) engine::Log::Error("No Marching Sound Audiosource?");
    if (MarchingSounds.size() != 3)
        engine::Log::Error(
            "Marching sounds are not set up. Hook them up in the editor.(March_Beat2, "
            "March_Beat1, March_Beat3)");
}

int MarchingSoundManager::BeatClip(int n, bool* restart) {
    if (restart) *restart = false;
    // From 1, the beats play clips 1, 0, 1, 0, 1, 0, 2 and then 1 with a restart. Seven is tested
    // first, so 56 would give 2.
    if (n % 7 == 0) return 2;
    if (n % 8 == 0) {
        if (restart) *restart = true;
        return 1;
    }
    return n % 2;
}

void MarchingSoundManager::PlayMarchingBeat() {
    if (!source || MarchingSounds.size() != 3) return;
    bool restart = false;
    const int clip = BeatClip(beatnum, &restart);
    // Beat 8 counts as beat 1 of the next round, so the counter goes on to 2 and the pattern
    // repeats every seven beats.
    if (restart) beatnum = 1;
    source->PlayOneShot(MarchingSounds[static_cast<size_t>(clip)]);
    beatnum += 1;
}

}  // namespace velkor
