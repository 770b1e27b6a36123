#pragma once
// The arcade's other components: the attract loop, the game-over scene with its initials entry,
// the fade-in, the exit, the input-set recorder and the on-screen pads that feed the axes.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Framebuffer.h"
#include "engine/ui/EventSystem.h"
#include "game/arcade/GameStates.h"

namespace engine {
class AudioSource;
class Camera;
class GameObject;
class Text;
}  // namespace engine

namespace velkor {

class EnemyController;
class HighScoresViewManager;

class SceneGameStartManager : public engine::Component {
  public:
    engine::Ref<engine::GameObject> PlayerAndEnemiesContainer;
    std::vector<engine::Ref<EnemyController>> EnemyContainer;  // the three demo invaders
    engine::Prefab Explosion;
    std::vector<engine::Ref<engine::Text>> ScoreValues;  // the three point labels
    engine::Ref<HighScoresViewManager> HighScoresViewer;
    engine::Ref<engine::Camera> mainCamera;
    std::string fireAxis = "Fire1";

    void Start() override;
    void Update() override;
    engine::Routine ManagePlayerAndEnemies();
    void explodeAMutant(int i);
};

class SceneGameOverManager : public engine::Component {
  public:
    GameStates gameState = GameStates::GAME_OVER;
    bool useGameLogic = true;
    int score = 0;
    int wave = 0;
    float scoreDelay = -0.1f;
    float scoreDelayReset = 0.1f;
    float countdown = 10;
    std::vector<engine::AudioClipPtr> MarchingSounds;  // [0] caret move, [2] letter change
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::GameObject> FireToContinue;
    engine::Ref<engine::GameObject> Instructions;
    engine::Ref<engine::Text> PlayerScoreDisplay;
    engine::Ref<HighScoresViewManager> highScoreViewManager;
    engine::Prefab ExplosionParticles;
    engine::Ref<engine::Camera> arcadeCamera;  // turns the caret's screen point into the world
    std::string fireAxis = "Fire1", horizontalAxis = "Horizontal", verticalAxis = "Vertical";

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void EndEntry();
    void Click(int clip);
};

class InvadersCameraController : public engine::Component {
  public:
    bool fadeIn = true;
    float alphaIn = 1;
    float fadeSpeedIn = 1;
    engine::TexturePtr fadeTextureLoading;
    bool justLaunched = false;
    int targetFrameRate = 30;

    void Start() override;
    void OnGUI() override;
};

class ApplicationQuitter : public engine::Component {
  public:
    std::string QuitAxisName = "Exit";
    bool AllowEscapeToQuit = true;

    void Update() override;
    void DoQuit();
};

class InputHelper : public engine::Component {
  public:
    static engine::Ref<InputHelper> _instance;
    static inline std::string whichInput;
    static inline std::string FIREBUTTON = "Fire1";
    static inline std::string HORIZONTAL = "Horizontal";
    static inline std::string VERTICAL = "Vertical";
    std::string WhichInput;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

// A touch area that holds a button or an axis value while a finger is down on it.
class ArcadeTouchPad : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
  public:
    std::string input;
    float value = 1;    // the axis value while held
    bool button = false;  // a button ("Fire1", "Exit") rather than an axis

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDisable() override;

  private:
    bool held_ = false;
};

}  // namespace velkor
