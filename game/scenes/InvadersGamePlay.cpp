// "InvadersGamePlay": the formation, the bunkers, the cannon, the score and wave, and the game
// on "_GameLogic", which outlives the scene so the game-over scene can read the result.
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/arcade/Invaders.h"
#include "game/scenes/InvadersScenes.h"

namespace velkor {

using engine::GameObject;

// Sets up the field from the tuning and gives the game manager its containers, prefabs, bunkers,
// cannon and labels. Moving invaders and shots are not created here; the manager receives prefabs
// for them.
void BuildInvadersGamePlay(const InvadersTuning& t) {
    const invaders::Stage stage = invaders::BeginScene("InvadersGamePlay", t);
    if (!stage.canvas) return;
    engine::Transform& ui = stage.canvas->transform();

    GameObject* logic = GameObject::Create("_GameLogic");
    logic->SetTag("Invaders");  // the loading scene removes it, pending calls and all
    auto* source = logic->AddComponent<engine::AudioSource>();
    auto* beat = logic->AddComponent<MarchingSoundManager>();
    beat->source = source;
    beat->MarchingSounds = {engine::AudioLibrary::Load("arcade/march_beat2"),
                            engine::AudioLibrary::Load("arcade/march_beat1"),
                            engine::AudioLibrary::Load("arcade/march_beat3")};
    auto* game = logic->AddComponent<SceneGamePlayManager>();

    GameObject* enemies = GameObject::Create("EnemyContainer");
    enemies->transform().SetPosition(t.formationOrigin);
    GameObject* shots = GameObject::Create("EnemyMissileContainer");
    shots->transform().SetPosition(t.formationOrigin);
    game->EnemyContainer = enemies;
    game->EnemyMissileContainer = shots;
    // The index is the invader kind, so the templates keep the order of t.invaders: with the
    // default tuning, entry 0 scores 10, entry 1 scores 20 and entry 2 scores 30.
    for (int k = 0; k < 3; ++k) game->enemyTemplates.push_back(invaders::InvaderTemplate(t, k));
    game->enemyMissileTemplate = invaders::EnemyMissileTemplate(t);
    game->ExplosionParticles = invaders::InvaderExplosion(t);
    game->PlayerExplosionParticles = invaders::CannonExplosion(t);

    // Looked up once and shared by the blocks, 4 x 6 x 3 = 72 with the default tuning. Without a
    // sheet the sprite is null, but the blocks and their colliders are still made.
    const auto block = invaders::Sheet() ? invaders::Sheet()->Find("bunker_block") : nullptr;
    for (size_t b = 0; b < t.bunkerX.size(); ++b) {
        GameObject* bunker = GameObject::Create("Shield" + std::to_string(b));
        bunker->transform().SetPosition({t.bunkerX[b], t.bunkerY, 0});
        for (int y = 0; y < t.blocksHigh; ++y)
            for (int x = 0; x < t.blocksWide; ++x) {
                GameObject* g = GameObject::Create("Block", &bunker->transform());
                g->SetTag("Shield");
                // Centres the columns on the bunker and stacks rows upward from its base. With 6
                // blocks of 0.25, column 0 sits at (0 - 2.5) x 0.25 = -0.625 and column 5 at
                // +0.625; the rows are at 0, 0.25 and 0.5.
                g->transform().SetLocalPosition(
                    {(static_cast<float>(x) - (t.blocksWide - 1) * 0.5f) * t.blockSize,
                     static_cast<float>(y) * t.blockSize, 0});
                g->AddComponent<engine::SpriteRenderer>()->sprite = block;
                // The collider is as large as the block spacing, so neighbours touch and leave no
                // gap for a missile to slip through.
                g->AddComponent<engine::BoxCollider2D>()->SetSize({t.blockSize, t.blockSize});
            }
        // Stores the bunker parent, not its blocks, so the list has one entry for each bunkerX
        // value.
        game->PlayerShields.emplace_back(bunker);
    }

    GameObject* cannon = invaders::BuildCannon(t, true);
    game->Player = cannon->GetComponent<InvadersPlayerController>();

    game->ScoreText = invaders::Label(ui, "ScoreText", "", 14, {-250, 150}, {120, 36});
    game->WaveText = invaders::Label(ui, "WaveText", "", 14, {250, 150}, {120, 36});
    // No up and down pads here: play uses only left, right, fire and exit.
    invaders::BuildTouchPads(ui, false);
}

}  // namespace velkor
