// The dog on the real run scene: the follow and its floor line, what it senses under itself, the
// shield's grow and shrink, the running loop by dog kind, the bonus level and the death spin.
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/SkinService.h"
#include "tests/game/companions/CompanionsFixture.h"

namespace velkor::test {
namespace {

class DogTest : public CompanionsTest {
  protected:
    engine::Vector3 dogPos() { return dog().transform().position(); }
    float scale() { return dog().transform().localScale().x; }
    bool animatorBool(const char* name) {
        return dog().GetComponent<engine::Animator>()->GetBool(name);
    }
};

TEST_F(DogTest, FollowsBehindTheHeroAndKeepsAboveTheFloorLineUntilTheHeroDies) {
    Load();
    StartRun();
    runFor(1);
    EXPECT_EQ(dog().target.get(), &hero().transform());
    EXPECT_FLOAT_EQ(dogPos().x, heroPos().x + friends().dog.distance);
    EXPECT_NEAR(dogPos().y, heroPos().y + dog().height, 0.01f);

    // Up a row, the height follows damped: part of the way each frame, all of it in time.
    PlaceHero(20, tuning().middleTop, 1);
    float before = dogPos().y;
    tick();
    float goal = heroPos().y + dog().height;
    EXPECT_GT(dogPos().y, before);
    EXPECT_LT(dogPos().y, goal - 1);
    hero().moveSpeed = 0;
    runFor(4);
    EXPECT_NEAR(dogPos().y, heroPos().y + dog().height, 0.05f);

    // Whatever it follows below the floor line, the dog stays on the line while the hero lives.
    auto* below = engine::GameObject::Create("Below");
    below->transform().SetPosition({heroPos().x, -6.5f, 0});
    dog().target = &below->transform();
    runFor(2);
    EXPECT_EQ(dogPos().y, DogController::kFloorY);
    EXPECT_FLOAT_EQ(dogPos().x, below->transform().position().x + dog().distance);
    // Once the hero is dead the line no longer holds it.
    hero().PlayerDead();
    runFor(2);
    EXPECT_LT(dogPos().y, DogController::kFloorY - 1);
}

TEST_F(DogTest, SensesGroundAndWiresUnderItself) {
    struct Case {
        const char* name;
        float x, feet;
        bool grounded, wires;
    };
    // The hero stands still before the start; the dog settles beside it.
    for (Case c : {Case{"floor", 4, tuning().floorTop, true, false},
                   Case{"middle row", 16.4f, tuning().middleTop, true, false},
                   Case{"wires", 52, tuning().middleTop, false, true}}) {
        SCOPED_TRACE(c.name);
        restartRuntime();
        Load();
        PlaceHero(c.x, c.feet, 1);
        runFor(4);
        EXPECT_EQ(dog().grounded, c.grounded);
        EXPECT_EQ(dog().wiresGrounded, c.wires);
        EXPECT_EQ(dog().wiresAnimationRequired, c.wires);
        EXPECT_EQ(animatorBool("NotGrounded"), !c.grounded);
        EXPECT_EQ(animatorBool("Wires"), c.wires);
        EXPECT_EQ(dog().wiresVfx->activeSelf(), c.wires);
            // Wires are no ground: the top-of-a-jump flag is up, the wires animation wins.
        EXPECT_EQ(dog().jumpingMiddle, c.wires);
    }
}

TEST_F(DogTest, FollowsTheHerosJumpUpAndDown) {
    Load();
    PlaceHero(4, tuning().floorTop, 30);
    hero().MoveUp();
    bool rose = false, fell = false;
    float top = dogPos().y;
    for (int f = 0; f < 120; ++f) {
        tick();
        top = std::max(top, dogPos().y);
        if (!dog().grounded && dog().jumpingUp && animatorBool("JumpingUp")) rose = true;
        if (rose && !dog().grounded && !dog().jumpingUp && animatorBool("NotGrounded"))
            fell = true;
    }
    EXPECT_TRUE(rose);
    EXPECT_TRUE(fell);
    EXPECT_GT(top, DogController::kFloorY + 0.5f);
    EXPECT_TRUE(dog().grounded);
}

TEST_F(DogTest, HearsTheHeroOnTheWires) {
    Load();
    hero().onWires.Emit(true);
    EXPECT_TRUE(dog().playerOnWires);
    hero().onWires.Emit(false);
    EXPECT_FALSE(dog().playerOnWires);
}

TEST_F(DogTest, ShieldGrowsAndShrinksOnGameTime) {
    Load();
    StartRun();
    int starts = 0, ends = 0;
    auto* listener = engine::GameObject::Create("Listener");
    dog().onShieldStartVoice.Connect(*listener, [&] { ++starts; });
    dog().onShieldEndVoice.Connect(*listener, [&] { ++ends; });
    const float store = dog().distance;

    dog().StartShield();
    EXPECT_EQ(dog().tag(), "dogshield");
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(dog().GetComponent<engine::Animator>()->speed(), 0.7f);
    // One step toward the shield's place, not the whole way.
    EXPECT_GT(dog().distance, store);
    EXPECT_LT(dog().distance, dog().distanceShield());
    EXPECT_FALSE(dog().shieldVfx->activeSelf());

    // Stopped time stops the growth.
    engine::Time::SetTimeScale(0);
    tick(30);
    EXPECT_NEAR(scale(), DogController::kDefaultScale, 0.02f);
    EXPECT_FALSE(dog().shieldVfx->activeSelf());
    engine::Time::SetTimeScale(1);

    runFor(0.25);
    EXPECT_NEAR(scale(), 0.75f, 0.03f);
    EXPECT_TRUE(dog().shieldVfx->activeSelf());
    runFor(0.3);
    EXPECT_EQ(scale(), DogController::kDogShieldScale);
    tick(5);
    EXPECT_EQ(scale(), DogController::kDogShieldScale);
    EXPECT_EQ(dog().tag(), "dogshield");

    dog().StopShield();
    EXPECT_EQ(dog().tag(), "dog");
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(dog().shieldVfx->activeSelf());
    EXPECT_EQ(dog().GetComponent<engine::Animator>()->speed(), 1);
    runFor(0.25);
    EXPECT_NEAR(scale(), 0.75f, 0.03f);
    runFor(0.3);
    EXPECT_EQ(scale(), DogController::kDefaultScale);
    // A second stop with no shield on says nothing.
    dog().StopShield();
    EXPECT_EQ(ends, 1);
}

TEST_F(DogTest, AShieldStoppedJustAfterItStartedLeavesTheDogAtItsSize) {
    Load();
    StartRun();
    dog().StartShield();
    tick(3);
    dog().StopShield();
    bool glowShown = false;
    for (int f = 0; f < 60; ++f) {
        tick();
        glowShown = glowShown || dog().shieldVfx->activeSelf();
    }
    EXPECT_EQ(scale(), DogController::kDefaultScale);
    EXPECT_FALSE(glowShown) << "the glow due after the start came after the stop";
    runFor(1);
    EXPECT_EQ(scale(), DogController::kDefaultScale);
}

TEST_F(DogTest, RunningLoopByDogKind) {
    struct Case {
        int kind;
        bool large, small;
    };
    for (Case c : {Case{0, true, false}, Case{1, true, false}, Case{2, false, true},
                   Case{3, false, false}, Case{4, false, false}, Case{5, false, false}}) {
        SCOPED_TRACE(c.kind);
        restartRuntime();
        Load(false);
        dog().SetTypeOfDog(c.kind);
        tick(60);
        ASSERT_TRUE(dog().grounded);
        EXPECT_TRUE(sound().dogRunningShouldPlay);
        EXPECT_EQ(dog().largeDogRunningSound->isPlaying(), c.large);
        EXPECT_EQ(dog().smallDogRunningSound->isPlaying(), c.small);

        // Off the ground both loops stop and the flag drops.
        dog().transform().SetPosition({0, 2, 0});
        dog().target = nullptr;
        tick(2);
        EXPECT_FALSE(dog().grounded);
        EXPECT_FALSE(sound().dogRunningShouldPlay);
        EXPECT_FALSE(dog().largeDogRunningSound->isPlaying());
        EXPECT_FALSE(dog().smallDogRunningSound->isPlaying());
    }
}

TEST_F(DogTest, TakesItsKindOnceTheSkinCatalogueIsReady) {
    Load(false);
    auto* skins = engine::GameObject::Create("Skins")->AddComponent<DogSkins>();
    SkinService::current = skins;
    skins->dogType = 5;
    tick(30);
    EXPECT_EQ(dog().currentDogType(), 0);
    EXPECT_TRUE(dog().largeDogRunningSound->isPlaying()) << "kind 0 until the kind is known";
    skins->ready = true;
    tick(2);
    EXPECT_EQ(dog().currentDogType(), 5);
    SkinService::current = nullptr;
}

TEST_F(DogTest, BonusLevelHidesTheDogAndItsEndSetsAGrownDogBack) {
    Load();
    StartRun();
    auto* sprite = dog().GetComponent<engine::SpriteRenderer>();
    gm().onDogVisible.Emit(false);
    EXPECT_FALSE(sprite->enabled());
    gm().onDogVisible.Emit(true);
    EXPECT_TRUE(sprite->enabled());

    // Grown by a shield that has ended, still shrinking: back to its size at once.
    dog().StartShield();
    runFor(0.6);
    dog().StopShield();
    tick();
    ASSERT_GT(scale(), DogController::kDefaultScale);
    gm().onDogCheckScale.Emit();
    EXPECT_EQ(scale(), DogController::kDefaultScale);
    tick(10);
    EXPECT_EQ(scale(), DogController::kDefaultScale);

    // A shield still on keeps its size.
    dog().StartShield();
    runFor(0.6);
    gm().onDogCheckScale.Emit();
    EXPECT_EQ(scale(), DogController::kDogShieldScale);

    // The glow shown through the bonus level is hidden once it is over.
    rec().bonusLevelActive = true;
    tick();
    EXPECT_TRUE(dog().checkShieldVfx);
    EXPECT_TRUE(dog().shieldVfx->activeSelf());
    rec().bonusLevelActive = false;
    tick();
    EXPECT_FALSE(dog().checkShieldVfx);
    EXPECT_FALSE(dog().shieldVfx->activeSelf());
}

TEST_F(DogTest, SpinsShrinksAndDriftsWhenTheHeroDies) {
    Load();
    StartRun();
    runFor(0.5);
    const float distance = dog().distance;
    hero().PlayerDead();
    tick();
    EXPECT_TRUE(dog().playerDead());
    float angle = dog().transform().rotationZ();
    float s = scale();
    tick();
    const float dt = engine::Time::deltaTime();  // the death sequence runs at half speed
    EXPECT_NEAR(std::fmod(dog().transform().rotationZ() - angle + 720, 360.0f),
                DogController::kDeathRotationSpeed * dt, 0.01f);
    EXPECT_NEAR(scale(), s - 0.003f, 1e-5f);
    EXPECT_GT(dog().distance, distance);
    runFor(5);
    EXPECT_EQ(scale(), 0) << "shrinks away and stays gone";
}

TEST_F(DogTest, AShieldEndingAfterDeathLeavesTheShrinkToTheDeath) {
    Load();
    StartRun();
    dog().StartShield();
    runFor(0.6);
    ASSERT_EQ(scale(), DogController::kDogShieldScale);
    hero().PlayerDead();
    tick();
    int ends = 0;
    auto* listener = engine::GameObject::Create("Listener");
    dog().onShieldEndVoice.Connect(*listener, [&] { ++ends; });
    dog().StopShield();
    float before = scale();
    tick();
    EXPECT_NEAR(scale(), before - 0.003f, 1e-5f) << "the death shrink, from the grown size";
    EXPECT_EQ(ends, 0) << "no end line for a dead hero";
}

}  // namespace
}  // namespace velkor::test
