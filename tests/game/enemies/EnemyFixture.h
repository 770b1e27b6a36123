#pragma once
// The real run scene with its level generator stopped, so a test places the enemies it needs from
// the scene's own pools, on platforms it lays itself, and meets them with killers of any tag and
// layer. The cues the enemies give are recorded in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "game/enemies/EnemyControllerFlying.h"
#include "game/enemies/EnemyControllerFlyingBig.h"
#include "game/enemies/EnemyControllerFlyingMid.h"
#include "game/enemies/EnemyControllerJumper.h"
#include "game/enemies/EnemyControllerLowrun.h"
#include "game/enemies/EnemyControllerRunner.h"
#include "game/enemies/EnemyControllerShooter.h"
#include "game/enemies/EnemyCues.h"
#include "game/enemies/EnemyGenerator.h"
#include "game/run/ScoreManager.h"
#include "game/scenes/RunEnemies.h"
#include "game/world/ExplosionGenerator.h"
#include "game/world/Layers.h"
#include "tests/game/run/RunSceneFixture.h"

namespace velkor::test {

// Hears the enemies' cues in the order they are given.
class CueLog : public engine::Component {
  public:
    std::vector<EnemyCue> cues;
    int shakeHints = 0;
    std::vector<int> meetCards;
    int Count(EnemyCue c) const {
        int n = 0;
        for (EnemyCue x : cues) n += x == c;
        return n;
    }
};

class EnemyTest : public RunSceneTest {
  public:
    // Loads "Endless_1" with the level generator stopped and the floor the scene lays.
    void LoadEnemies(bool start = true) {
        InstallSceneTable();
        runtime().LoadSceneNow(kSceneEndless1);
        // The image effects would only slow the sanitised build down and blend the colours.
        engine::RenderSystem::Get().SetPostProcessingEnabled(false);
        if (engine::GameObject* g = engine::GameObject::Find("ObjectGenerator"))
            g->SetActive(false);
        // The run's own lava floors would end these tests early.
        gm().tuning.randomLavaFloorTreshold = 0;
        log_ = engine::GameObject::Create("CueLog")->AddComponent<CueLog>();
        EnemyCues& c = cues();
        c.onCue.Connect(*log_, [l = log_](EnemyCue cue) { l->cues.push_back(cue); });
        c.onShakeYourPhoneText.Connect(*log_, [l = log_] { ++l->shakeHints; });
        gen().onMeetEnemy.Connect(*log_, [l = log_](int card) { l->meetCards.push_back(card); });
        tick(30);
        if (start) StartRun();
    }

    EnemyGenerator& gen() { return *engine::FindObjectOfType<EnemyGenerator>(); }
    EnemyCues& cues() { return *engine::FindObjectOfType<EnemyCues>(); }
    CueLog& heard() { return *log_; }
    ScoreManager& score() { return *engine::FindObjectOfType<ScoreManager>(); }
    ExplosionGenerator& explosions() { return *engine::FindObjectOfType<ExplosionGenerator>(); }

    // One copy of a kind from its pool, placed and enabled (no meet card).
    template <class Kind>
    Kind& Place(ObjectPooler& pool, engine::Vector3 at) {
        engine::GameObject* g = pool.GetPooledObject();
        g->transform().SetPosition(at);
        g->SetActive(true);
        return *g->GetComponent<Kind>();
    }
    EnemyControllerRunner& Runner(engine::Vector3 at) {
        return Place<EnemyControllerRunner>(*gen().theRunnerPools[0], at);
    }
    EnemyControllerJumper& Jumper(engine::Vector3 at) {
        return Place<EnemyControllerJumper>(*gen().theJumperPool, at);
    }
    EnemyControllerShooter& Shooter(engine::Vector3 at) {
        return Place<EnemyControllerShooter>(*gen().theShooterPool, at);
    }
    EnemyControllerLowrun& Lowrun(engine::Vector3 at) {
        return Place<EnemyControllerLowrun>(*gen().theLowrunPool, at);
    }
    EnemyControllerFlying& Flying(engine::Vector3 at) {
        return Place<EnemyControllerFlying>(*gen().theFlyingPool, at);
    }
    EnemyControllerFlyingMid& FlyingMid(engine::Vector3 at) {
        return Place<EnemyControllerFlyingMid>(*gen().theFlyingMidPool, at);
    }
    EnemyControllerFlyingBig& FlyingBig(engine::Vector3 at) {
        return Place<EnemyControllerFlyingBig>(*gen().theFlyingBigPool, at);
    }

    // A one-way platform on the ground layer, its walking surface at `top`.
    engine::GameObject* Platform(float left, float right, float top, int layer = layers::kGround) {
        engine::GameObject* g = engine::GameObject::Create("TestPlatform");
        g->SetLayer(layer);
        g->transform().SetPosition({left, top, 0});
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetSize({right - left, 0.4f});
        box->SetOffset({(right - left) / 2, -0.2f});
        box->SetUsedByEffector(true);
        g->AddComponent<engine::PlatformEffector2D>();
        return g;
    }
    // A bouncy tile's trigger lying on a walking surface.
    engine::GameObject* Tile(float x, float top) {
        engine::GameObject* g = engine::GameObject::Create("TestTile");
        g->SetLayer(layers::kBouncy);
        g->transform().SetPosition({x, top, 0});
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({0.25f, 0.2f});
        return g;
    }

    // Something that meets enemies: a kinematic trigger with a tag and a layer.
    engine::GameObject* Killer(const std::string& tag, int layer, engine::Vector3 at,
                               engine::Vector2 size = {0.6f, 0.6f}) {
        engine::GameObject* g = engine::GameObject::Create("Killer");
        g->SetTag(tag);
        g->SetLayer(layer);
        g->transform().SetPosition(at);
        g->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize(size);
        return g;
    }

    // Copies of a pool now in play.
    static int Active(const ObjectPooler* pool) {
        int n = 0;
        if (!pool) return 0;
        for (auto& c : pool->pooledObjects) n += c && c->activeSelf();
        return n;
    }
    static int Active(const engine::Ref<ObjectPooler>& pool) { return Active(pool.get()); }

    float HeroX() { return heroPos().x; }

  private:
    CueLog* log_ = nullptr;
};

}  // namespace velkor::test
