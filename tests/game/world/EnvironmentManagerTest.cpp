// The run's looks: random changes that never repeat (the lava look between does not count), the
// maybe-change's wait, the lava look, the bonus level's StopRain, the event's fixed look and its
// lock by world, and the rain and wind loops with the flags that bring them back after a pause.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GlobalSoundController.h"
#include "game/state/GlobalGameController.h"
#include "game/world/EnvironmentManager.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpritePtr;
using velkor::EnvironmentManager;
using velkor::GlobalSoundController;
using velkor::SpriteEnvironmentController;

// Each call makes a new sprite, and the tests compare the pointers. Two sprites of the same name
// are therefore still different, and a check passes only for the very sprite that was assigned.
SpritePtr Pic(const std::string& name) {
    return engine::MakeSprite(engine::Framebuffer::Solid(2, 2, Color::white()), name);
}

class EnvironmentManagerTest : public velkor::test::HeadlessTest {
  protected:
    velkor::GlobalGameController* record = nullptr;
    GlobalSoundController* sound = nullptr;
    EnvironmentManager* env = nullptr;
    engine::SpriteRenderer* sky = nullptr;
    std::vector<engine::SpriteRenderer*> layers;
    engine::AudioSource* rainLoop = nullptr;
    engine::AudioSource* windLoop = nullptr;
    // The position in the list is the environment's index. The four colours and the lava tint all
    // differ, so a layer tinted from the wrong index cannot pass unnoticed.
    const std::vector<Color> tints = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1),
                                      Color(1, 1, 0)};
    const Color lavaTint{1, 0.5f, 0};

    void SetUp() override {
        HeadlessTest::SetUp();
        record = GameObject::Create("Record")->AddComponent<velkor::GlobalGameController>();
        GameObject* s = GameObject::Create("Sound");
        sound = s->AddComponent<GlobalSoundController>();
        rainLoop = Loop(s);
        windLoop = Loop(s);
        sound->rainLoopSound = rainLoop;
        sound->windLoopSound = windLoop;
    }

    engine::AudioSource* Loop(GameObject* parent) {
        auto* src =
            GameObject::Create("Loop", &parent->transform())->AddComponent<engine::AudioSource>();
        // 22050 samples at 22050 Hz make one second of sound. With looping on, the source does not
        // run out by itself, so isPlaying tells whether the game started or stopped it.
        src->SetClip(engine::AudioClip::Create("hum", std::vector<float>(22050, 0.1f), 22050));
        src->SetLoop(true);
        return src;
    }

    // A manager with four skies, `layerCount` layers and the event's art; Start runs on tick.
    void Make(int layerCount = 6) {
        env = GameObject::Create("Environment")->AddComponent<EnvironmentManager>();
        // The skies have indices 0 to 3. The lava look is recorded as 4, one past the last sky, so
        // the record's index must not be used on this list while lava shows.
        for (int i = 0; i < 4; ++i) env->skySprites.push_back(Pic("sky_" + std::to_string(i)));
        env->lavaSkySprite = Pic("sky_lava");
        env->halloweenSky = Pic("sky_event");
        for (int i = 0; i < 3; ++i)
            env->halloweenBackgroundSprites.push_back(Pic("event_" + std::to_string(i)));
        sky = GameObject::Create("Sky")->AddComponent<engine::SpriteRenderer>();
        sky->sprite = env->skySprites[0];
        env->skySprite = sky;
        for (int i = 0; i < layerCount; ++i) {
            auto* r = GameObject::Create("Layer")->AddComponent<engine::SpriteRenderer>();
            r->sprite = Pic("row");
            layers.push_back(r);
            env->bgLayers.push_back(r);
        }
        env->environmentColors = tints;
        env->lavaEnvironmentColor = lavaTint;
        env->rainEmitter = GameObject::Create("Rain");
        env->windEmitter = GameObject::Create("Wind");
        // Both emitters begin switched off, so an active one later means that the manager switched
        // it on.
        env->rainEmitter->SetActive(false);
        env->windEmitter->SetActive(false);
        // The wait tests count on these 60 seconds: after a change at 5 s, the next may come only
        // after 65 s.
        env->tuning.minTimeBetweenChange = 60;
        // The manager reads the current event when it starts, so a test that wants an event has to
        // set it on the record before calling Make.
        tick();
    }

    // Everything environment n shows: sky, tints, the record's index, the weather and its loops.
    void ExpectEnvironment(int n) {
        SCOPED_TRACE("environment " + std::to_string(n));
        EXPECT_EQ(record->currentEnvironment, n);
        EXPECT_EQ(sky->sprite, env->skySprites[static_cast<size_t>(n)]);
        for (auto* l : layers) EXPECT_EQ(l->color, tints[static_cast<size_t>(n)]);
        // Rain belongs to environment 2 and wind to 3; 0 and 1 have neither. Both are checked each
        // time, so weather left over from the previous look is caught as well.
        ExpectWeather(n == 2, n == 3);
    }
    // Weather shows in three places that must agree: the emitter, the sound's flag and the playing
    // loop. A flag that disagreed would go unnoticed until a resume, which goes by the flag.
    void ExpectWeather(bool rain, bool wind) {
        EXPECT_EQ(env->rainEmitter->activeSelf(), rain);
        EXPECT_EQ(sound->rainLoopShouldPlay, rain);
        EXPECT_EQ(rainLoop->isPlaying(), rain);
        EXPECT_EQ(env->windEmitter->activeSelf(), wind);
        EXPECT_EQ(sound->windLoopShouldPlay, wind);
        EXPECT_EQ(windLoop->isPlaying(), wind);
    }
    // Changes until the look is environment n (every change differs from the last, so at
    // most a few dozen draws).
    void ChangeUntil(int n) {
        // If the look is already n, no change is made and the time of the last change does not
        // move. The limit of 200 keeps a change that never reaches n from hanging the test.
        for (int i = 0; i < 200 && record->currentEnvironment != n; ++i)
            env->ChangeEnvironmentToRandom();
        ASSERT_EQ(record->currentEnvironment, n);
    }
};

TEST_F(EnvironmentManagerTest, RandomChangesNeverRepeatEvenAcrossALavaLook) {
    Make();
    std::set<int> seen;
    int last = 0;  // the scene starts in environment 0
    for (int i = 0; i < 300; ++i) {
        // Before changes 1, 4, 7 and so on, the lava look comes first. The change after it must
        // still differ from the look before the lava, which is the one held in `last`.
        if (i % 3 == 1) {
            env->SetEnvironmentToLava();
            EXPECT_EQ(record->currentEnvironment, 4);
        }
        record->timeSinceStart = static_cast<float>(i);
        env->ChangeEnvironmentToRandom();
        const int now = record->currentEnvironment;
        ASSERT_NE(now, last) << "change " << i;
        ASSERT_GE(now, 0);
        ASSERT_LT(now, 4);
        // After a lava look this also proves that sky and tints were put back, not just the index.
        ExpectEnvironment(now);
        EXPECT_EQ(env->lastEnvironment, now);
        EXPECT_EQ(env->lastChangeTimeStamp, static_cast<float>(i));
        seen.insert(now);
        last = now;
    }
    EXPECT_EQ(seen.size(), 4u) << "every environment comes up";
}

TEST_F(EnvironmentManagerTest, AFreedFriendChangesTheLookOnlyAfterTheWait) {
    Make();
    record->timeSinceStart = 5;
    env->ChangeEnvironmentToRandom();
    const int first = record->currentEnvironment;
    struct Case {
        float at;
        bool changes;
    };
    // The wait is measured from the last change at 5 s; exactly the wait is not past it.
    for (Case c : {Case{20, false}, Case{65, false}, Case{65.5f, true}}) {
        // At 65 s exactly 60 have passed, which is not more than the wait, so nothing changes. At
        // 65.5 s it is 60.5 and the change happens.
        record->timeSinceStart = c.at;
        env->MaybeChangeEnvironmentToRandom();
        // Comparing with the first look is enough, because a random change cannot land on the look
        // it started from.
        EXPECT_EQ(record->currentEnvironment != first, c.changes) << "at " << c.at;
    }
    // The refused calls at 20 and 65 s must not move the stamp. If they did, the wait would start
    // over and the call at 65.5 s would be refused too.
    EXPECT_EQ(env->lastChangeTimeStamp, 65.5f);
}

TEST_F(EnvironmentManagerTest, TheLavaLookStopsTheWeatherAndLeavesTheLastChangeAlone) {
    Make();
    record->timeSinceStart = 12;
    // The run starts in environment 0, so reaching rain takes at least one change, and that change
    // is stamped with 12 s.
    ChangeUntil(2);
    const int last = env->lastEnvironment;
    // The clock moves on so that a stamp written by the lava look would read 30 instead of 12.
    record->timeSinceStart = 30;
    env->SetEnvironmentToLava();
    EXPECT_EQ(sky->sprite, env->lavaSkySprite);
    for (auto* l : layers) EXPECT_EQ(l->color, lavaTint);
    EXPECT_EQ(record->currentEnvironment, 4);
    ExpectWeather(false, false);
    // The last environment is still 2, so the next random change can avoid the rain that was there
    // before the lava.
    EXPECT_EQ(env->lastEnvironment, last);
    EXPECT_EQ(env->lastChangeTimeStamp, 12.0f);
}

TEST_F(EnvironmentManagerTest, StopRainStopsOnlyRainAndWindAndKeepsTheLook) {
    Make();
    struct Case {
        int environment;
        bool rainAfter, windAfter;
    };
    // Rain in 2 and wind in 3 must both go off, while 0 and 1 had no weather to begin with. Sky
    // and index are checked afterwards, because stopping the weather is not a change of look.
    for (Case c : {Case{0, false, false}, Case{1, false, false}, Case{2, false, false},
                   Case{3, false, false}}) {
        SCOPED_TRACE("environment " + std::to_string(c.environment));
        ChangeUntil(c.environment);
        env->StopRain();
        ExpectWeather(c.rainAfter, c.windAfter);
        EXPECT_EQ(sky->sprite, env->skySprites[static_cast<size_t>(c.environment)]);
        EXPECT_EQ(record->currentEnvironment, c.environment);
    }
    // In default or sunset it touches nothing, not even weather some other part left on.
    ChangeUntil(1);
    // The wind is switched on by hand in environment 1, where the look itself brings none, so any
    // change to it can only come from StopRain.
    env->windEmitter->SetActive(true);
    velkor::SetLoopFlag(&GlobalSoundController::windLoopShouldPlay, true);
    env->StopRain();
    EXPECT_TRUE(env->windEmitter->activeSelf());
    EXPECT_TRUE(sound->windLoopShouldPlay);
}

TEST_F(EnvironmentManagerTest, TheWeatherLoopsComeBackAfterAPauseOnlyWhileTheirFlagIsSet) {
    Make();
    ChangeUntil(2);
    // A pause silences the loops but leaves their flags, and the flags are what a resume goes by.
    sound->PauseGame();
    EXPECT_FALSE(rainLoop->isPlaying());
    sound->ResumeGame();
    EXPECT_TRUE(rainLoop->isPlaying());
    EXPECT_FALSE(windLoop->isPlaying());
    ChangeUntil(3);
    sound->PauseGame();
    sound->ResumeGame();
    // The step from 2 to 3 has to clear the rain flag as well as stop the loop; otherwise the
    // resume would bring rain back beside the wind.
    EXPECT_FALSE(rainLoop->isPlaying());
    EXPECT_TRUE(windLoop->isPlaying());
}

TEST_F(EnvironmentManagerTest, OneSkyRefusesToChangeInsteadOfLoopingForever) {
    Make();
    // With a single sky left, which is also the current one, no different index can be drawn. The
    // change is given up with an error and the index stays 0.
    env->skySprites.resize(1);
    ExpectLoggedError("a change needs two or more");
    env->ChangeEnvironmentToRandom();
    EXPECT_EQ(record->currentEnvironment, 0);
}

TEST_F(EnvironmentManagerTest, TheEventDressesSixLayersInPairsAndLocksTheLook) {
    record->currentEvent = "halloween";
    // One layer more than the event dresses. Halving the index gives sprites 0, 0, 1, 1, 2, 2, and
    // a seventh layer would need sprite 3 of a list of three, so it has to be left alone.
    Make(7);
    EXPECT_FALSE(env->dynamicEnvironment);
    EXPECT_EQ(sky->sprite, env->halloweenSky);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(layers[i]->sprite, env->halloweenBackgroundSprites[i / 2]) << "layer " << i;
    EXPECT_EQ(layers[6]->sprite->name, "row") << "later layers keep their sprites";
    ExpectWeather(false, true);

    // The index is remembered instead of written as a number, since what matters is only that the
    // refused calls leave it as it was.
    const int index = record->currentEnvironment;
    env->ChangeEnvironmentToRandom();
    env->SetEnvironmentToLava();
    // Far beyond the 60-second wait, so only the lock can be what refuses the change.
    record->timeSinceStart = 1000;
    env->MaybeChangeEnvironmentToRandom();
    EXPECT_EQ(sky->sprite, env->halloweenSky);
    EXPECT_EQ(record->currentEnvironment, index);
    ExpectWeather(false, true);
}

TEST_F(EnvironmentManagerTest, NoEventLeavesTheAuthoredLook) {
    record->currentEvent = "";
    Make();
    EXPECT_TRUE(env->dynamicEnvironment);
    // Make itself put the first sky on the renderer, so finding it here shows that starting
    // without an event did not redraw the look.
    EXPECT_EQ(sky->sprite, env->skySprites[0]);
    ExpectWeather(false, false);
}

// ---- the sprites that follow the look ----------------------------------------------------------

class SpriteEnvironmentTest : public EnvironmentManagerTest {
  protected:
    engine::SpriteRenderer* view = nullptr;
    SpriteEnvironmentController* follower = nullptr;
    const Color own{0.3f, 0.4f, 0.5f};

    // No manager is made, so the tests write the record's index themselves. No frame is run
    // either, which lets a test set event, world and index before the follower starts.
    void MakeFollower() {
        GameObject* g = GameObject::Create("Prop");
        view = g->AddComponent<engine::SpriteRenderer>();
        view->color = own;
        follower = g->AddComponent<SpriteEnvironmentController>();
    }
};

TEST_F(SpriteEnvironmentTest, FollowsTheIndexWithinTenFramesAndKeepsItsOwnColourUntilThen) {
    MakeFollower();
    // Twenty frames cover the ten-frame reaction time twice, so the untouched colour is not just a
    // late reaction. Index 0 at the start counts as no change.
    tick(20);
    EXPECT_EQ(view->color, own) << "index 0, never tinted";
    const Color rain = follower->environmentColors[2];
    record->currentEnvironment = 2;
    tick(10);
    EXPECT_EQ(view->color, rain);
    record->currentEnvironment = 4;
    tick(10);
    // The lava tint has its own entry at index 4 and is compared with written-out values, while
    // the rain check reads the follower's own table.
    EXPECT_EQ(view->color, velkor::Rgba(255, 196, 199));
}

TEST_F(SpriteEnvironmentTest, AnIndexPastTheTableKeepsTheTintAndSaysSo) {
    MakeFollower();
    // The follower first takes a valid tint. Keeping it at index 7 can then be told apart from
    // falling back to the prop's own colour.
    record->currentEnvironment = 1;
    tick(10);
    const Color sunset = view->color;
    record->currentEnvironment = 7;
    tick(10);
    EXPECT_EQ(view->color, sunset);
    EXPECT_TRUE(log().Contains("no tint for environment 7"));
}

TEST_F(SpriteEnvironmentTest, UnderTheEventOnlyWorldZeroKeepsTheEventTint) {
    struct Case {
        int world;
        bool followsIndex;
    };
    // In world 0 the follower takes the event tint and disables itself; in world 1 it ignores the
    // event and follows the index.
    for (Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE("world " + std::to_string(c.world));
        record->currentEvent = "halloween";
        record->gameLevel = c.world;
        record->currentEnvironment = 2;
        MakeFollower();
        // The first frame starts the follower under index 2. The later move to 3 is what separates
        // a follower that still reacts from one that kept the event tint.
        tick();
        record->currentEnvironment = 3;
        tick(10);
        const Color wind = follower->environmentColors[3];
        EXPECT_EQ(view->color, c.followsIndex ? wind : follower->halloweenColor);
        EXPECT_EQ(follower->enabled(), c.followsIndex);
    }
}

}  // namespace
