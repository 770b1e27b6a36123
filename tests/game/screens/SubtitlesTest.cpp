// The speech subtitles on the real run scene: how long a line stays, what hides it at once,
// where it sits beside its speaker, and which line each call shows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Find.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/RunSubtitles.h"
#include "game/screens/DogSubtitlesController.h"
#include "game/screens/PlayerSubtitlesController.h"
#include "game/world/MiscGenerator.h"
#include "tests/game/run/RunSceneFixture.h"

namespace velkor::test {
namespace {

class SubtitlesTest : public RunSceneTest {
  protected:
    void TearDown() override {
        SkinService::current = nullptr;
        RunSceneTest::TearDown();
    }
    // The scene, with its two subtitles found while both are on.
    void LoadRun(bool begin = true) {
        Load(begin);
        heroLines_ = engine::FindObjectOfType<PlayerSubtitlesController>();
        dogLines_ = engine::FindObjectOfType<DogSubtitlesController>();
        ASSERT_TRUE(heroLines_ && dogLines_);
    }
    PlayerSubtitlesController& heroLines() { return *heroLines_; }
    DogSubtitlesController& dogLines() { return *dogLines_; }
    static std::string Shown(engine::Component& c) {
        if (!c.gameObject().activeInHierarchy()) return "";
        auto* t = c.GetComponent<engine::Text>();
        return t ? t->text : "";
    }
    static engine::Vector2 At(engine::Component& c) {
        return engine::RectTransform::Of(c.gameObject()).anchoredPosition();
    }
    // What the sound controller does before each line: the object off and on, so it shows afresh.
    static void Restart(engine::Component& c) {
        c.gameObject().SetActive(false);
        c.gameObject().SetActive(true);
    }
    float canvasScale() {
        auto* canvas = engine::FindObjectOfType<engine::Canvas>();
        return canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    }

    engine::Ref<PlayerSubtitlesController> heroLines_;
    engine::Ref<DogSubtitlesController> dogLines_;
};

// A newer line outlives the older line's timer and stays its own full 2 s.
TEST_F(SubtitlesTest, ALineReplacedByANewerOneIsHiddenOnlyByTheNewerTimer) {
    LoadRun();
    StartRun();
    PlayerSubtitlesController& h = heroLines();
    Restart(h);
    h.KilledEnemy(0);
    EXPECT_EQ(Shown(h), h.killEnemyTexts[0]);
    runFor(1.0);
    Restart(h);
    h.KilledEnemy(1);
    runFor(1.9);  // the first line's timer ran out 0.9 s ago
    EXPECT_EQ(Shown(h), h.killEnemyTexts[1]);
    EXPECT_TRUE(h.following());
    runFor(0.15);
    EXPECT_EQ(Shown(h), "");
    EXPECT_FALSE(h.following());
    // The counters are level again: the next line lasts its 2 s too.
    h.ShieldStarted();
    runFor(1.9);
    EXPECT_EQ(Shown(h), h.shieldStartText);
    runFor(0.15);
    EXPECT_EQ(Shown(h), "");
}

// The bonus level and the hero's death clear both lines in the frame they begin, and the hero's
// line stops following there.
TEST_F(SubtitlesTest, BonusLevelAndDeathHideBothLinesAtOnce) {
    struct Case {
        const char* name;
        std::function<void(SubtitlesTest&)> begin;
    };
    const Case cases[] = {
        {"bonus level", [](SubtitlesTest& t) { t.gm().StartBonusLevel(); }},
        {"death", [](SubtitlesTest& t) { t.hero().PlayerDead(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartRuntime();
        LoadRun();
        StartRun();
        PlayerSubtitlesController& h = heroLines();
        DogSubtitlesController& d = dogLines();
        Restart(h);
        h.PowerupStarted(0);
        d.ShowSubtitleText();
        tick();
        const engine::Vector2 before = At(h);
        c.begin(*this);
        tick();
        EXPECT_EQ(Shown(h), "");
        EXPECT_EQ(Shown(d), "");
        EXPECT_FALSE(h.following());
        EXPECT_FALSE(d.following());
        EXPECT_FALSE(h.gameObject().activeSelf()) << "the hero's line switches its object off";
        EXPECT_EQ(At(h).x, before.x);
        // A line asked for meanwhile is cleared in its first frame.
        Restart(h);
        h.ShieldEnded();
        d.ShowSubtitleText();
        tick();
        EXPECT_EQ(Shown(h), "");
        EXPECT_EQ(Shown(d), "");
    }
}

// The offset by screen shape, read off the line's place beside the hero: both band edges are
// 4:3, only strictly between them is 16:10.
TEST_F(SubtitlesTest, OffsetFollowsTheScreenShapeBandsWithBothEdgesAs4To3) {
    LoadRun();
    PlayerSubtitlesController& h = heroLines();
    h.tuning.heightDamping = 1e6f;  // the height lands at once, so the offset reads off whole
    const SubtitlesTuning& t = h.tuning;
    const std::pair<float, engine::Vector3> cases[] = {
        {1.33f, t.posCorrectionVector43},       {1.55f, t.posCorrectionVector43},
        {1.5501f, t.posCorrectionVector1610},  {1.6f, t.posCorrectionVector1610},
        {1.6499f, t.posCorrectionVector1610},  {1.65f, t.posCorrectionVector43},
        {1.6501f, t.posCorrectionVector},      {2.1f, t.posCorrectionVector},
    };
    for (auto [aspect, offset] : cases) {
        SCOPED_TRACE(aspect);
        rec().cameraAspect = aspect;
        Restart(h);
        h.MetAntiZudiz();
        tick();
        engine::Vector3 screen = cam().ReturnPlayerPosInScreenPoint() / canvasScale();
        EXPECT_NEAR(At(h).x - screen.x, offset.x, 0.01f);
        EXPECT_NEAR(At(h).y - screen.y, offset.y, 0.01f);
    }
}

// The x keeps with the speaker at once; the height closes heightDamping x frame time of its gap
// each frame.
TEST_F(SubtitlesTest, FollowTakesTheXAtOnceAndEasesTheHeight) {
    LoadRun();
    tick(60);  // hero and camera at rest before the start
    PlayerSubtitlesController& h = heroLines();
    const float scale = canvasScale();
    const engine::Vector3 offset = SubtitleFollow::OffsetFor(rec().cameraAspect, h.tuning);
    const engine::Vector3 target = cam().ReturnPlayerPosInScreenPoint() / scale + offset;
    ASSERT_GT(std::fabs(target.y - At(h).y), 20) << "the line starts away from its place";
    const float start = At(h).y;
    const float share = h.tuning.heightDamping * static_cast<float>(kFrame);
    Restart(h);
    h.StartedGame("normal");
    tick();
    EXPECT_NEAR(At(h).x, target.x, 0.01f);
    EXPECT_NEAR(At(h).y, start + (target.y - start) * share, 0.01f);
    tick(9);
    EXPECT_NEAR(At(h).y, target.y + (start - target.y) * std::pow(1 - share, 10.0f), 0.05f);

    // The dog's line beside the dog, with its own offset.
    DogSubtitlesController& d = dogLines();
    d.tuning.heightDamping = 1e6f;
    d.ShowSubtitleText();
    tick();
    const engine::Vector3 dogAt = cam().ReturnDogPosInScreenPoint() / scale +
                                  SubtitleFollow::OffsetFor(rec().cameraAspect, d.tuning);
    EXPECT_NEAR(At(d).x, dogAt.x, 0.01f);
    EXPECT_NEAR(At(d).y, dogAt.y, 0.01f);
    EXPECT_NE(At(d).x, At(h).x);
}

TEST_F(SubtitlesTest, TheCatMeowsEveryOtherKindBarks) {
    LoadRun();
    DogSubtitlesController& d = dogLines();
    d.ShowSubtitleText();
    EXPECT_EQ(Shown(d), d.viruvSubtitleText) << "no skin catalogue yet";
    runFor(1.1);
    auto* skins = engine::GameObject::Create("Skins")->AddComponent<DogSkins>();
    skins->ready = true;
    SkinService::current = skins;
    for (int type : {0, 1, 2, 4, 5}) {
        SCOPED_TRACE(type);
        skins->dogType = type;
        d.ShowSubtitleText();
        EXPECT_EQ(Shown(d), type == 5 ? d.catSubtitleText : d.viruvSubtitleText);
        runFor(1.1);
        EXPECT_EQ(Shown(d), "");
    }
    EXPECT_NE(d.catSubtitleText, d.viruvSubtitleText);
}

TEST_F(SubtitlesTest, OnlyHardcoreShowsTheHardcoreStartLine) {
    LoadRun();
    PlayerSubtitlesController& h = heroLines();
    ASSERT_NE(h.startGameHardcoreText, h.startGameNormalText);
    const std::pair<const char*, bool> cases[] = {
        {"hardcore", true}, {"normal", false}, {"", false}, {"Hardcore", false}, {"rage", false},
    };
    for (auto [mode, hard] : cases) {
        SCOPED_TRACE(mode);
        Restart(h);
        h.StartedGame(mode);
        EXPECT_EQ(Shown(h), hard ? h.startGameHardcoreText : h.startGameNormalText);
    }
}

// A friend's power silences the dog at once; the bark after it still gets its full second, the
// cancelled timer of the first one taking nothing away.
TEST_F(SubtitlesTest, FriendPowerSilencesTheBarkAndTheNextBarkKeepsItsSecond) {
    LoadRun();
    StartRun();
    DogSubtitlesController& d = dogLines();
    PlayerSubtitlesController& h = heroLines();
    MiscGenerator& misc = *engine::FindObjectOfType<MiscGenerator>();
    d.ShowSubtitleText();
    Restart(h);
    h.MetFriend(2);
    runFor(0.5);
    misc.onHideSubtitlesNow.Emit();
    EXPECT_EQ(Shown(d), "");
    EXPECT_FALSE(h.gameObject().activeSelf());
    runFor(0.2);
    d.ShowSubtitleText();
    runFor(0.9);  // past the first bark's cancelled hide at 1.0 s
    EXPECT_EQ(Shown(d), d.viruvSubtitleText);
    runFor(0.15);
    EXPECT_EQ(Shown(d), "");
    // The hero's line shows again once the sound controller switches its object back on.
    Restart(h);
    h.MetFriend(0);
    EXPECT_EQ(Shown(h), h.meetFriendTexts[0]);
}

// An index the list lacks shows nothing and leaves the shown line's timing alone.
TEST_F(SubtitlesTest, AnIndexOutsideItsListShowsNothing) {
    LoadRun();
    PlayerSubtitlesController& h = heroLines();
    using Call = void (PlayerSubtitlesController::*)(int);
    const std::pair<Call, int> cases[] = {
        {&PlayerSubtitlesController::KilledEnemy, -1},
        {&PlayerSubtitlesController::KilledEnemy, kKillEnemyLines},
        {&PlayerSubtitlesController::SpottedShooter, kSpotShooterLines},
        {&PlayerSubtitlesController::SpottedEnemy, kSpotEnemyLines + 7},
        {&PlayerSubtitlesController::MetFriend, kMeetFriendLines},
        {&PlayerSubtitlesController::PowerupStarted, kPowerupStartLines},
    };
    for (auto [call, index] : cases) {
        SCOPED_TRACE(index);
        Restart(h);
        (h.*call)(index);
        EXPECT_EQ(Shown(h), "");
        EXPECT_FALSE(h.following());
    }
    for (auto [call, index] : cases) {
        SCOPED_TRACE(index);
        Restart(h);
        h.SpottedShooter(0);
        runFor(1.0);
        (h.*call)(index);
        EXPECT_EQ(Shown(h), h.spotShooterTexts[0]);
        runFor(1.05);
        EXPECT_EQ(Shown(h), "") << "the ignored line counted as shown";
    }
}

TEST_F(SubtitlesTest, EveryLineListMatchesItsCountAndNoLineIsBlank) {
    LoadRun();
    PlayerSubtitlesController& h = heroLines();
    const std::pair<const std::vector<std::string>*, int> lists[] = {
        {&h.killEnemyTexts, kKillEnemyLines},   {&h.spotShooterTexts, kSpotShooterLines},
        {&h.spotEnemyTexts, kSpotEnemyLines},   {&h.meetFriendTexts, kMeetFriendLines},
        {&h.powerupStartTexts, kPowerupStartLines},
    };
    for (auto [list, count] : lists) {
        EXPECT_EQ(list->size(), static_cast<size_t>(count));
        for (const std::string& line : *list) EXPECT_FALSE(line.empty());
    }
    for (const std::string* line : {&h.shieldStartText, &h.shieldEndText, &h.startGameNormalText,
                                    &h.startGameHardcoreText, &h.antiZudizText,
                                    &dogLines().viruvSubtitleText, &dogLines().catSubtitleText})
        EXPECT_FALSE(line->empty());
}

// A picture of a line beside the hero in play, and its cream glyphs on the frame.
TEST_F(SubtitlesTest, PictureOfALineBesideTheHero) {
    InstallSceneTable();
    runtime().LoadSceneNow(kSceneEndless1);
    heroLines_ = engine::FindObjectOfType<PlayerSubtitlesController>();
    dogLines_ = engine::FindObjectOfType<DogSubtitlesController>();
    tick();
    gm().StartGame();
    runFor(1.5);
    PlayerSubtitlesController& h = heroLines();
    Restart(h);
    h.StartedGame("normal");
    dogLines().ShowSubtitleText();
    runFor(0.6);
    ASSERT_EQ(Shown(h), h.startGameNormalText);
    TakePicture("subtitles.png", "VELKOR_SUBTITLES_PICTURE");

    engine::RenderSystem::Get().SetPostProcessingEnabled(false);
    tick();
    const engine::Framebuffer& fb = engine::RenderSystem::Get().framebuffer();
    // The text's box, in frame pixels (origin top left).
    engine::Vector3 c[4];
    engine::RectTransform::Of(h.gameObject()).GetWorldCorners(c);
    int cream = 0;
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x) {
            bool inside = x >= c[0].x && x <= c[0].x + 120 && fb.height() - y >= c[0].y &&
                          fb.height() - y <= c[1].y;
            if (inside && (fb.Get(x, y) | 0xff000000u) == engine::PixelFromHex(0xfff4d6)) ++cream;
        }
    EXPECT_GT(cream, 30) << "the line's glyphs show in its box";
}

}  // namespace
}  // namespace velkor::test
