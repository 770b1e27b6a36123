/*
 * Fills the tutorial's enemies page by running the run's own builders with tutorial component
 * classes plugged in. BuildTutorialEffects must come first, since it makes the cues that
 * BuildTutorialEnemies hands to the enemy templates. The latter then makes the shot pool and
 * stands one runner, one jumper and one shooter along the page's segment. CheckTutorialEnemies
 * tests the same tuning values without building anything.
 */
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/enemies/EnemyCues.h"
#include "game/scenes/RunBuild.h"
#include "game/scenes/RunEffects.h"
#include "game/scenes/RunEnemies.h"
#include "game/scenes/SceneValidator.h"
#include "game/scenes/TutorialParts.h"
#include "game/scenes/TutorialScene.h"
#include "game/state/GlobalGameController.h"
#include "game/tutorial/TutorialEnemyLaserController.h"
#include "game/tutorial/TutorialExplosionGenerator.h"
#include "game/tutorial/TutorialJumperController.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialRunnerController.h"
#include "game/tutorial/TutorialShooterController.h"
#include "game/world/ObjectPooler.h"

namespace velkor {

namespace {

using engine::GameObject;

// Adds a Kind but returns it as its Base, so the function's address fits the builders' maker
// slots, which know just the run's classes. Kind must derive from Base.
template <class Base, class Kind>
Base* Add(GameObject& g) {
    return g.AddComponent<Kind>();
}

// A copy of `prefab` standing at `at`, set up by `before` and then enabled there (the runner's
// patrol is measured from where it is enabled).
void Stand(const engine::Prefab& prefab, const char* name, engine::Vector3 at,
           const std::function<void(GameObject&)>& before = {}) {
    GameObject* g = prefab();
    // Switched off in case the copy comes out active. Otherwise it would be enabled at the
    // template's place, and the last call here would change nothing.
    g->SetActive(false);
    g->SetName(name);
    g->transform().SetPosition(at);
    if (before) before(*g);
    g->SetActive(true);
}

}  // namespace

void BuildTutorialEffects(RunBuild& build, const TutorialTuning& t) {
    GlobalGameController& record = *build.record;
    ExplosionGenerator* effects =
        BuildExplosions(build, t.enemies.effects, &Add<ExplosionGenerator, TutorialExplosionGenerator>);
    record.tutorialExplosionGenerator = effects;
    // The hero's flashes and puffs come from the same pools; the tutorial camera, like the run's,
    // hears the shakes of the record's generator from its Start.
    record.theExplosionGenerator = effects;
    // Shared through the build: the templates below take these cues, and the friend page uses them
    // again if they are set.
    build.enemyCues = GameObject::Create("TutorialEnemyCues")->AddComponent<EnemyCues>();
}

void BuildTutorialEnemies(RunBuild& build, TutorialBuild& /*tb*/, const TutorialTuning& t) {
    const TutorialEnemiesTuning& e = t.enemies;
    GlobalGameController& record = *build.record;
    EnemyComponentMakers make;
    // Each slot swaps the run's component for its tutorial version. The low runner's slot is left
    // alone, as the friend page makes its own set of templates for it.
    make.runner = &Add<EnemyControllerRunner, TutorialRunnerController>;
    make.jumper = &Add<EnemyControllerJumper, TutorialJumperController>;
    make.shooter = &Add<EnemyControllerShooter, TutorialShooterController>;
    make.enemyShot = &Add<EnemyLaserController, TutorialEnemyLaserController>;
    GroundEnemyTemplates tpl = MakeGroundEnemyTemplates(e.kinds, build.enemyCues, make);

    GameObject* pools = GameObject::Create("TutorialEnemyPools");
    GameObject* shots = GameObject::Create("EnemyLaserPool", &pools->transform());
    auto* shotPool = shots->AddComponent<EnemyLaserPooler>();
    // The shot comes from the same template set as the shooter, so it carries the tutorial's shot
    // component.
    shotPool->pooledObject = tpl.shooterShot;
    shotPool->pooledAmount = e.enemyLaserPoolSize;
    // The pool is registered before the page is checked, so it exists even when no enemies can be
    // placed.
    record.enemyLaserPool = shotPool;
    build.enemyPools.push_back(shotPool);

    const std::vector<float>& x = t.manager.tutorialStepsStartXPos;
    // Guards the two lookups below, the page's start position and the runner's template, since
    // either index would otherwise read past its list.
    const bool placed = e.page >= 0 && static_cast<size_t>(e.page) < x.size() &&
                        e.runnerSkin >= 0 &&
                        static_cast<size_t>(e.runnerSkin) < tpl.runners.size();
    if (!placed) {
        // The scene check refuses this scene; nothing to place them by.
        engine::Log::Error("TutorialEnemies: page " + std::to_string(e.page) + " or runner skin " +
                           std::to_string(e.runnerSkin) + " out of range; no enemies placed");
        return;
    }
    // Leads count from the page's start. By default the runner stands 12 units in, the jumper 24,
    // under a platform from 19 to 29, and the shooter 37.
    const float start = x[static_cast<size_t>(e.page)];
    const float feet = t.floorTop + e.standHeight;
    LayTutorialPlatform(start + e.jumperPlatformFrom, start + e.jumperPlatformTo, t.middleTop,
                        t.platformThickness);

    // The limit is set in the callback, before the runner is enabled. With an origin 12 units in
    // and a limit of 3, its patrol covers 9 to 15, short of the jumper's platform.
    Stand(tpl.runners[static_cast<size_t>(e.runnerSkin)], "TutorialRunner",
          {start + e.runnerLead, feet, 0}, [&e](GameObject& g) {
              if (auto* r = g.GetComponent<TutorialRunnerController>())
                  r->maxDistanceFromOrigin = e.runnerMaxDistanceFromOrigin;
          });
    Stand(tpl.jumper, "TutorialJumper", {start + e.jumperLead, feet, 0});
    Stand(tpl.shooter, "TutorialShooter", {start + e.shooterLead, feet, 0});
}

// The checks don't stop at the first failure, so one pass can report several problems.
std::vector<std::string> CheckTutorialEnemies(const TutorialTuning& t) {
    const TutorialEnemiesTuning& e = t.enemies;
    SceneValidator v;
    v.Add(CheckEnemiesTuning(e.kinds));
    v.Need(e.page >= 0 && e.page < TutorialManager::kSteps, "TutorialEnemies", "page",
           "must name a page 0 to 15 with a segment, is " + std::to_string(e.page));
    v.Need(e.runnerSkin >= 0 && e.runnerSkin < kRunnerSkins, "TutorialEnemies", "runnerSkin",
           "must be one of the run's runner looks, is " + std::to_string(e.runnerSkin));
    v.Need(e.enemyLaserPoolSize > 0, "TutorialEnemies", "enemyLaserPoolSize",
           "the shooter needs shots to fire");
    // Both comparisons are strict: a jumper level with either end of its platform is refused. The
    // defaults give 19 < 24 < 29.
    v.Need(e.jumperPlatformFrom < e.jumperLead && e.jumperLead < e.jumperPlatformTo,
           "TutorialEnemies", "jumperLead",
           "the jumper must stand under its platform, or it has nowhere to go");
    // The three leads share one message, which doesn't say which of them is out.
    for (float lead : {e.runnerLead, e.jumperLead, e.shooterLead})
        v.Need(lead > 0 && lead < t.segmentLength, "TutorialEnemies", "leads",
               "every enemy must stand inside its page's segment");
    return v.problems();
}

}  // namespace velkor
