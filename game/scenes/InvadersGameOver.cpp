// "InvadersGameOver": the result, the initials entry when it makes the table, and the countdown
// back to the attract loop.
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/arcade/ArcadeScenes.h"
#include "game/arcade/HighScoresView.h"
#include "game/scenes/InvadersScenes.h"

namespace velkor {

using engine::GameObject;

// Creates the scene's objects and hands the manager direct references to them, so the labels,
// table and explosion prefab it works with are the ones made here.
void BuildInvadersGameOver(const InvadersTuning& t) {
    const invaders::Stage stage = invaders::BeginScene("InvadersGameOver", t);
    // Has to come before the canvas is dereferenced: a refused tuning gives a null canvas.
    if (!stage.canvas) return;
    GameObject* cam = stage.camera;
    engine::Transform& ui = stage.canvas->transform();

    GameObject* logic = GameObject::Create("_GameOverLogic");
    auto* over = logic->AddComponent<SceneGameOverManager>();
    over->audioSource = logic->AddComponent<engine::AudioSource>();
    over->MarchingSounds = {engine::AudioLibrary::Load("arcade/caret_click"),
                            engine::AudioLibrary::Load("arcade/march_beat1"),
                            engine::AudioLibrary::Load("arcade/letter_click")};
    over->arcadeCamera = cam->GetComponent<engine::Camera>();
    over->ExplosionParticles = invaders::InvaderExplosion(t);

    invaders::Label(ui, "GameOver", "arcade_game_over", 16, {0, 150}, {300, 22});
    // The empty key means Label adds no LocalizedText, so nothing from the localisation table
    // competes with the score written here.
    over->PlayerScoreDisplay = invaders::Label(ui, "PlayerScore", "", 14, {0, 128}, {300, 18});
    // This field and FireToContinue take the whole object, not its Text, so the label can be
    // switched on and off as a unit.
    over->Instructions =
        &invaders::Label(ui, "Instructions", "arcade_enter_initials", 12, {0, -122}, {360, 80})
             ->gameObject();
    over->FireToContinue =
        &invaders::Label(ui, "FireToContinue", "arcade_fire_to_continue", 14, {0, -140}, {400, 20})
             ->gameObject();
    over->highScoreViewManager = invaders::BuildTable(t, ui);
    // Passing true adds the up and down pads on "Vertical", which initials entry needs besides
    // left, right and fire.
    invaders::BuildTouchPads(ui, true);
}

}  // namespace velkor
