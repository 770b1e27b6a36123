// The intro comic on its real scene at a fixed 60 frames a second, with the hub loading behind it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/intro/IntroCameraController.h"
#include "game/intro/IntroFrameController.h"
#include "game/intro/IntroSceneManager.h"
#include "game/scenes/IntroScene.h"
#include "game/scenes/SceneTable.h"
#include "tests/game/intro/SoundWatch.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

using Kind = IntroTuning::Kind;

class IntroComicTest : public HeadlessTest {
  protected:
    // The first scene for its services, then the intro with `tuning`.
    void StartIntro(IntroTuning tuning = {}) {
        auto table = SceneTable();
        for (auto& scene : table)
            if (scene.name == kIntroSceneName) scene = IntroScene(std::move(tuning));
        engine::SceneManager::SetBuildTable(table);
        runtime().LoadSceneNow(kSceneStart);
        tick();
        runtime().LoadSceneNow(engine::SceneManager::BuildIndexOf(kIntroSceneName));
        manager = engine::FindObjectOfType<IntroSceneManager>();
        ASSERT_NE(manager, nullptr);
    }
    std::string scene() const { return engine::SceneManager::GetActiveScene().name(); }
    // Ticks until `done` or `seconds` pass; the time it took.
    double Until(std::function<bool()> done, double seconds) {
        double t = 0;
        while (!done() && t < seconds) {
            tick();
            t += 1.0 / 60;
        }
        return t;
    }
    template <class T = IntroFrameController>
    T* Frame(size_t i) {
        return manager->introFrames[i]->GetComponent<T>();
    }
    engine::AudioSource* Source(engine::Component& on) {
        auto* s = on.gameObject().AddComponent<engine::AudioSource>();
        s->SetClip(engine::AudioLibrary::Load("intro/star"));
        return s;
    }
    static IntroTuning OneFrame(Kind kind, engine::Vector2 start, float pageDelay = 30) {
        IntroTuning t;
        t.frames = {{"page1_city", start, {0, 0}, kind, kind == Kind::Last}};
        t.sceneFramesCount = {1};
        t.sceneDelays = {pageDelay};
        t.frameDelays = {0};
        return t;
    }
    IntroSceneManager* manager = nullptr;
};

// A tap before the hub has loaded to 90 % is remembered: the hub takes over as soon as it has,
// mid-comic, and "loading" replaces the prompt meanwhile.
TEST_F(IntroComicTest, ATapBeforeNinetyPercentIsRememberedAndLetsTheHubInOnceLoaded) {
    StartIntro();
    tick(6);
    ASSERT_TRUE(manager->tapToSkipText->activeSelf());
    manager->tapToSkipText->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(manager->tapToSkipText->activeSelf());
    EXPECT_TRUE(manager->loadingText->activeSelf());
    runFor(0.9);
    EXPECT_EQ(scene(), kIntroSceneName) << "the load starts after 1 s";
    const double took = Until([&] { return scene() == "Apartment_1"; }, 2);
    EXPECT_EQ(scene(), "Apartment_1");
    EXPECT_LT(took, 0.2);
}

// A comic over before the hub has loaded to 90 % has cleared its last page; the hub comes in
// once loaded, with no tap.
TEST_F(IntroComicTest, AComicEndingBeforeNinetyPercentLeavesNoFrameAndTheHubComesWithoutATap) {
    IntroTuning t = OneFrame(Kind::Plain, {0, 0}, 0.2f);
    StartIntro(t);
    runFor(0.5);
    EXPECT_TRUE(manager->changeScene);
    EXPECT_FALSE(manager->introFrames[0]->activeSelf());
    EXPECT_TRUE(manager->activeFrames.empty());
    EXPECT_EQ(scene(), kIntroSceneName);
    Until([&] { return scene() == "Apartment_1"; }, 1);
    EXPECT_EQ(scene(), "Apartment_1");
}

// Pages the frames cannot fill, and delay tables shorter than the frames, still end the comic.
TEST_F(IntroComicTest, PagesAskingForMoreFramesThanThereAreEndTheComic) {
    IntroTuning t = OneFrame(Kind::Plain, {0, 0});
    t.sceneFramesCount = {3};
    t.frameDelays = {};
    StartIntro(t);
    runFor(0.2);
    EXPECT_TRUE(manager->changeScene);
    EXPECT_TRUE(log().Contains("ran out of frames", engine::LogLevel::Warning));
}

// The sequence hides the prompt at its last frame; the loader shows it again at 90 %, and the
// comic's own end then lets the hub in.
TEST_F(IntroComicTest, ThePromptComesBackAtNinetyPercentAndTheComicsEndLetsTheHubIn) {
    IntroTuning t = OneFrame(Kind::Plain, {0, 0}, 3);
    t.frames.push_back({"page1_desk", {0, 0}, {0, 0}});
    t.sceneFramesCount = {2};
    t.frameDelays = {0, 0};
    StartIntro(t);
    tick(3);
    EXPECT_FALSE(manager->tapToSkipText->activeSelf()) << "hidden at the last frame";
    Until([&] { return manager->tapToSkipText->activeSelf(); }, 2);
    EXPECT_TRUE(manager->tapToSkipText->activeSelf());
    ASSERT_TRUE(manager->hubLoad());
    EXPECT_GE(manager->hubLoad()->progress, 0.9f);
    EXPECT_EQ(scene(), kIntroSceneName) << "no tap: the comic plays on";
    const double took = Until([&] { return scene() == "Apartment_1"; }, 4);
    EXPECT_EQ(scene(), "Apartment_1");
    EXPECT_GT(took, 1.5);
}

// Pages clear as a whole after their delay and the next page's frames follow.
TEST_F(IntroComicTest, APageClearsAfterItsDelayAndTheNextOneFollows) {
    StartIntro();
    runFor(4.5);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(manager->introFrames[i]->activeSelf()) << i;
    EXPECT_EQ(manager->activeFrames.size(), 3u);
    runFor(0.6);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(manager->introFrames[i]->activeSelf()) << i;
    EXPECT_FALSE(manager->introFrames[3]->activeSelf()) << "page 2 waits its frame delay";
    runFor(0.7);
    EXPECT_TRUE(manager->introFrames[3]->activeSelf());
    EXPECT_EQ(manager->activeFrames.size(), 1u);
}

// One zoom and one whoosh per fly-in: from far the zoom starts 100 units out, from near at once;
// the frame holds 1.9 s at 1.5 and then zooms back to 1.
TEST_F(IntroComicTest, EachFlyInZoomsAndWhooshesOnceThenHoldsAndZoomsOut) {
    struct Case {
        engine::Vector2 start;
        bool atOnce;
    };
    for (const Case& c : {Case{{-600, 0}, false}, Case{{60, 0}, true}}) {
        SCOPED_TRACE(c.start.x);
        restartRuntime();
        StartIntro(OneFrame(Kind::Plain, c.start));
        IntroFrameController* f = Frame(0);
        SoundWatch whoosh{f->whooshIn.get()};
        Until([&] { return f->gameObject().activeSelf(); }, 1);  // enabled: it starts flying
        whoosh.Sample();
        EXPECT_EQ(whoosh.starts, c.atOnce ? 1 : 0);
        float top = 1, zoomedAt = -1, outAt = -1;
        for (double t = 0; t < 8; t += 1.0 / 60) {
            tick();
            whoosh.Sample();
            const float s = f->transform().localScale().x;
            if (s >= f->zoomScale && zoomedAt < 0) zoomedAt = static_cast<float>(t);
            if (zoomedAt >= 0 && s < top && outAt < 0) outAt = static_cast<float>(t);
            top = std::max(top, s);
        }
        EXPECT_EQ(whoosh.starts, 1);
        EXPECT_EQ(f->transform().localPosition(), f->targetPosition);
        EXPECT_LT(top, f->zoomScale + 0.01f);
        EXPECT_NEAR(outAt - zoomedAt, f->zoomDuration, 0.05);
        EXPECT_LE(f->transform().localScale().x, 1.0f) << "back to full size";
        EXPECT_GT(f->transform().localScale().x, 0.99f);
    }
}

// The shock frame holds 3 s, shakes from 1.75 s after its zoom starts (with its sound) until its
// zoom-out, then dives into the screen.
TEST_F(IntroComicTest, TheShockFrameHoldsThreeSecondsAndShakesUntilItsZoomOut) {
    StartIntro(OneFrame(Kind::Shock, {50, 0}));
    auto* f = Frame<IntroShockFrameController>(0);
    SoundWatch shock{f->electrocute.get()};
    // Enabled 50 units out, the zoom starts at once: times below count from here.
    Until([&] { return f->gameObject().activeSelf(); }, 1);
    auto sample = [&](double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            tick();
            shock.Sample();
        }
    };
    sample(1.7);
    EXPECT_FALSE(f->shake);
    EXPECT_EQ(shock.starts, 0);
    EXPECT_EQ(f->transform().localPosition(), f->targetPosition);
    sample(0.1);
    EXPECT_TRUE(f->shake);
    EXPECT_EQ(shock.starts, 1);
    sample(0.1);
    EXPECT_NE(f->transform().localPosition(), f->targetPosition) << "shaking";
    EXPECT_LT(f->shake_intensity, 5.0f);
    sample(2.2);  // 4.1 s: still holding
    EXPECT_TRUE(f->shake);
    EXPECT_NEAR(f->transform().localScale().x, f->zoomScale, 0.01);
    sample(0.4);  // 4.5 s: the zoom-out began at 4.25 s
    EXPECT_FALSE(f->shake);
    EXPECT_GT(f->transform().localScale().x, f->zoomScale + 0.05f) << "the final zoom grows";
    const engine::Vector3 stopped = f->transform().localPosition();
    sample(0.2);
    EXPECT_EQ(f->transform().localPosition(), stopped);
}

// Only the frame marked very last plays the closing voices, the second 0.5 s after the first;
// its colour fade ends exactly at the background colour however long the zoom runs.
TEST_F(IntroComicTest, OnlyTheVeryLastFramePlaysTheVoicesAndItsFadeStaysWithinRange) {
    IntroTuning t = OneFrame(Kind::Last, {50, 0});
    t.frames.push_back({"page1_desk", {0, 50}, {0, 0}, Kind::Last, false});
    t.sceneFramesCount = {2};
    t.frameDelays = {0, 0};
    StartIntro(t);
    auto* last = Frame<IntroSceneLastFrameController>(0);
    auto* other = Frame<IntroSceneLastFrameController>(1);
    ASSERT_TRUE(last->veryLastFrame && !other->veryLastFrame);
    other->zudizEndVoice = Source(*other);
    other->viruvEndVoice = Source(*other);
    SoundWatch voices[] = {{last->zudizEndVoice.get()}, {last->viruvEndVoice.get()},
                           {other->zudizEndVoice.get()}, {other->viruvEndVoice.get()}};
    double firstAt = -1, secondAt = -1;
    for (double s = 0; s < 14; s += 1.0 / 60) {
        tick();
        if (voices[0].Sample()) firstAt = s;
        if (voices[1].Sample()) secondAt = s;
        voices[2].Sample();
        voices[3].Sample();
    }
    EXPECT_EQ(voices[0].starts, 1);
    EXPECT_EQ(voices[1].starts, 1);
    EXPECT_EQ(voices[2].starts + voices[3].starts, 0);
    EXPECT_NEAR(firstAt, 1.25 + 1.9, 0.05) << "at the zoom-out";
    EXPECT_NEAR(secondAt - firstAt, 0.5, 1.5 / 60);
    EXPECT_FLOAT_EQ(last->fadeParameter(), 1);
    EXPECT_EQ(last->gameObject().GetComponent<engine::Image>()->color, last->fadeColor);
    EXPECT_FLOAT_EQ(last->fadeColor.a, 1);
}

// The camera fades the scene in from its texture and then stops drawing the fade.
TEST_F(IntroComicTest, TheCameraFadesInAndThenStops) {
    StartIntro();
    auto* camera = engine::FindObjectOfType<IntroCameraController>();
    ASSERT_NE(camera, nullptr);
    runFor(0.5);
    EXPECT_NEAR(camera->alphaIn, 1 - 0.5 * camera->fadeSpeedIn, 0.03);
    EXPECT_TRUE(camera->fadeIn);
    runFor(1.0 / camera->fadeSpeedIn);
    EXPECT_FLOAT_EQ(camera->alphaIn, 0);
    EXPECT_FALSE(camera->fadeIn);
}

}  // namespace
}  // namespace velkor::test
