// "InvadersGameStart": the attract loop, the table and the demo in turn; fire starts a game.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/arcade/ArcadeScenes.h"
#include "game/arcade/HighScoresView.h"
#include "game/arcade/Invaders.h"
#include "game/scenes/InvadersScenes.h"

namespace velkor {

using engine::GameObject;

// Builds the title, the score table and the demo actors side by side and passes them to the start
// manager, which gets one handle for the table and one container for the whole demo.
void BuildInvadersGameStart(const InvadersTuning& t) {
    const invaders::Stage stage = invaders::BeginScene("InvadersGameStart", t);
    if (!stage.canvas) return;
    GameObject* cam = stage.camera;
    engine::Transform& ui = stage.canvas->transform();

    // Persistent, so a later copy finds it and destroys itself; the loading scene ends it.
    GameObject* helper = GameObject::Create("InputHelper");
    helper->SetTag("Invaders");
    helper->AddComponent<InputHelper>();

    // The manager is created before the things it refers to; its remaining fields are filled in as
    // the table, demo actors and point labels are made below.
    auto* start = GameObject::Create("_StartLogic")->AddComponent<SceneGameStartManager>();
    start->mainCamera = cam->GetComponent<engine::Camera>();
    start->Explosion = invaders::InvaderExplosion(t);

    engine::Image* title = engine::DefaultControls::CreateImage(ui, "Title", engine::Color::white(),
                                                                {0, 148}, {0, 0});
    title->sprite = invaders::Sheet() ? invaders::Sheet()->Find("title") : nullptr;
    // The image was created with size 0 x 0 and takes its size from the sprite here. The doubling
    // must follow, since doubling the initial zero would leave it at zero.
    title->SetNativeSize();
    engine::RectTransform::Of(title->gameObject()).sizeDelta *= 2.0f;  // drawn at half size
    invaders::Label(ui, "PressFire", "arcade_press_fire", 14, {0, -150}, {400, 20});
    invaders::Label(ui, "ExitHint", "arcade_exit_hint", 12, {0, -170}, {300, 16});

    HighScoresViewManager* table = invaders::BuildTable(t, ui);
    // A child of the table, so it moves and hides with it, but not of its "Rows" object, where
    // TableRows would place it as if it were a score row.
    invaders::Label(table->gameObject().transform(), "Heading", "arcade_high_scores", 14,
                    {0, 120}, {300, 20});
    start->HighScoresViewer = table;

    GameObject* demo = GameObject::Create("PlayerAndEnemies");
    start->PlayerAndEnemiesContainer = demo;
    GameObject* cannon = invaders::BuildCannon(t, true);
    // Keeps the cannon's world position while it joins the demo container, so it stays at the
    // height BuildCannon gave it.
    cannon->transform().SetParent(&demo->transform(), true);
    for (int k = 0; k < 3; ++k) {
        GameObject* g = engine::Instantiate(invaders::InvaderTemplate(t, k));
        g->transform().SetParent(&demo->transform(), false);
        // Set after parenting, so the tuning's coordinates are the invader's final world position.
        g->transform().SetPosition({t.demoInvaderX[static_cast<size_t>(k)], t.demoInvaderY, 0});
        auto* e = g->GetComponent<EnemyController>();
        e->autoPlay = true;
        start->EnemyContainer.emplace_back(e);
        engine::Text* points = invaders::Label(
            ui, "Points" + std::to_string(k), "", 14, {0, 0}, {60, 18});
        // Read from the same tuning entry as the invader's own ScoreValue, so the label and the
        // invader agree. EnemyContainer and ScoreValues are filled in step: index k is the same
        // kind in both.
        points->text = std::to_string(t.invaders[static_cast<size_t>(k)].scoreValue);
        // Starts hidden at the canvas centre, as a placeholder that is not yet placed beside its
        // invader.
        points->gameObject().SetActive(false);
        start->ScoreValues.emplace_back(points);
    }
    invaders::BuildTouchPads(ui, false);
}

}  // namespace velkor
