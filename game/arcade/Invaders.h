/*
 * Declares the components of an arcade shooter and the state they share. SceneGamePlayManager
 * holds the game state, score, wave, invader list and templates, and the invader and the cannon
 * each carry a reference back to it. A hit enters through the OnTriggerEnter2D callbacks of the
 * invader and the missile, and the game, the invader and the cannon each have a method for
 * receiving one. March speed and direction sit in statics on EnemyController, so the whole
 * formation shares them. The cannon holds a single reference to a missile, not a list.
 */
#pragma once
// The arcade's play: the game on "_GameLogic", one invader, one missile, the cannon and the
// march beat. The game's object outlives the play scene so the game-over scene reads the result.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/arcade/GameStates.h"

namespace engine {
class AudioSource;
class GameObject;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace velkor {

// Named ahead because the game's class holds references to these types, which are defined further
// down.
class EnemyController;
class InvadersPlayerController;
class MarchingSoundManager;

class SceneGamePlayManager : public engine::Component {
  public:
    // Only declared here, so exactly one source file must define it, unlike the inline statics of
    // EnemyController.
    static engine::Ref<SceneGamePlayManager> _instance;

    GameStates gameState = GameStates::START;
    int currentScore = 0;
    int currentWave = 1;
    std::vector<engine::Ref<EnemyController>> enemiesList;
    float enemyUpdateTimer = 0;
    float enemyUpdateTimerMax = 0.5f;
    float lastFireTime = 0;
    float fireDelay = 1;
    int maxMissiles = 10;  // per-invader firing chance in percent at a march step

    engine::Ref<MarchingSoundManager> marchingSoundManager;
    engine::Ref<InvadersPlayerController> Player;
    engine::Ref<engine::GameObject> EnemyContainer;
    engine::Ref<engine::GameObject> EnemyMissileContainer;
    std::vector<engine::Ref<engine::GameObject>> PlayerShields;
    // By this mapping the list needs at least three entries: row 3 takes [1] just as row 2 does,
    // and row 4 takes [2].
    std::vector<engine::Prefab> enemyTemplates;  // [0] rows 0-1, [1] rows 2-3, [2] row 4
    engine::Prefab enemyMissileTemplate;
    engine::Prefab ExplosionParticles;
    engine::Prefab PlayerExplosionParticles;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Text> WaveText;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartGame();
    void EnemyHit(EnemyController& invader);
    void DoGameOver();
    // True in PLAYING alone, so a game still in START, its initial state, counts as not playing.
    bool isPlaying() const { return gameState == GameStates::PLAYING; }
    void updateScore(int n);
    void updateWave(int n);
    void GameOverAfterExplosion();

    void drawEnemies();
    void moveEnemies();
    void enemyFireMissile(EnemyController& invader);
};

class EnemyController : public engine::Component {
  public:
    // One value for all invaders, and it lives as long as the process: a change made in one game
    // is still there in the next unless something sets it back.
    static inline float MoveVel = 0.1f;
    static inline float MoveDirection = 1;

    engine::SpritePtr SpriteFrame1;
    engine::SpritePtr SpriteFrame2;
    std::vector<engine::SpritePtr> spriteFrames;
    int spriteFrameIndex = 0;
    int ScoreValue = 10;
    engine::Ref<SceneGamePlayManager> gameLogicManager;
    bool autoPlay = false;
    float countdown = 0.5f;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    engine::Vector3 UpdateSprite(bool alsoMove);
    float dropDownRow();
    void missileHit();

  private:
    engine::Ref<engine::SpriteRenderer> view_;
};

class MissileController : public engine::Component {
  public:
    float yvel = 0.12f;
    // Opposite in sign to yvel and, by default, two thirds of its size.
    float enemyVel = -0.08f;
    engine::Prefab Tracer;
    float tracerLife = 0.2f;  // how long a trail piece stays
    engine::Ref<engine::GameObject> firedBy;
    float dropTime = 0;

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void enemyFired(engine::GameObject& invader);
    void playerFired(engine::GameObject& by);
    void killMissile();
    // Lets other objects see the flag without being able to change it.
    bool spent() const { return spent_; }

  private:
    bool spent_ = false;  // hit something this step: later contacts are ignored
};

class InvadersPlayerController : public engine::Component {
  public:
    bool autoMode = true;
    float vel = 5;
    engine::Ref<MissileController> missile;
    engine::Prefab cannonMissileTemplate;
    engine::Ref<SceneGamePlayManager> gameLogicManager;
    float horizMove = 0;
    std::string horizontalAxis = "Horizontal";
    std::string fireAxis = "Fire1";

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    void fireMissile();
    void restart();
    // Sets the mode and nothing else. Since autoMode begins as true, a cannon stays automatic
    // until this is called with false or the field is set directly.
    void startPlay(bool autoPlay) { autoMode = autoPlay; }
    void missileHit();
    void firedMissileDead();
};

class MarchingSoundManager : public engine::Component {
  public:
    std::vector<engine::AudioClipPtr> MarchingSounds;  // March_Beat2, March_Beat1, March_Beat3
    // A beat count starting at 1, not an index into MarchingSounds; BeatClip turns a count into an
    // index.
    int beatnum = 1;
    engine::Ref<engine::AudioSource> source;

    void Awake() override;
    void PlayMarchingBeat();
    // The clip index beat n plays (and whether it restarts the count), without playing it.
    static int BeatClip(int n, bool* restart = nullptr);
};

}  // namespace velkor
