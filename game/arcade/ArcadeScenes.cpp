/*
 * Runs the arcade's scenes around the game itself: an attract loop that waits for fire, a
 * game-over screen that takes over the score and collects initials, a fade-in and a way out.
 * Scenes follow each other by name, from InvadersGameStart to InvadersGamePlay and from game over
 * back to the start, while quitting loads LoadingScene. The managers read their axis names from
 * InputHelper's static fields, which are set by the fire button released first. Touch pads feed
 * the input service directly.
 */
#include "game/arcade/ArcadeScenes.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Cursor.h"
#include "engine/render/Camera.h"
#include "engine/render/GUI.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/arcade/HighScoresView.h"
#include "game/arcade/Invaders.h"
#include "game/state/GlobalSceneController.h"

namespace velkor {

using engine::GameObject;
using engine::Input;

// ---- the attract loop ------------------------------------------------------------------------

void SceneGameStartManager::Start() {
    // The previous scene may have left another time scale behind.
    engine::Time::SetTimeScale(1);
    fireAxis = InputHelper::FIREBUTTON;
    if (HighScoresViewer) HighScoresViewer->DisplayHighScores();
    engine::SetActive(PlayerAndEnemiesContainer, false);
    if (HighScoresViewer) HighScoresViewer->gameObject().SetActive(true);
    StartCoroutine(&SceneGameStartManager::ManagePlayerAndEnemies);
}

void SceneGameStartManager::Update() {
    if (Input::GetAxisRaw(fireAxis) == 1) engine::SceneManager::LoadScene("InvadersGamePlay");
}

// One round shows the scores for 4 seconds, then the enemies for 5.7 (3 + 0.35 + 0.35 + 2), and
// repeats for as long as the coroutine lives.
engine::Routine SceneGameStartManager::ManagePlayerAndEnemies() {
    for (;;) {
        co_await engine::WaitSeconds{4};
        engine::SetActive(PlayerAndEnemiesContainer, true);
        // The last round switched off the enemies it blew up, so each is switched on again.
        for (const auto& e : EnemyContainer)
            if (e) e->gameObject().SetActive(true);
        if (HighScoresViewer) HighScoresViewer->gameObject().SetActive(false);
        co_await engine::WaitSeconds{3};
        explodeAMutant(0);
        co_await engine::WaitSeconds{0.35f};
        explodeAMutant(1);
        co_await engine::WaitSeconds{0.35f};
        explodeAMutant(2);
        co_await engine::WaitSeconds{2};
        // Hidden one by one, because each explosion switches its own label on; otherwise the next
        // round would open with old scores showing.
        for (const auto& label : ScoreValues)
            if (label) label->gameObject().SetActive(false);
        engine::SetActive(PlayerAndEnemiesContainer, false);
        if (HighScoresViewer) HighScoresViewer->gameObject().SetActive(true);
    }
}

// Hides the enemy instead of destroying it, so the next round can reuse it. An index outside the
// list or an empty slot does nothing, and a missing explosion, label or camera only drops that
// part of the effect.
void SceneGameStartManager::explodeAMutant(int i) {
    if (i < 0 || static_cast<size_t>(i) >= EnemyContainer.size() || !EnemyContainer[i]) return;
    EnemyController& mutant = *EnemyContainer[i];
    mutant.gameObject().SetActive(false);
    const engine::Vector3 at = mutant.transform().position();
    if (Explosion) engine::Instantiate(Explosion, at);
    if (static_cast<size_t>(i) >= ScoreValues.size() || !ScoreValues[i]) return;
    engine::Text& label = *ScoreValues[i];
    label.gameObject().SetActive(true);
    engine::Camera* cam = mainCamera ? mainCamera.get() : engine::Camera::main();
    if (!cam) return;
    // The labels sit on a canvas at one unit per pixel, centred on the screen.
    const engine::Vector3 screen = cam->WorldToScreenPoint(at);
    // Moves the origin from the screen's corner to its centre: on a 640x360 screen the point (400,
    // 100) becomes (80, -80).
    label.rectTransform().SetAnchoredPosition(
        {screen.x - static_cast<float>(engine::Screen::width()) * 0.5f,
         screen.y - static_cast<float>(engine::Screen::height()) * 0.5f});
}

// ---- game over and the initials entry --------------------------------------------------------

void SceneGameOverManager::Awake() {
    // The finished game's object carries the wave and score into this scene. They are copied in
    // Awake, before Start compares them with the high scores, and the object is then destroyed so
    // it doesn't outlive its use. Without it, or with useGameLogic off, both fields keep the
    // values they had.
    GameObject* logic = GameObject::Find("_GameLogic");
    if (useGameLogic && logic) {
        if (auto* game = logic->GetComponent<SceneGamePlayManager>()) {
            wave = game->currentWave;
            score = game->currentScore;
        }
        engine::Destroy(logic);
    }
    engine::SetActive(FireToContinue, false);
    engine::SetActive(Instructions, false);
}

// Chooses between the two modes of Update: entering initials when the score earns a place, or else
// waiting for fire. A missing view counts as no high score.
void SceneGameOverManager::Start() {
    if (highScoreViewManager && highScoreViewManager->HasHighscore(score, wave)) {
        highScoreViewManager->StartHighScoreCollection(score, wave);
        gameState = GameStates::GETTING_SCORE;
        engine::SetActive(Instructions, true);
    } else {
        gameState = GameStates::GAME_OVER;
        engine::SetActive(FireToContinue, true);
    }
    if (highScoreViewManager) highScoreViewManager->DisplayHighScores();
    fireAxis = InputHelper::FIREBUTTON;
    horizontalAxis = InputHelper::HORIZONTAL;
    verticalAxis = InputHelper::VERTICAL;
}

// Ends one step of the initials entry. Clearing the axes and restarting scoreDelay keep a held
// stick from racing through letters, since Update ignores directions until the delay runs below
// zero. A negative clip becomes a huge size_t and fails the bounds test, so it plays nothing.
void SceneGameOverManager::Click(int clip) {
    Input::ResetInputAxes();
    if (audioSource && static_cast<size_t>(clip) < MarchingSounds.size() && MarchingSounds[clip])
        audioSource->PlayOneShot(MarchingSounds[clip]);
    scoreDelay = scoreDelayReset;
}

void SceneGameOverManager::EndEntry() {
    const engine::Vector3 screen =
        highScoreViewManager ? highScoreViewManager->NewScoreDone() : engine::Vector3{};
    // A point at (0, 0) means there is no caret to blow up, which is also what a missing view
    // gives.
    if ((screen.x != 0 || screen.y != 0) && ExplosionParticles) {
        // The caret is a screen point: the explosion goes to the world point under it.
        engine::Camera* cam = arcadeCamera ? arcadeCamera.get() : engine::Camera::main();
        engine::Vector3 world = cam ? cam->ScreenToWorldPoint(screen) : screen;
        // Puts the effect on the z = 0 plane, whatever depth the conversion returned.
        world.z = 0;
        engine::Instantiate(ExplosionParticles, world);
    }
    gameState = GameStates::GAME_OVER;
    // The press that closed the entry must not also count as the press that leaves the screen.
    Input::ResetInputAxes();
    engine::SetActive(FireToContinue, true);
    engine::SetActive(Instructions, false);
    countdown = 10;
}

void SceneGameOverManager::Update() {
    if (PlayerScoreDisplay) PlayerScoreDisplay->text = "Score: " + std::to_string(score);
    if (gameState == GameStates::GETTING_SCORE) {
        // One timer does two jobs: steps are blocked until it drops below 0, and at less than -10
        // the entry ends by itself. With a reset of 0.2, an idle player has about 10.2 seconds
        // after the last step.
        scoreDelay -= engine::Time::deltaTime();
        if (scoreDelay < -10 || Input::GetAxisRaw(fireAxis) == 1) {
            EndEntry();
            return;
        }
        if (scoreDelay >= 0 || !highScoreViewManager) return;
        const float h = Input::GetAxisRaw(horizontalAxis);
        const float v = Input::GetAxisRaw(verticalAxis);
        // One action per step, with horizontal winning over vertical when both are held.
        if (h == -1) {
            highScoreViewManager->NewScoreIndexDir(-1);
            Click(0);
        } else if (h == 1) {
            highScoreViewManager->NewScoreIndexDir(1);
            Click(0);
        } else if (v == 1) {
            highScoreViewManager->UpdateLetter(1);
            Click(2);
        } else if (v == -1) {
            highScoreViewManager->UpdateLetter(-1);
            Click(2);
        }
    } else if (gameState == GameStates::GAME_OVER) {
        countdown -= engine::Time::deltaTime();
        if (countdown < 0) {
            engine::SceneManager::LoadScene("InvadersGameStart");
        } else if (Input::GetAxisRaw(fireAxis) == 1) {
            Input::ResetInputAxes();
            // Neither branch of Update handles START, so no further input is read while the scene
            // changes.
            gameState = GameStates::START;
            engine::SceneManager::LoadScene("InvadersGameStart");
        }
    }
}

// ---- fade-in ---------------------------------------------------------------------------------

void InvadersCameraController::Start() {
    GlobalSceneController* scenes = GlobalSceneController::scenes.get();
    // Read before LevelLoaded, so nothing that call does to the controller can change the answer.
    justLaunched = scenes && scenes->goToInvaders;
    if (scenes) scenes->LevelLoaded();
    engine::Application::SetTargetFrameRate(targetFrameRate);
}

void InvadersCameraController::OnGUI() {
    if (!fadeIn) return;
    // The exact comparison works because the clamp below yields exactly 0 once the fade runs out.
    // The call after that switches the fade off for good.
    if (alphaIn == 0) {
        fadeIn = false;
        return;
    }
    // Only the scene entered from the loading scene fades in.
    if (!justLaunched) return;
    alphaIn = std::clamp(alphaIn - fadeSpeedIn * engine::Time::deltaTime(), 0.0f, 1.0f);
    if (!fadeTextureLoading) return;
    // Depth and colour are shared GUI state, so both are saved here and put back after drawing;
    // otherwise later GUI code would inherit the fade's alpha.
    const int depth = engine::GUI::depth();
    const engine::Color colour = engine::GUI::color();
    engine::GUI::SetDepth(-1000);
    engine::GUI::SetColor({colour.r, colour.g, colour.b, alphaIn});
    engine::GUI::DrawTexture({0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())},
                             fadeTextureLoading);
    engine::GUI::SetColor(colour);
    engine::GUI::SetDepth(depth);
}

// ---- exit ------------------------------------------------------------------------------------

void ApplicationQuitter::Update() {
    if (Input::GetAxisRaw(QuitAxisName) != 0 ||
        (AllowEscapeToQuit && Input::GetKeyDown(engine::KeyCode::Escape)))
        DoQuit();
}

// Undoes what an arcade scene may have changed, a hidden cursor or a scaled clock, before leaving.
// The scene controller, when there is one, hears of the return before the load is requested.
void ApplicationQuitter::DoQuit() {
    auto& cursor = engine::Runtime::Current().Service<engine::Cursor>();
    if (!cursor.visible()) cursor.SetVisible(true);
    engine::Time::SetTimeScale(1);
    if (GlobalSceneController* scenes = GlobalSceneController::scenes.get()) scenes->GoHome();
    engine::SceneManager::LoadScene("LoadingScene");
}

// ---- input-set recorder ----------------------------------------------------------------------

engine::Ref<InputHelper> InputHelper::_instance;

// Keeps a single instance across scene loads, so the chosen input set survives from scene to
// scene. A later copy destroys its own object and leaves the first in charge.
void InputHelper::Awake() {
    if (_instance && _instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void InputHelper::OnDestroy() {
    // A duplicate removed by Awake also ends up here and must not wipe the choice of the real
    // instance.
    if (_instance.get() != this) return;
    _instance.reset();
    // Leaving the arcade forgets the chosen set: the next visit picks again.
    whichInput.clear();
    FIREBUTTON = "Fire1";
    HORIZONTAL = "Horizontal";
    VERTICAL = "Vertical";
}

// The first release of Fire1 or Fire2 fixes the input set until this object is destroyed; Fire1
// wins when both come up in the same frame.
void InputHelper::Update() {
    if (whichInput.empty()) {
        if (Input::GetButtonUp("Fire1")) {
            FIREBUTTON = "Fire1";
            HORIZONTAL = "Horizontal";
            VERTICAL = "Vertical";
            whichInput.assign(1, '1');  // (a literal here trips -O3's restrict false alarm)
        } else if (Input::GetButtonUp("Fire2")) {
            FIREBUTTON = "Fire2";
            HORIZONTAL = "Horizontal2";
            VERTICAL = "Vertical2";
            whichInput.assign(1, '2');
            // Each axis falls back separately, so the second fire button can be paired with a
            // first-set axis when only one of the two is missing.
            if (!Input::HasAxis("Horizontal2")) {
                engine::Log::Warning("Horizontal2 Axis not set up. Reverting to Horizontal Axis 1");
                HORIZONTAL = "Horizontal";
            }
            if (!Input::HasAxis("Vertical2")) {
                engine::Log::Warning("Vertical2 Axis not set up. Reverting to Vertical Axis 1");
                VERTICAL = "Vertical";
            }
        }
    }
    WhichInput = whichInput;
}

// ---- touch pads ------------------------------------------------------------------------------

namespace {
engine::InputSystem& Inputs() {
    return engine::Runtime::Current().Service<engine::InputSystem>();
}
}  // namespace

// A pad acts either as a button or as an axis pushed to a fixed value. held_ records that this pad
// owes a release.
void ArcadeTouchPad::OnPointerDown(engine::PointerEventData&) {
    held_ = true;
    if (button)
        Inputs().PressButton(input);
    else
        Inputs().SetVirtualAxis(input, value);
}

void ArcadeTouchPad::OnPointerUp(engine::PointerEventData&) {
    // Makes the release happen once: after OnDisable has let go, the late pointer-up of the same
    // finger does nothing. It also ignores an up that had no down.
    if (!held_) return;
    held_ = false;
    if (button)
        Inputs().ReleaseButton(input);
    else
        Inputs().SetVirtualAxis(input, 0);
}

void ArcadeTouchPad::OnDisable() {
    // A finger lifted after the pad went away must not leave the input held.
    if (!held_ || !engine::Runtime::CurrentOrNull()) return;
    // OnPointerUp doesn't read its event, so an empty one will do. The test above comes first
    // because Inputs() needs a current runtime, which may already be gone during shutdown.
    engine::PointerEventData e;
    OnPointerUp(e);
}

}  // namespace velkor
