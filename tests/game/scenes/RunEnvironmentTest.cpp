// The run scene's look as built: the run's calls and a freed friend reach the environment, every
// enemy has an event animator that matches its own, the event dresses the scene, and a picture of
// each look (kept under VELKOR_LOOKS_DIR when set) shows its own sky and tints.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "game/world/EnemyEventSkinner.h"
#include "game/world/EnvironmentManager.h"
#include "game/world/MiscGenerator.h"
#include "tests/game/run/RunSceneFixture.h"

namespace velkor::test {
namespace {

class RunEnvironmentTest : public RunSceneTest {
  protected:
    EnvironmentManager& env() { return *rec().theEnvironmentManager; }

    // Every object of the scene, inactive pool copies too.
    template <class F>
    void EachObject(F f) {
        runtime().ForEachLiveObject([&](engine::GameObject& g) { f(g); });
    }

    struct Shot {
        std::map<engine::Pixel, int> colours;
        engine::Pixel sky = 0;  // high in the view, clear of the HUD and the skylines
    };
    // The finished frame without post-processing, kept as `name`.png when asked.
    Shot Picture(const std::string& name) {
        engine::RenderSystem::Get().SetPostProcessingEnabled(false);
        tick(12);  // the followers look every tenth frame
        const engine::Framebuffer& fb = engine::RenderSystem::Get().framebuffer();
        if (const char* dir = std::getenv("VELKOR_LOOKS_DIR")) {
            EXPECT_TRUE(fb.SavePNG(std::string(dir) + "/" + name + ".png"));
        }
        Shot shot;
        for (int y = 0; y < fb.height(); ++y)
            for (int x = 0; x < fb.width(); ++x) ++shot.colours[fb.Get(x, y) | 0xff000000u];
        shot.sky = fb.Get(fb.width() / 2, fb.height() / 6) | 0xff000000u;
        return shot;
    }
};

TEST_F(RunEnvironmentTest, TheRunsCallsAndAFreedFriendReachTheEnvironment) {
    Load();
    StartRun();
    ASSERT_TRUE(rec().theEnvironmentManager);
    EXPECT_EQ(rec().currentEnvironment, 0);
    gm().StartLavaFloor();
    EXPECT_EQ(rec().currentEnvironment, 4);
    gm().FinishLavaFloor();
    const int afterLava = rec().currentEnvironment;
    EXPECT_NE(afterLava, 4);
    EXPECT_NE(afterLava, 0) << "the look before the lava does not come back";

    // The bonus level stops the weather but keeps the look; its end changes it.
    while (rec().currentEnvironment != 2) env().ChangeEnvironmentToRandom();
    EXPECT_TRUE(sound().rainLoopShouldPlay);
    gm().StartBonusLevel();
    EXPECT_FALSE(sound().rainLoopShouldPlay);
    EXPECT_FALSE(env().rainEmitter->activeSelf());
    EXPECT_EQ(rec().currentEnvironment, 2);
    gm().FinishBonusLevel();
    EXPECT_NE(rec().currentEnvironment, 2);

    // A friend freed after the wait changes it; one freed right after does not.
    const int before = rec().currentEnvironment;
    rec().theMiscGenerator->onMaybeChangeEnvironment.Emit();
    EXPECT_EQ(rec().currentEnvironment, before);
    rec().timeSinceStart = env().lastChangeTimeStamp + env().tuning.minTimeBetweenChange + 1;
    rec().theMiscGenerator->onMaybeChangeEnvironment.Emit();
    EXPECT_NE(rec().currentEnvironment, before);
}

TEST_F(RunEnvironmentTest, RainAndWindFallAcrossTheView) {
    Load();
    StartRun();
    const engine::Vector3 centre = cam().transform().position();
    for (int look : {2, 3}) {
        SCOPED_TRACE(look);
        while (rec().currentEnvironment != look) env().ChangeEnvironmentToRandom();
        runFor(1.5);
        engine::GameObject* emitter = (look == 2 ? env().rainEmitter : env().windEmitter).get();
        auto* ps = emitter->GetComponent<engine::ParticleSystem>();
        ASSERT_TRUE(ps);
        int inView = 0;
        const engine::Vector3 at = emitter->transform().position();
        for (const auto& p : ps->particles()) {
            const float x = at.x + p.position.x, y = at.y + p.position.y;
            if (std::abs(x - cam().transform().position().x) < 13.3f &&
                std::abs(y - centre.y) < 7.5f)
                ++inView;
        }
        EXPECT_GT(inView, 30) << "of " << ps->particleCount();
    }
}

TEST_F(RunEnvironmentTest, EveryEnemyHasAnEventAnimatorLikeItsOwn) {
    Load();
    std::set<std::string> kinds;
    EachObject([&](engine::GameObject& g) {
        if (!g.GetComponent<EnemyEventSkinner>()) return;
        const engine::Animator* a = g.GetComponent<engine::Animator>();
        ASSERT_TRUE(a && a->runtimeAnimatorController()) << g.name();
        const engine::AnimatorController& own = *a->runtimeAnimatorController();
        if (!kinds.insert(own.name).second) return;
        SCOPED_TRACE(own.name);
        auto event = engine::AnimatorController::Load("Art/Animations/" + own.name + "_halloween");
        ASSERT_TRUE(event);
        ASSERT_EQ(event->states.size(), own.states.size());
        for (size_t i = 0; i < own.states.size(); ++i) {
            EXPECT_EQ(event->states[i].name, own.states[i].name);
            ASSERT_EQ(event->states[i].clip.frames.size(), own.states[i].clip.frames.size());
            for (const auto& f : event->states[i].clip.frames) EXPECT_TRUE(f);
        }
        ASSERT_EQ(event->parameters.size(), own.parameters.size());
        for (size_t i = 0; i < own.parameters.size(); ++i)
            EXPECT_EQ(event->parameters[i].name, own.parameters[i].name);
        EXPECT_EQ(event->transitions.size(), own.transitions.size());
        EXPECT_EQ(event->defaultState, own.defaultState);
    });
    EXPECT_EQ(kinds.size(), 9u) << "three runners and six other kinds";
}

TEST_F(RunEnvironmentTest, TheEventDressesTheSceneAndItsEnemies) {
    InstallSceneTable();
    runtime().LoadSceneNow(kSceneStart);
    rec().currentEvent = "halloween";
    Load();
    EXPECT_FALSE(env().dynamicEnvironment);
    EXPECT_EQ(env().skySprite->sprite, env().halloweenSky);
    EXPECT_TRUE(sound().windLoopShouldPlay);
    EXPECT_EQ(rec().currentEnvironment, 2) << "the run's set-up under the event";
    StartRun();
    gm().StartLavaFloor();
    EXPECT_EQ(rec().currentEnvironment, 2) << "the event's look holds through the lava";
    // A pooled enemy takes its event animator the first time it comes out.
    engine::GameObject* runner = nullptr;
    EachObject([&](engine::GameObject& g) {
        if (!runner && g.GetComponent<EnemyEventSkinner>() && !g.activeSelf()) runner = &g;
    });
    ASSERT_TRUE(runner);
    runner->SetActive(true);
    tick();
    const std::string name =
        runner->GetComponent<engine::Animator>()->runtimeAnimatorController()->name;
    EXPECT_NE(name.find("_halloween"), std::string::npos) << name;
}

TEST_F(RunEnvironmentTest, EachLookHasItsOwnPicture) {
    struct Look {
        const char* name;
        int world;
        int environment;  // 4: the lava look; -1: the event
    };
    const Look looks[] = {{"default", 0, 0},        {"sunset", 0, 1},     {"rain", 0, 2},
                          {"wind", 0, 3},           {"lava", 0, 4},       {"halloween", 0, -1},
                          {"world1_default", 1, 0}, {"world1_lava", 1, 4}};
    std::vector<Shot> pictures;
    for (const Look& l : looks) {
        SCOPED_TRACE(l.name);
        restartRuntime();
        engine::Random::InitState(1234);
        InstallSceneTable();
        runtime().LoadSceneNow(kSceneStart);
        if (l.environment < 0) rec().currentEvent = "halloween";
        Load(true, l.world == 1 ? kSceneEndless2 : kSceneEndless1);
        StartRun();
        runFor(2);
        if (l.environment == 4) {
            gm().StartLavaFloor();
            runFor(0.5);  // inside the grace second: the hero still runs
        } else if (l.environment > 0) {
            while (rec().currentEnvironment != l.environment) env().ChangeEnvironmentToRandom();
        }
        pictures.push_back(Picture(l.name));
        EXPECT_GT(pictures.back().colours.size(), 12u);
    }
    // Each look of a world has a sky of its own, and no two pictures are alike.
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            if (looks[i].world == looks[j].world) {
                EXPECT_NE(pictures[i].sky, pictures[j].sky)
                    << looks[i].name << " vs " << looks[j].name;
            }
            EXPECT_NE(pictures[i].colours, pictures[j].colours)
                << looks[i].name << " vs " << looks[j].name;
        }
}

}  // namespace
}  // namespace velkor::test
