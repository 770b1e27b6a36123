// The tutorial hero's subtitle as the run's voices drive it, the tutorial's dash pickups and the
// camera's aim over a low hero.
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundController.h"
#include "game/tutorial/TutorialDashController.h"
#include "game/tutorial/TutorialSubtitleController.h"
#include "game/world/Layers.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace velkor::test {
namespace {

class TutorialSubtitleTest : public TutorialTest {
  public:
    void Load() {
        TutorialTest::Load();
        runFor(0.3);  // the sound controller looks for the tutorial after 0.2 s
        engine::GameObject* g = engine::GameObject::Find("TutorialSubtitles");
        ASSERT_NE(g, nullptr);
        sub = g->GetComponent<TutorialSubtitleController>();
        ASSERT_NE(sub, nullptr);
        engine::GameObject* s = engine::GameObject::Find("SoundController");
        ASSERT_NE(s, nullptr);
        sound = s->GetComponent<SoundController>();
        ASSERT_NE(sound, nullptr);
    }
    std::string Line() { return sub->GetComponent<engine::Text>()->text; }
    float LineX() { return engine::RectTransform::Of(sub->gameObject()).anchoredPosition().x; }
    // Where the follow puts the line's x: over the tutorial hero's screen point.
    float HeroLineX() {
        float scale = sub->theCanvas ? sub->theCanvas->scaleFactor() : 1;
        if (scale <= 0) scale = 1;
        return cam().ReturnPlayerPosInScreenPoint().x / scale +
               SubtitleFollow::OffsetFor(rec().cameraAspect, sub->tuning).x;
    }

    TutorialSubtitleController* sub = nullptr;
    SoundController* sound = nullptr;
};

TEST_F(TutorialSubtitleTest, ALineSilencedAtOnceShowsAgainAtTheNextVoiceLine) {
    Load();
    sound->ShieldStart();
    EXPECT_EQ(Line(), sub->shieldStartText);
    EXPECT_FALSE(Line().empty());

    sub->HideSubtitleNow();  // as the friend's power starts
    EXPECT_TRUE(Line().empty());
    EXPECT_TRUE(sub->gameObject().activeSelf()) << "the tutorial's line keeps its object";
    tick(3);
    EXPECT_TRUE(Line().empty()) << "the cancelled hide timer and the follow stay stopped";

    PlaceHero(0, heroPos().y);  // short of the first gate, so time runs at full speed
    sound->ShieldEnd();
    EXPECT_EQ(Line(), sub->shieldEndText);
    tick();
    EXPECT_TRUE(sub->following());
    // The first line's hide was cancelled: only the new line's own 2 s hide it.
    runFor(1.5);
    EXPECT_EQ(Line(), sub->shieldEndText);
    runFor(0.7);
    EXPECT_TRUE(Line().empty());
}

TEST_F(TutorialSubtitleTest, TheLineFollowsTheTutorialHeroAlsoWithAStaleDeathFlag) {
    Load();
    ASSERT_EQ(rec().thePlayer.get(), nullptr) << "no run hero to follow by mistake";
    sound->ShieldStart();
    tick(2);
    EXPECT_NEAR(LineX(), HeroLineX(), 0.5f);
    EXPECT_GT(HeroLineX(), 0);

    // A death flag left from a run must neither hide nor stop the tutorial's line.
    rec().playerDead = true;
    const float before = LineX();
    PlaceHero(heroPos().x + 4, heroPos().y);  // ahead of the camera's follow for a moment
    tick();
    EXPECT_FALSE(Line().empty());
    EXPECT_GT(LineX(), before + 10);
    EXPECT_NEAR(LineX(), HeroLineX(), 0.5f);
    rec().playerDead = false;
}

TEST_F(TutorialTest, TheCoursesDashPickupsAreTheTutorials) {
    Load();
    int found = 0;
    while (engine::GameObject* p = engine::GameObject::Find("DashPickup")) {
        EXPECT_NE(p->GetComponent<TutorialDashController>(), nullptr);
        p->SetActive(false);
        ++found;
    }
    EXPECT_EQ(found, 2) << "pages 9 and 10 each have one";
}

TEST_F(TutorialTest, ADashPickupDashesTheTutorialHeroAndGoesAway) {
    struct Case {
        const char* name;
        int layer;
        bool heroDeadFlag;  // the run's pickup refuses a hero marked dead
        bool dashes;
        bool pickupLeft;
    };
    const Case cases[] = {
        {"the hero", layers::kHero, false, true, false},
        {"the hero with a death flag", layers::kHero, true, true, false},
        {"a kill box", layers::kKillBoxes, false, false, false},
        {"an enemy", layers::kGroundEnemies, false, false, true},
    };
    Load();
    OpenPage(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero().EndDashNow();
        hero().playerDead = c.heroDeadFlag;
        engine::GameObject* pickup = engine::GameObject::Create("Pickup");
        pickup->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        auto* rule = pickup->AddComponent<TutorialDashController>();
        engine::GameObject* other = engine::GameObject::Create("Other");
        other->SetLayer(c.layer);
        auto* touch = other->AddComponent<engine::BoxCollider2D>();
        touch->SetIsTrigger(true);
        rule->OnTriggerEnter2D(*touch);
        EXPECT_EQ(hero().dashActive, c.dashes);
        EXPECT_EQ(pickup->activeSelf(), c.pickupLeft);
        other->SetActive(false);
        pickup->SetActive(false);
    }
    hero().playerDead = false;
}

TEST_F(TutorialTest, ADashPickupGoesInTheBonusLevelAndOnALavaFloor) {
    Load();
    for (bool GlobalGameController::*flag :
         {&GlobalGameController::bonusLevelActive, &GlobalGameController::lavaFloorActive}) {
        engine::GameObject* pickup = engine::GameObject::Create("Pickup");
        pickup->AddComponent<TutorialDashController>();
        tick();
        EXPECT_TRUE(pickup->activeSelf());
        rec().*flag = true;
        tick();
        EXPECT_FALSE(pickup->activeSelf());
        rec().*flag = false;
    }
}

TEST_F(TutorialTest, TheCameraAimsAtHeightZeroOverAHeroBelowTheMarker) {
    Load();
    // Kept on the floor row (below the marker at -3.5) and left alone for the camera to settle.
    for (int i = 0; i < 90; ++i) {
        PlaceHero(10, -4.7f);
        tick();
    }
    EXPECT_NEAR(cam().transform().position().y, 0, 0.02f) << "the run's camera would aim at -0.2";
}

}  // namespace
}  // namespace velkor::test
