// The look's small parts: foreground props sliding by during play and gone in the bonus level,
// background copies that always cover the view, objects of one event only, and the event's enemy
// animators (a missing one keeps the enemy's own).
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/GlobalGameController.h"
#include "game/world/EnemyEventSkinner.h"
#include "game/world/EnvironmentManager.h"
#include "game/world/ForegroundController.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::GameObject;
using velkor::GlobalGameController;

class EnvironmentPiecesTest : public velkor::test::HeadlessTest {
  protected:
    GlobalGameController* record = nullptr;
    void SetUp() override {
        HeadlessTest::SetUp();
        record = GameObject::Create("Record")->AddComponent<GlobalGameController>();
    }
};

TEST_F(EnvironmentPiecesTest, AForegroundPropSlidesOnlyDuringPlayAndLeavesForTheBonusLevel) {
    GameObject* prop = GameObject::Create("prop_bush");
    prop->AddComponent<velkor::ForegroundController>();
    prop->transform().SetPosition({10, -4, 0});
    tick(30);
    EXPECT_EQ(prop->transform().position().x, 10) << "still before the run starts";
    record->gameStarted = true;
    runFor(1.0);
    // The prop moves left at 9 units a second, so one second takes it from 10 to 1. The small
    // tolerance allows for how the second divides into frames.
    EXPECT_NEAR(prop->transform().position().x, 10 - 9, 0.01f);
    // The run is still marked as started, so the bonus level takes precedence, and a single frame
    // is enough for the prop to go.
    record->bonusLevelActive = true;
    tick();
    EXPECT_FALSE(prop->activeSelf());
}

TEST_F(EnvironmentPiecesTest, TwoLeapfroggingCopiesCoverTheViewWhateverTheSpeed) {
    // A row as wide as a 30-unit sprite; the view is 26.7 units wide around the parent's x.
    auto sprite = engine::MakeSprite(engine::Framebuffer::Solid(720, 4, engine::Color::white()),
                                     "row", {0.5f, 0});
    GameObject* parent = GameObject::Create("Background");
    for (float speed : {-1.0f, -4.0f, -25.0f}) {
        SCOPED_TRACE(speed);
        engine::Transform* copies[2];
        for (int i = 0; i < 2; ++i) {
            GameObject* g = GameObject::Create("Copy", &parent->transform());
            g->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
            g->AddComponent<velkor::ScrollingBackground>()->scrollSpeed = speed;
            g->AddComponent<velkor::RepeatingBackground>();
            // The copies start at -7.5 and 22.5. With 15 units to each side they cover -22.5 to
            // 37.5 without a gap, which is more than the view needs.
            g->transform().SetLocalPosition({30.0f * static_cast<float>(i) - 7.5f, 0, 0});
            copies[i] = &g->transform();
        }
        for (int f = 0; f < 600; ++f) {
            tick();
            float a = copies[0]->localPosition().x, b = copies[1]->localPosition().x;
            // The copies pass each other as they wrap, so which one is on the left changes.
            // Sorting first lets the edge and gap checks hold for either order.
            if (a > b) std::swap(a, b);
            // Half of the 26.7-unit view is 13.35, and the limit sits just inside it. Overlapping
            // copies are allowed; only uncovered edges and gaps fail.
            ASSERT_LE(a - 15, -13.34f) << "left edge uncovered at frame " << f;
            ASSERT_GE(b + 15, 13.34f) << "right edge uncovered at frame " << f;
            ASSERT_LE(b - 15, a + 15 + 1e-3f) << "a gap between the copies at frame " << f;
        }
        for (auto* t : copies) engine::Destroy(&t->gameObject());
        // The frame lets the removal take effect before the next speed builds its own pair under
        // the same parent.
        tick();
    }
}

TEST_F(EnvironmentPiecesTest, AnEventObjectStaysOnlyUnderItsEvent) {
    struct Case {
        const char* event;
        bool stays;
    };
    // Having no event and having a different event must both switch the object off; only an exact
    // match keeps it.
    for (Case c : {Case{"halloween", true}, Case{"", false}, Case{"winter", false}}) {
        record->currentEvent = c.event;
        GameObject* g = GameObject::Create("Pumpkin");
        g->AddComponent<velkor::EventSpecificObjectDisabler>()->eventName = "halloween";
        tick();
        EXPECT_EQ(g->activeSelf(), c.stays) << "event '" << c.event << "'";
    }
}

class EnemyEventSkinnerTest : public EnvironmentPiecesTest {
  protected:
    // The enemy gets a controller with the single state Walk. The skinner derives the event
    // controller from this one's name, so the controller must be set before the first frame, and
    // the name decides whether an event look is found.
    engine::Animator* Enemy(const std::string& controller) {
        auto ctl = std::make_shared<engine::AnimatorController>();
        ctl->name = controller;
        ctl->states.push_back({"Walk", {}, 1});
        GameObject* g = GameObject::Create("Runner");
        g->AddComponent<engine::SpriteRenderer>();
        auto* animator = g->AddComponent<engine::Animator>();
        animator->SetController(ctl);
        g->AddComponent<velkor::EnemyEventSkinner>();
        return animator;
    }
};

TEST_F(EnemyEventSkinnerTest, TheEventSwapsInTheHalloweenController) {
    record->currentEvent = "halloween";
    engine::Animator* a = Enemy("runner");
    tick();
    ASSERT_TRUE(a->runtimeAnimatorController());
    EXPECT_EQ(a->runtimeAnimatorController()->name, "runner_halloween");
    // The controller made in Enemy has no such state, so finding it proves that a different
    // controller was loaded and that the old one was not merely renamed.
    EXPECT_GE(a->runtimeAnimatorController()->StateIndex("WalkRight"), 0);
}

TEST_F(EnemyEventSkinnerTest, WithoutTheEventOrWithoutAnEventLookTheEnemyKeepsItsOwn) {
    engine::Animator* plain = Enemy("runner");
    tick();
    EXPECT_EQ(plain->runtimeAnimatorController()->name, "runner");

    record->currentEvent = "halloween";
    // The path is the controller's name with _halloween added. When nothing is found there the
    // failure is logged and the enemy keeps the controller it had.
    ExpectLoggedError("no controller at 'Art/Animations/nosuch_halloween'");
    engine::Animator* odd = Enemy("nosuch");
    tick();
    EXPECT_EQ(odd->runtimeAnimatorController()->name, "nosuch");
    EXPECT_TRUE(log().Contains("keeps 'nosuch'"));
}

}  // namespace
