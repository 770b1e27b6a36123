// The first scene's logo show on the real scene, driven by the scene's own clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/intro/LogoFade.h"
#include "game/intro/MiscLogoFade.h"
#include "game/intro/VelkorFade.h"
#include "game/scenes/SceneTable.h"
#include "game/state/StartSceneManager.h"
#include "tests/game/intro/SoundWatch.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

class LogoShowTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        InstallSceneTable();
        runtime().LoadSceneNow(kSceneStart);
        manager = engine::FindObjectOfType<StartSceneManager>();
        ASSERT_NE(manager, nullptr);
    }

    template <class T>
    T* Part(std::function<bool(T&)> which) {
        for (T* p : engine::FindObjectsOfType<T>())
            if (which(*p)) return p;
        return nullptr;
    }

    // A source of its own on the part's object, for parts the scene gives none.
    engine::AudioSource* ExtraSource(engine::Component& part) {
        auto* s = part.gameObject().AddComponent<engine::AudioSource>();
        s->SetClip(engine::AudioLibrary::Load("intro/star"));
        return s;
    }

    float clock() const { return manager->timeSinceStart; }
    StartSceneManager* manager = nullptr;
};

// Each one-shot sound starts on the first frame strictly after its time, once, and only on the
// part marked to play it; the others' sources stay silent.
TEST_F(LogoShowTest, OneShotSoundsStartStrictlyAfterTheirTimeOnceOnTheirPartOnly) {
    LogoFade* top = Part<LogoFade>([](LogoFade& p) { return p.isTopPart; });
    LogoFade* bottom = Part<LogoFade>([](LogoFade& p) { return !p.isTopPart; });
    VelkorFade* left = Part<VelkorFade>([](VelkorFade& p) { return p.isLeftPart; });
    VelkorFade* right = Part<VelkorFade>([](VelkorFade& p) { return !p.isLeftPart; });
    StarFade* star = engine::FindObjectOfType<StarFade>();
    ASSERT_TRUE(top && bottom && left && right && star);
    ASSERT_TRUE(top->quorrelLogoSound && left->velkorConnectedSound && star->starSound);
    bottom->quorrelLogoSound = ExtraSource(*bottom);
    right->velkorConnectedSound = ExtraSource(*right);

    struct Watch {
        const char* what;
        SoundWatch watch;
        float after;  // -1: must never start
    };
    Watch watches[] = {
        {"jingle, top part", {top->quorrelLogoSound.get()}, LogoFade::kJingleTime},
        {"jingle, bottom part", {bottom->quorrelLogoSound.get()}, -1},
        {"connected, left half", {left->velkorConnectedSound.get()}, VelkorFade::kConnectedTime},
        {"connected, right half", {right->velkorConnectedSound.get()}, -1},
        {"star", {star->starSound.get()}, star->TimeUntilFade},
    };
    float previous = 0;
    while (clock() < 7.5f) {
        tick(1, 0.05);
        for (Watch& w : watches) {
            SCOPED_TRACE(w.what);
            const bool started = w.watch.Sample();
            if (w.after < 0) continue;
            const bool firstFrameAfter = previous <= w.after && clock() > w.after;
            EXPECT_EQ(started, firstFrameAfter) << "clock " << clock();
        }
        previous = clock();
    }
    for (const Watch& w : watches) EXPECT_EQ(w.watch.starts, w.after < 0 ? 0 : 1) << w.what;
}

// A fade window's first frame shows the start colour; an inverted window never fades in and
// jumps into its fade-out from the full colour; a fade time of 0 goes straight to the end.
TEST_F(LogoShowTest, FadeWindowsStartAtTheStartColourAndAnInvertedOneOnlyFadesOut) {
    MiscTextFade* presents = engine::FindObjectOfType<MiscTextFade>();
    MiscLogoFade* horizon = engine::FindObjectOfType<MiscLogoFade>();
    ASSERT_TRUE(presents && horizon);
    auto* text = presents->gameObject().GetComponent<engine::Text>();
    auto* image = horizon->gameObject().GetComponent<engine::Image>();
    presents->TimeUntilFade = 1;
    presents->timeToFadeOut = 2;
    presents->fadeTime = 0.5f;
    horizon->TimeUntilFade = 2;  // inverted: later than its fade-out
    horizon->timeToFadeOut = 1;
    horizon->fadeTime = 0;
    bool sawFirstFrame = false, sawInvertedJump = false;
    float previous = 0;
    while (clock() < 3) {
        tick(1, 0.05);
        const float t = clock();
        if (previous <= 1 && t > 1) {
            sawFirstFrame = true;
            EXPECT_FLOAT_EQ(text->color.a, 0) << "first frame of the window";
        }
        if (t > 1.06f && t < 1.5f) {
            EXPECT_GT(text->color.a, 0) << t;
        }
        if (t >= 1.65f && t < 2) {
            EXPECT_NEAR(text->color.a, 1, 1e-5) << t;
        }
        if (t <= 1) {
            EXPECT_FLOAT_EQ(image->color.a, 0) << "the inverted window never fades in";
        }
        if (previous <= 1 && t > 1) {
            sawInvertedJump = true;
            EXPECT_FLOAT_EQ(image->color.a, 1) << "it jumps to the full colour";
        }
        if (t > 1.06f) {
            EXPECT_FLOAT_EQ(image->color.a, 0) << "a fade of 0 s ends at once";
        }
        previous = t;
    }
    EXPECT_TRUE(sawFirstFrame && sawInvertedJump);
    EXPECT_FLOAT_EQ(text->color.a, 0) << "back at its start colour";
    EXPECT_FALSE(std::isnan(text->color.a) || std::isnan(image->color.a));
}

// When the show's windows have passed: the logo transparent, the title's halves at their
// places, the star at its final scale, "presents" back at its start colour.
TEST_F(LogoShowTest, ThePassedShowLeavesEveryPartAtItsEndState) {
    runFor(7.8, 1.0 / 30);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "StartScene");
    for (LogoFade* part : engine::FindObjectsOfType<LogoFade>()) {
        EXPECT_FLOAT_EQ(part->gameObject().GetComponent<engine::Image>()->color.a, 0);
        EXPECT_EQ(part->transform().position(), part->targetPosition->position());
    }
    for (VelkorFade* half : engine::FindObjectsOfType<VelkorFade>()) {
        const auto& target = half->isLeftPart ? half->targetPositionLeft : half->targetPositionRight;
        EXPECT_EQ(half->transform().position(), target->position()) << half->isLeftPart;
    }
    StarFade* star = engine::FindObjectOfType<StarFade>();
    EXPECT_FLOAT_EQ(star->transform().localScale().x, star->finalScale);
    EXPECT_FLOAT_EQ(star->transform().localScale().z, star->finalScale);
    EXPECT_FLOAT_EQ(engine::FindObjectOfType<MiscTextFade>()->gameObject().GetComponent<engine::Text>()->color.a, 0);
}

// A show part in a scene without the first scene's manager says so and switches itself off.
TEST_F(LogoShowTest, APartWithoutTheManagerLogsAndSwitchesItselfOff) {
    runtime().LoadSceneNow(kSceneLoading);
    tick();
    auto* part = engine::GameObject::Create("StrayLogo")->AddComponent<LogoFade>();
    tick();
    EXPECT_FALSE(part->enabled());
    EXPECT_TRUE(log().Contains("found no StartSceneManager", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace velkor::test
