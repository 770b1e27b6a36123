// The three flyers on the real run scene: their timetables from first sight, with freeze holding
// their steps; the big flyer's beam and loops; and the follow that keeps them beside the hero.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/audio/GlobalSoundController.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace velkor::test {
namespace {

using engine::Vector3;

struct Event {
    std::string what;
    double at;  // seconds after first sight
};

class FlyersTest : public EnemyTest {
  protected:
    // Runs `seconds` after the flyer's first sight, noting what it does and when; the freeze is
    // on from `freezeFrom` to `freezeTo` (seconds after first sight).
    std::vector<Event> Timetable(const std::function<engine::Component&()> place,
                                 const std::function<std::vector<std::string>()>& look,
                                 double seconds, double freezeFrom = -1, double freezeTo = -1,
                                 const std::function<void(double)>& during = {}) {
        engine::Component& flyer = place();
        EnemyCore* core = nullptr;
        if (auto* f = dynamic_cast<EnemyControllerFlying*>(&flyer)) core = &f->core;
        if (auto* f = dynamic_cast<EnemyControllerFlyingMid*>(&flyer)) core = &f->core;
        if (auto* f = dynamic_cast<EnemyControllerFlyingBig*>(&flyer)) core = &f->core;
        for (int i = 0; i < 120 && !core->isActivated; ++i) tick();
        EXPECT_TRUE(core->isActivated);
        std::vector<Event> out;
        std::vector<std::string> seen = look();
        for (const std::string& s : seen) out.push_back({s, 0});
        double t = 0;
        while (t < seconds) {
            rec().freezeEnemiesActive = t >= freezeFrom && t < freezeTo;
            if (during) during(t);
            tick();
            t += kFrame;
            for (const std::string& s : look()) out.push_back({s, t});
        }
        rec().freezeEnemiesActive = false;
        return out;
    }
    static void ExpectTimes(const std::vector<Event>& got, const std::vector<Event>& want) {
        ASSERT_EQ(got.size(), want.size()) << Describe(got);
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].what, want[i].what) << i << ": " << Describe(got);
            EXPECT_NEAR(got[i].at, want[i].at, 2.5 * kFrame) << i << " " << want[i].what;
        }
    }
    static std::string Describe(const std::vector<Event>& events) {
        std::string s;
        for (const Event& e : events) s += e.what + "@" + std::to_string(e.at) + " ";
        return s;
    }
    // What changed since the last look: the lane aimed at and the shots fired.
    struct Watch {
        float lastHeight = -100;
        int lastShots = 0;
    };
};

TEST_F(FlyersTest, TheFlyingEnemyVisitsItsLanesAndShootsInEach) {
    LoadEnemies(false);
    struct Case {
        const char* name;
        double from, to;
        std::vector<Event> want;
    };
    const Case cases[] = {
        {"free",
         -1,
         -1,
         {{"lane 2.1", 0},
          {"shot", 1.0},
          {"lane -0.82", 1.5},
          {"shot", 2.5},
          {"lane -3.82", 3.0},
          {"shot", 4.2},
          {"lane 2.1", 4.7},
          {"shot", 5.7}}},
        // Frozen in the first wait: the shot it was waiting for still goes; the next lane waits.
        {"frozen 0.5 to 2.0",
         0.5,
         2.0,
         {{"lane 2.1", 0},
          {"shot", 1.0},
          {"lane -0.82", 2.0},
          {"shot", 3.0},
          {"lane -3.82", 3.5},
          {"shot", 4.7},
          {"lane 2.1", 5.2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyControllerFlying* flyer = nullptr;
        Watch w;
        auto events = Timetable(
            [&]() -> engine::Component& {
                flyer = &Flying({HeroX() + 12, 0, 0});
                return *flyer;
            },
            [&] {
                std::vector<std::string> out;
                if (flyer->follow.height != w.lastHeight) {
                    w.lastHeight = flyer->follow.height;
                    char text[32];
                    std::snprintf(text, sizeof text, "lane %g",
                                  static_cast<double>(flyer->follow.height));
                    out.push_back(text);
                }
                int shots = heard().Count(EnemyCue::GhostShoot);
                for (; w.lastShots < shots; ++w.lastShots) out.push_back("shot");
                return out;
            },
            5.8, c.from, c.to);
        ExpectTimes(events, c.want);
        flyer->gameObject().SetActive(false);
        heard().cues.clear();
    }
    EXPECT_EQ(heard().shakeHints, 2) << "the shake hint at each first sight";
}

TEST_F(FlyersTest, TheMidFlyerShootsFromARandomLaneAndHoldsWhileFrozen) {
    LoadEnemies(false);
    struct Case {
        const char* name;
        double from, to;
        std::vector<Event> want;
    };
    const Case cases[] = {
        {"free", -1, -1, {{"shot", 1.7}, {"shot", 4.6}}},
        {"frozen 0.5 to 2.5", 0.5, 2.5, {{"shot", 2.5}, {"shot", 5.4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyControllerFlyingMid* flyer = nullptr;
        Watch w;
        std::vector<float> lanes;
        auto events = Timetable(
            [&]() -> engine::Component& {
                flyer = &FlyingMid({HeroX() + 12, 0, 0});
                return *flyer;
            },
            [&] {
                std::vector<std::string> out;
                lanes.push_back(flyer->follow.height);
                int shots = heard().Count(EnemyCue::InvertedShoot);
                for (; w.lastShots < shots; ++w.lastShots) out.push_back("shot");
                return out;
            },
            5.8, c.from, c.to);
        ExpectTimes(events, c.want);
        for (float lane : lanes) EXPECT_TRUE(lane == -4.82f || lane == -1.82f || lane == 1.1f);
        EXPECT_EQ(heard().Count(EnemyCue::SpotEvilZudiz), 1);
        flyer->gameObject().SetActive(false);
        heard().cues.clear();
    }
}

// Wait 1 s, aim 1 s with the charging loop, fire the beam for 0.7 s, a new lane 1.2 s after the
// fire; the freeze holds the step it is at; the friends' shockwave swallows the beam.
TEST_F(FlyersTest, TheBigFlyerAimsFiresAndHolds) {
    LoadEnemies();
    struct Case {
        const char* name;
        double from, to;
        bool shockwave;
        std::vector<Event> want;
    };
    const Case cases[] = {
        {"free",
         -1,
         -1,
         false,
         {{"aim", 1.0}, {"beam", 2.0}, {"beam off", 2.7}, {"aim", 4.2}, {"beam", 5.2}}},
        {"frozen 0.5 to 1.6",
         0.5,
         1.6,
         false,
         {{"aim", 1.6}, {"beam", 2.6}, {"beam off", 3.3}, {"aim", 4.8}}},
        {"shockwave at the first fire", -1, -1, true, {{"aim", 1.0}, {"aim", 4.2}, {"beam", 5.2}}},
    };
    // The beam comes down on the hero; a death would slow the clock and end the timetable.
    hero().shieldActive = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyControllerFlyingBig* flyer = nullptr;
        bool aiming = false, beam = false, chargingThrough = true;
        auto events = Timetable(
            [&]() -> engine::Component& {
                rec().flyingBigEnemyActive = true;
                flyer = &FlyingBig({HeroX() + 15, 20, 0});
                return *flyer;
            },
            [&] {
                std::vector<std::string> out;
                if (flyer->aiming && !aiming) out.push_back("aim");
                aiming = flyer->aiming;
                bool on = flyer->shootingLaser->activeSelf();
                if (on != beam) out.push_back(on ? "beam" : "beam off");
                beam = on;
                return out;
            },
            5.4, c.from, c.to,
            [&](double t) {
                rec().shockwaveActive = c.shockwave && t > 1.5 && t < 2.5;
                // The beam skipped, the charging loop plays on until a later beam ends.
                if (c.shockwave && t > 2.2 && t < 4.1)
                    chargingThrough = chargingThrough &&
                                      LoopFlag(&GlobalSoundController::prismChargingShouldPlay);
            });
        ExpectTimes(events, c.want);
        if (c.shockwave) {
            EXPECT_TRUE(chargingThrough);
        }
        EXPECT_EQ(heard().Count(EnemyCue::PrismShootingPlay),
                  static_cast<int>(std::count_if(c.want.begin(), c.want.end(),
                                                 [](const Event& e) { return e.what == "beam"; })));
        flyer->gameObject().SetActive(false);
        heard().cues.clear();
        rec().shockwaveActive = false;
    }
}

// A flyer never drifts from the hero: its x is the hero's + distance in every frame.
TEST_F(FlyersTest, FlyersKeepTheirDistanceFromTheHero) {
    LoadEnemies();
    const EnemiesTuning t;
    struct Case {
        const char* name;
        std::function<engine::Component&(FlyersTest&)> place;
        float distance;
    };
    const Case cases[] = {
        {"flying",
         [](FlyersTest& f) -> engine::Component& {
             return f.Flying({f.HeroX() + 5, 16, 0});
         },
         t.flying.distance},
        {"mid flyer",
         [](FlyersTest& f) -> engine::Component& {
             return f.FlyingMid({f.HeroX() + 5, 16, 0});
         },
         t.flyingMid.distance},
        {"big flyer",
         [](FlyersTest& f) -> engine::Component& {
             return f.FlyingBig({f.HeroX() + 5, 20, 0});
         },
         t.flyingBig.distance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Component& flyer = c.place(*this);
        for (int f = 0; f < 150; ++f) {
            if (f == 40) hero().MoveUp();
            tick();
            ASSERT_NEAR(flyer.transform().position().x - HeroX(), c.distance, 1e-3f) << f;
        }
        EXPECT_LT(flyer.transform().position().y, 3) << "it came down to its lanes";
        flyer.gameObject().SetActive(false);
    }
}

// Placed by level generation at y 20, the big flyer starts 5 over the record's object and sinks
// from 8, keeping its own z, with its flying loop on.
TEST_F(FlyersTest, TheBigFlyerEntersFromAboveKeepingItsZ) {
    LoadEnemies();
    auto& big = FlyingBig({HeroX() + 20, 20, 0.25f});
    EXPECT_FLOAT_EQ(big.transform().position().y, rec().transform().position().y + 5);
    EXPECT_FLOAT_EQ(big.transform().position().z, 0.25f);
    EXPECT_FLOAT_EQ(big.follow.currentHeight, 8);
    EXPECT_TRUE(LoopFlag(&GlobalSoundController::prismFlyingShouldPlay));
    tick();
    EXPECT_LT(big.transform().position().y, 8);
    EXPECT_FLOAT_EQ(big.transform().position().z, 0.25f);
}

// Disabled at any moment, the big flyer leaves nothing behind: no delayed step, no beam, no loop;
// its next copy starts with the beam off.
TEST_F(FlyersTest, ADisabledBigFlyerLeavesNothingBehind) {
    LoadEnemies();
    for (double at : {1.5, 2.3}) {  // aiming; firing
        SCOPED_TRACE(at);
        auto& big = FlyingBig({HeroX() + 15, 20, 0});
        for (int i = 0; i < 120 && !big.core.isActivated; ++i) tick();
        runFor(at);
        EXPECT_TRUE(LoopFlag(&GlobalSoundController::prismChargingShouldPlay));
        big.gameObject().SetActive(false);
        EXPECT_FALSE(big.shootingLaser->activeSelf());
        EXPECT_FALSE(big.IsInvoking());
        EXPECT_FALSE(LoopFlag(&GlobalSoundController::prismFlyingShouldPlay));
        EXPECT_FALSE(LoopFlag(&GlobalSoundController::prismChargingShouldPlay));
        runFor(1.0);
        EXPECT_FALSE(LoopFlag(&GlobalSoundController::prismFlyingShouldPlay))
            << "no late CancelShoot brings a loop back";
        auto& next = FlyingBig({HeroX() + 15, 20, 0});
        EXPECT_EQ(&next, &big) << "the pool hands the same copy out again";
        EXPECT_FALSE(next.shootingLaser->activeSelf());
        EXPECT_FALSE(next.aiming);
        next.gameObject().SetActive(false);
    }
}

}  // namespace
}  // namespace velkor::test
