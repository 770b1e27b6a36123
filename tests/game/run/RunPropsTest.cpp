// The run's props on the real run scene: smoke and fire on laid platforms, the passing car, the
// frame counter, the billboards, the best-distance marker, the bonus level's actors and the
// start menu's and the HUD's slides.
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/run/BonusLevelActors.h"
#include "game/run/FPSCounter.h"
#include "game/run/KittControler.h"
#include "game/run/StartSliders.h"
#include "game/run/WorldProps.h"
#include "game/screens/GUIManager.h"
#include "game/world/ExplosionGenerator.h"
#include "game/world/MiscGenerator.h"
#include "game/world/ObjectGenerator.h"
#include "tests/game/run/RunSceneFixture.h"

namespace velkor::test {
namespace {

using engine::GameObject;

// Puts the run scene's props into a chosen state and reads back what they did after a number of
// frames. A typical test loads the scene, changes the shared record or the generator's tuning,
// enables a prop and then ticks, since props react both when they are enabled and on later frames.
// The two Lay helpers take a copy from a pool and place it before switching it on, so that
// whatever happens on enable sees the right position. Tests that loop over whole-scene cases
// restart the runtime and load again, which keeps one case's record from shaping the next.
class RunPropsTest : public RunSceneTest {
  public:
    ObjectGenerator& gen() { return *rec().theObjectGenerator; }
    GUIManager& gui() { return *rec().theGUIManager; }
    ObjectPooler& kittPool() { return *rec().theMiscGenerator->theKittPool; }

    // Lays a copy of the long platform ahead of the hero, as the generator would.
    GameObject* LayPlatform(float ahead = 8) {
        // Position first, then active: an effect lit by this platform is already standing when the
        // method returns, with no tick between, and its place is measured from the platform's.
        GameObject* p = gen().theObjectPools[1]->GetPooledObject();
        p->transform().SetPosition({heroPos().x + ahead, tuning().floorTop, 0});
        p->SetActive(true);
        return p;
    }
    // Starts the car ten units behind the hero. Its speed and sound are settled as it is enabled,
    // so whether StartRun came before this call decides if it drives or stands.
    GameObject* LayCar() {
        GameObject* car = kittPool().GetPooledObject();
        car->transform().SetPosition({heroPos().x - 10, -3.96f, 0});
        car->SetActive(true);
        return car;
    }
    template <class T>
    static T* Below(GameObject* root) {
        // The argument true also searches inactive children, which matters for the bonus
        // background: its actors are looked up before it is switched on. The result is null when
        // nothing matches, so callers assert it.
        return root->GetComponentInChildren<T>(true);
    }
};

TEST_F(RunPropsTest, PlatformsBurnByTheTresholdAndNeverInTheEvent) {
    struct Case {
        const char* name;
        float treshold;
        const char* event;
        int lit;  // of 24 platforms laid
    };
    // The treshold acts as a percentage: 0 lights none of the 24 platforms and 100 lights all of
    // them. The third case keeps 100 so that only the event can explain the zero.
    for (Case c : {Case{"never at 0", 0, "", 0}, Case{"always at 100", 100, "", 24},
                   Case{"never in the event", 100, "halloween", 0}}) {
        SCOPED_TRACE(c.name);
        restartRuntime();
        Load();
        StartRun();
        gen().tuning.smokeFireVfxTreshold = c.treshold;
        rec().currentEvent = c.event;
        // Each platform goes off again at once, but the effect it lit stays up in its own pool.
        // That is why the count below can reach 24 although no platform is left standing.
        for (int i = 0; i < 24; ++i) LayPlatform(8)->SetActive(false);
        const int smoke = Active(rec().smokePool.get()), fire = Active(rec().firePool.get());
        EXPECT_EQ(smoke + fire, c.lit);
        // Both kinds come, with equal chances.
        if (c.lit == 24) {
            // The two counts add up to 24 here, so these bounds accept any split from 5 and 19 to
            // 19 and 5. An even chance gives 12 each on average.
            EXPECT_GT(smoke, 4);
            EXPECT_GT(fire, 4);
        }
    }
}

TEST_F(RunPropsTest, AFireStandsOnItsSpotAndEveryPlatformLeavesInTheBonusLevel) {
    Load();
    StartRun();
    // At 100 the platform is certain to burn, so a missing effect is a failure and not bad luck.
    gen().tuning.smokeFireVfxTreshold = 100;
    GameObject* platform = LayPlatform(8);
    // Which kind was lit is random, so smoke is tried first and fire second.
    GameObject* vfx = FirstActive(rec().smokePool.get());
    if (!vfx) vfx = FirstActive(rec().firePool.get());
    ASSERT_NE(vfx, nullptr);
    const float top = tuning().middleTop;
    EXPECT_NEAR(vfx->transform().position().y, top, 1e-4);
    const float dx = vfx->transform().position().x - platform->transform().position().x;
    EXPECT_NEAR(std::fabs(dx), 3.0f, 1e-4);  // a half of the 12-unit row, at its middle

    // Platforms look at this flag on their own frames; one tick has to be enough to take them
    // away.
    rec().bonusLevelActive = true;
    tick();
    EXPECT_FALSE(platform->activeSelf());
}

// StartRun is left out on purpose: the car is enabled while the start menu is still up, so it gets
// speed 0, asks for no sound, and yet stays active.
TEST_F(RunPropsTest, ACarEnabledBeforePlayStandsStill) {
    Load();
    GameObject* car = LayCar();
    const engine::Vector3 at = car->transform().position();
    runFor(1);
    EXPECT_EQ(car->GetComponent<KittControler>()->speed(), 0);
    EXPECT_EQ(car->transform().position().x, at.x);
    EXPECT_TRUE(car->activeSelf());
    EXPECT_FALSE(sound().kittCarShouldPlay);
}

TEST_F(RunPropsTest, ACarInPlayPassesTheHeroWithItsSoundAndLeavesAheadOrInTheBonusLevel) {
    Load();
    StartRun();
    GameObject* car = LayCar();
    auto* kitt = car->GetComponent<KittControler>();
    // The car's speed is set relative to the hero's at the moment it is enabled, so this holds
    // before any frame has run.
    EXPECT_FLOAT_EQ(kitt->speed(), hero().moveSpeed + tuning().kitt.speedDifference);
    EXPECT_TRUE(sound().kittCarShouldPlay);
    // The car starts 10 units behind, so passing within 2 s means gaining more than 5 units per
    // second on the hero.
    runFor(2);
    EXPECT_GT(car->transform().position().x, heroPos().x);  // passed within two seconds
    // The cap of 600 frames, ten seconds, ends the loop if the car never leaves. The extra unit in
    // the check allows for the distance covered between two frames.
    for (int i = 0; i < 600 && car->activeSelf(); ++i) {
        EXPECT_LE(car->transform().position().x, heroPos().x + KittControler::kLeaveAhead + 1);
        tick();
    }
    EXPECT_FALSE(car->activeSelf());

    // A second car is needed because the first has left. It survives one tick with the flag down,
    // which shows that the flag alone removes it on the next.
    car = LayCar();
    tick();
    EXPECT_TRUE(car->activeSelf());
    rec().bonusLevelActive = true;
    tick();
    EXPECT_FALSE(car->activeSelf());
}

TEST_F(RunPropsTest, TheFrameCounterReadsPausedAtOnceAndAFiniteRateAtTimeScaleZero) {
    Load();
    StartRun();
    GameObject* counterObj = gui().frameCounter.get();
    ASSERT_NE(counterObj, nullptr);
    // Switched on by hand, because the test needs the counter to run whatever the scene's own
    // setting is.
    counterObj->SetActive(true);
    auto* counter = counterObj->GetComponent<FPSCounter>();
    engine::Text& text = *counter->fpsCounter;
    tick(120, 1.0 / 60);
    EXPECT_EQ(text.text, "FPS:60");
    // The game's clock stops; the real frames go on and so does the rate.
    engine::Time::SetTimeScale(0);
    // With the time scale at 0 the scaled frame time is 0 too, and a rate divided from it would
    // not be finite. Ten seconds of 1/30 frames must bring the reading from 60 down to 30.
    tick(300, 1.0 / 30);
    EXPECT_EQ(text.text, "FPS:30");
    EXPECT_TRUE(std::isfinite(counter->deltaTime()));
    // The time scale is global state, so it goes back to 1 before the pause is tested on its own.
    engine::Time::SetTimeScale(1);

    // The pause screen hides the counter; the counter itself turns at the pause's first frame.
    rec().gamePaused = true;
    tick();
    EXPECT_EQ(text.text, "FPS:PAUSED");
    EXPECT_EQ(text.color, engine::Color::white());
}

TEST_F(RunPropsTest, AFrameCounterWithoutAMeasuredFrameReadsZero) {
    // Built without a game object or a frame, so no frame time has been measured; the reading has
    // to be 0 and not the result of dividing by zero.
    FPSCounter fresh;
    EXPECT_EQ(fresh.Reading(), "FPS:0");
}

TEST_F(RunPropsTest, TheBestScoreBillboardShowsTheModesBestRounded) {
    struct Case {
        int mode;
        float normal, hardcore, rage;
        const char* best;
    };
    // Halves go to the even neighbour: 1234.5 gives 1234, while 99.5 gives 100. The other two
    // bests in each row are decoys that would show up if the wrong mode's field were read.
    for (Case c : {Case{0, 1234.5f, 7, 9, "1234"}, Case{1, 3, 99.5f, 9, "100"},
                   Case{2, 3, 7, 41.49f, "41"}}) {
        SCOPED_TRACE(c.mode);
        restartRuntime();
        Load();
        rec().gameMode = c.mode;
        rec().highScore = c.normal;
        rec().hcHighScore = c.hardcore;
        rec().rmHighScore = c.rage;
        auto* board = engine::FindObjectOfType<BestScoreBillboard>();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->BillboardText(), std::string("YOUR BEST:\n") + c.best);
    }
}

TEST_F(RunPropsTest, TheBillboardWritesItsTextOnceMoreAfterSevenTenths) {
    // No frame has run yet, so the best of 10 is in place before the billboard first writes its
    // text.
    Load(false);
    rec().highScore = 10;
    tick();
    auto* label = engine::FindObjectOfType<BestScoreBillboard>()->GetComponent<WorldLabel>();
    EXPECT_EQ(label->text(), "YOUR BEST:\n10");
    rec().highScore = 20;  // the save has just been read
    runFor(0.6);
    EXPECT_EQ(label->text(), "YOUR BEST:\n10");
    // One tick plus 0.6 s came to about 0.62 s, still short of the second write at 0.7 s; this
    // brings it to about 0.77 s.
    runFor(0.15);
    EXPECT_EQ(label->text(), "YOUR BEST:\n20");
}

TEST_F(RunPropsTest, PictureBillboardsDrawOneToEightEachTimeTheyAreLaid) {
    Load();
    std::set<int> seen;
    // With eight equally likely pictures, 80 draws miss a given one with a chance of (7/8)^80,
    // about 0.00002, so the full set can be expected.
    for (int i = 0; i < 80; ++i) {
        GameObject* p = LayPlatform(8);
        auto* board = Below<BillboardController>(p);
        ASSERT_NE(board, nullptr);
        seen.insert(board->billboardChooser());
        // The animator's parameter selects the picture, so it must carry the same number that was
        // drawn.
        EXPECT_EQ(board->GetComponent<engine::Animator>()->GetInteger("Billboard"),
                  board->billboardChooser());
        // Switching the platform off lets the next lay enable a board afresh, which is what
        // triggers a new draw.
        p->SetActive(false);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(RunPropsTest, TheMarkerBurstsAsTheHeroPassesButVanishesQuietlyInTheBonusLevel) {
    for (bool bonus : {false, true}) {
        SCOPED_TRACE(bonus ? "bonus level" : "play");
        restartRuntime();
        // The marker takes its place from the record's best distance when the scene loads, so the
        // record must exist and hold 20 before that load. If there is no record yet, a first load
        // creates it and the second one below builds the marker.
        GlobalGameController* c = GlobalGameController::control.get();
        if (!c) {
            InstallSceneTable();
            runtime().LoadSceneNow(kSceneEndless1);
        }
        rec().maxRunDistance = 20;
        runtime().LoadSceneNow(kSceneEndless1);
        // From here to the tick this repeats what Load does after loading; calling Load itself
        // would load the scene once more.
        engine::RenderSystem::Get().SetPostProcessingEnabled(false);
        LayHandPlacedCourse(course(), tuning().platformThickness);
        tick(30);
        StartRun();
        auto* marker = engine::FindObjectOfType<YourBestPoint>();
        ASSERT_NE(marker, nullptr);
        // The check point lies half a unit before the best distance: 20 - 0.5 = 19.5.
        EXPECT_FLOAT_EQ(marker->playerCheckPos(), 19.5f);
        auto* view = marker->GetComponent<engine::SpriteRenderer>();
        rec().bonusLevelActive = bonus;
        tick();
        EXPECT_EQ(view->enabled(), !bonus);
        ObjectPooler* blasts = rec().theExplosionGenerator->blastExplosionPool.get();
        const int before = Active(blasts);
        // 19.6 is just past the check point at 19.5. Only two frames follow instead of the default
        // twenty, so the burst is counted right after it starts.
        PlaceHero(19.6f, tuning().floorTop, 2);
        EXPECT_FALSE(marker->gameObject().activeSelf());
        EXPECT_EQ(Active(blasts), before + (bonus ? 0 : 1));
    }
}

TEST_F(RunPropsTest, BonusActorsStopWhenTheBonusLevelEndsAndGoOnWhenItReturns) {
    Load();
    StartRun();
    GameObject* back = gm().bonusBackground.get();
    auto* dog = Below<BonusLevelDog>(back);
    auto* enemy = Below<BonusLevelEnemy>(back);
    ASSERT_TRUE(dog && enemy);
    // The flag goes up before the background is switched on, so the actors are enabled into a
    // bonus level that is already running.
    rec().bonusLevelActive = true;
    back->SetActive(true);
    // The dog has several pictures, and enabling it must leave exactly one of them showing.
    int shown = 0;
    for (auto& pic : dog->dogs) shown += pic->activeSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(enemy->rotationSpeed() >= 8 && enemy->rotationSpeed() <= 14);

    const engine::Vector3 dog0 = dog->transform().localPosition();
    const float turn0 = enemy->transform().localRotationZ();
    runFor(1);
    const engine::Vector3 dog1 = dog->transform().localPosition();
    EXPECT_NEAR(dog1.x - dog0.x, dog->speed(), 0.05f);  // toward x 16
    EXPECT_NEAR(enemy->transform().localRotationZ() - turn0,
                enemy->rotationSpeed() * static_cast<float>(enemy->rotationDirection()), 0.3f);

    rec().bonusLevelActive = false;
    // Taken after the flag drops but before a frame runs, so the exact comparisons below allow no
    // last step.
    const engine::Vector3 enemyStill = enemy->transform().localPosition();
    runFor(1);
    EXPECT_EQ(dog->transform().localPosition().x, dog1.x);
    EXPECT_EQ(enemy->transform().localPosition().x, enemyStill.x);

    // The actors carry on from where they stood: the dog further right of its stopped x, the enemy
    // further left.
    rec().bonusLevelActive = true;
    runFor(0.5);
    EXPECT_GT(dog->transform().localPosition().x, dog1.x);
    EXPECT_LT(enemy->transform().localPosition().x, enemyStill.x);
}

// A second enable restarts the bob instead of adding a second one: one step every 0.3 s, only
// ever between its rest and 0.1 below it.
TEST_F(RunPropsTest, TheBonusDogBobsOnceEvenWhenEnabledAgain) {
    Load();
    StartRun();
    auto* bob = Below<BonusLevelBGDogController>(gm().bonusBackground.get());
    ASSERT_NE(bob, nullptr);
    GameObject& pic = bob->gameObject();
    // The rest height is read before the bob is switched on, because every later height is
    // measured from it.
    const float rest = pic.transform().localPosition().y;
    gm().bonusBackground->SetActive(true);
    pic.SetActive(true);
    // Half-way between two steps. A first bob that survived the second enable would therefore step
    // at about 0.15, 0.45, 0.75 and 1.05 s of the count below, and the total would exceed 4.
    runFor(0.45);
    pic.SetActive(false);
    pic.SetActive(true);
    std::set<long> heights;
    int steps = 0;
    float last = pic.transform().localPosition().y;
    for (int i = 0; i < 66; ++i) {  // 1.1 s: steps at once and after 0.3, 0.6 and 0.9 s
        tick();
        const float y = pic.transform().localPosition().y;
        steps += y != last;
        last = y;
        // Rounded to whole hundredths so that float noise does not split one height into two: 0.1
        // below rest becomes -10.
        heights.insert(std::lround((y - rest) * 100));
    }
    EXPECT_EQ(heights, (std::set<long>{0, -10}));
    EXPECT_EQ(steps, 4);
}

TEST_F(RunPropsTest, TheStartMenuSlidesAwayAndTheHudPartsSnapIntoPlace) {
    Load();
    GameObject* menu = gui().startMenu.get();
    ASSERT_NE(gui().startMenuController.get(), nullptr);
    ASSERT_FALSE(gui().startUiControllers.empty());
    const engine::Vector2 scoreEnd{gui().startUiControllers[0]->endPosition.x,
                                   gui().startUiControllers[0]->endPosition.y};
    // StartGame is called directly because StartRun would also run 0.6 s and skip the early part
    // of the slide checked next.
    gm().StartGame();
    tick(10);
    EXPECT_TRUE(menu->activeSelf());  // still on its way up, letting touches through
    EXPECT_GT(menu->transform().localPosition().y, 6);
    runFor(3);
    EXPECT_FALSE(menu->activeSelf());
    // At least, not equal: the last step of the slide may carry the menu past the point where it
    // is switched off.
    EXPECT_GE(menu->transform().localPosition().y, StartMenuController::kDisappearPosition.y);
    for (auto& part : gui().startUiControllers) {
        // A finished part clears its flag and sits on its end position exactly, so the comparisons
        // need no tolerance.
        EXPECT_FALSE(part->lerpObject);
        const engine::Vector2 at = engine::RectTransform::Of(part->gameObject()).anchoredPosition();
        EXPECT_EQ(at.x, part->endPosition.x);
        EXPECT_EQ(at.y, part->endPosition.y);
    }
    EXPECT_EQ(engine::RectTransform::Of(*gui().currentScore).anchoredPosition().y, scoreEnd.y);
}

TEST_F(RunPropsTest, AHudPartAboveItsLineSnapsOnTheFirstFrame) {
    Load(false);
    GameObject* g = GameObject::Create("Part", &rec().theCanvas->transform());
    auto& rt = engine::RectTransform::Of(*g);
    rt.SetAnchoredPosition({5, 50});
    auto* slide = g->AddComponent<StartUIController>();
    slide->endPosition = {10, 20, 0};
    // The part starts at y 50, above both this 15 and the end's 20, so there is nothing to climb.
    // The first frame writes the end on both axes: x goes from 5 to 10 and y from 50 to 20.
    slide->setPosition = {0, 15, 0};
    slide->StartMovingUI();
    tick();
    EXPECT_FALSE(slide->lerpObject);
    EXPECT_EQ(rt.anchoredPosition().x, 10);
    EXPECT_EQ(rt.anchoredPosition().y, 20);

    // From below it speeds up from rest, never past its top speed's gain, and ends the same way.
    rt.SetAnchoredPosition({10, -20});
    slide->StartMovingUI();
    tick();
    EXPECT_TRUE(slide->lerpObject);
    // One frame from rest yields 1/60, so the speed grows by 1 per second.
    EXPECT_NEAR(slide->currentSpeed(), 1.0f / 60, 1e-5);
    runFor(5);
    EXPECT_FALSE(slide->lerpObject);
    EXPECT_EQ(rt.anchoredPosition().y, 20);
    // The last gain may carry the speed over its limit, but by no more than one frame's 1/60.
    EXPECT_LE(slide->currentSpeed(), slide->speed + 1.0f / 60);
}

}  // namespace
}  // namespace velkor::test

namespace velkor::test {
namespace {

// Pictures of the car passing the hero and of the best-score board at the start. Each shows its
// prop: the car's black body and red scanner, the board's gold figures. VELKOR_PROPS_PICTURE_CAR
// and VELKOR_PROPS_PICTURE_BOARD name where to keep them.
TEST_F(RunPropsTest, PicturesOfTheCarPassingAndTheBestScoreBoard) {
    // Counts exact colour matches over the whole frame, with alpha forced to opaque before
    // comparing. Blended edge pixels do not match, so the expected minimums are kept low.
    auto count = [](engine::Pixel want) {
        const engine::Framebuffer& fb = engine::RenderSystem::Get().framebuffer();
        int n = 0;
        for (int y = 0; y < fb.height(); ++y)
            for (int x = 0; x < fb.width(); ++x) n += (fb.Get(x, y) | 0xff000000u) == want;
        return n;
    };
    Load();
    // Load has already run 30 frames, half a second, so the board's first text is older than this
    // value; only its second write shows 4821.
    rec().highScore = 4821;
    runFor(0.8);  // the board writes its text again after 0.7 s
    TakePicture("board.png", "VELKOR_PROPS_PICTURE_BOARD");
    EXPECT_GT(count(engine::PixelFromHex(0xffd23f)), 40);  // the best score's figures

    StartRun();
    runFor(2);
    GameObject* car = LayCar();
    // Time for the car to come up from ten units behind into the picture, but not to run so far
    // ahead that it leaves.
    runFor(1.2);
    ASSERT_TRUE(car->activeSelf());
    TakePicture("car.png", "VELKOR_PROPS_PICTURE_CAR");
    EXPECT_GT(count(engine::PixelFromHex(0xd7263d)), 4);  // the scanner and tail light
}

}  // namespace
}  // namespace velkor::test
