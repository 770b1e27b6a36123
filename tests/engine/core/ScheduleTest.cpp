// Delayed calls and routines.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/HeadlessFixture.h"

using engine::GameObject;

namespace {
class ScheduleTest : public velkor::test::HeadlessTest {};

// Counts delayed calls and logs how far each routine got, so a test can read progress from plain
// fields.
struct Caller : engine::Component {
    int pings = 0, pongs = 0;
    std::vector<std::string> steps;
    void Ping() { ++pings; }
    void Pong() { ++pongs; }
    // Cancels from inside its own second call, while the scheduler is still running it. The count
    // has to start at 0, because the check is for exactly 2.
    void SelfCancel() {
        ++pings;
        if (pings == 2) CancelInvoke(&Caller::SelfCancel);
    }
    // The first step is logged inside StartCoroutine itself; the other two need later frames to
    // resume the routine.
    engine::Routine Steps(float gameWait) {
        steps.push_back("begin");
        co_await engine::WaitSeconds{gameWait};
        steps.push_back("after game wait");
        co_await engine::NextFrame{};
        steps.push_back("next frame");
    }
    engine::Routine RealWait() {
        co_await engine::WaitRealtime{0.5f};
        steps.push_back("real");
    }
    engine::Routine Inner() {
        steps.push_back("inner begin");
        co_await engine::WaitSeconds{0.1f};
        steps.push_back("inner end");
    }
    // Awaiting another routine runs it to its first wait at once and holds this one until the
    // inner one has finished.
    engine::Routine Outer() {
        steps.push_back("outer begin");
        co_await Inner();
        steps.push_back("outer end");
    }
    engine::Routine Failing() {
        // Waiting first moves the throw into a later frame, so it comes out of the frame loop and
        // not out of StartCoroutine.
        co_await engine::NextFrame{};
        throw std::runtime_error("routine broke");
    }
    // Ends only when something stops it. Each "tick" entry stands for one run of the loop body,
    // which makes the number of entries a measure of how long it lived.
    engine::Routine Forever() {
        for (;;) {
            steps.push_back("tick");
            co_await engine::NextFrame{};
        }
    }
};

Caller* MakeCaller() {
    return GameObject::Create("caller")->AddComponent<Caller>();
}
}  // namespace

TEST_F(ScheduleTest, SeveralPendingCallsOfOneMethodAreAllCancelled) {
    auto* c = MakeCaller();
    c->Invoke(&Caller::Ping, 0.1f);
    c->Invoke(&Caller::Ping, 0.2f);
    c->Invoke(&Caller::Pong, 0.2f);
    EXPECT_TRUE(c->IsInvoking(&Caller::Ping));
    // Cancelling goes by method: both Ping calls are dropped, while Pong, due at the same moment
    // as the second Ping, stays.
    c->CancelInvoke(&Caller::Ping);
    EXPECT_FALSE(c->IsInvoking(&Caller::Ping));
    EXPECT_TRUE(c->IsInvoking(&Caller::Pong));
    // Runs well past 0.2 s, so a Ping that survived the cancel would have been counted.
    runFor(0.5);
    EXPECT_EQ(c->pings, 0);
    EXPECT_EQ(c->pongs, 1);
}

TEST_F(ScheduleTest, CallsFireInDueOrderTiesInScheduleOrder) {
    auto* c = MakeCaller();
    std::vector<int> order;
    struct Seq : engine::Component {
        std::vector<int>* out;
        void A() { out->push_back(1); }
        void B() { out->push_back(2); }
        void C() { out->push_back(3); }
    };
    auto* s = c->gameObject().AddComponent<Seq>();
    s->out = &order;
    // The latest call is scheduled first. B and A share the due time 0.1 and keep their scheduling
    // order, then C follows at 0.2, hence 2, 1, 3.
    s->Invoke(&Seq::C, 0.2f);
    s->Invoke(&Seq::B, 0.1f);
    s->Invoke(&Seq::A, 0.1f);
    runFor(0.3);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST_F(ScheduleTest, ZeroDelayCallAtTimeScaleZeroFiresAtTheNextPass) {
    auto* c = MakeCaller();
    // Game time now stands still. A zero delay is already due at the next pass, while 0.5 s is
    // never reached however many frames run.
    engine::Time::SetTimeScale(0);
    c->Invoke(&Caller::Ping, 0.0f);
    c->Invoke(&Caller::Pong, 0.5f);
    tick();
    EXPECT_EQ(c->pings, 1);
    tick(120);
    EXPECT_EQ(c->pongs, 0) << "a positive delay waits for game time";
}

TEST_F(ScheduleTest, InvokeRepeatingFiresAtItsRateUntilCancelled) {
    auto* c = MakeCaller();
    c->InvokeRepeating(&Caller::Ping, 0.5f, 0.25f);
    runFor(0.45);
    EXPECT_EQ(c->pings, 0);
    runFor(0.6);  // t = 1.05: fired at 0.5, 0.75, 1.0
    EXPECT_EQ(c->pings, 3);
    // Called without a method, it also ends the repeating call.
    c->CancelInvoke();
    runFor(1);
    EXPECT_EQ(c->pings, 3);
    // SelfCancel shares this counter and cancels when it reads exactly 2, so the three earlier
    // pings have to be cleared.
    c->pings = 0;
    c->InvokeRepeating(&Caller::SelfCancel, 0, 0.1f);
    // At one call each 0.1 s, a second would bring about ten calls if the cancel had no effect.
    runFor(1);
    EXPECT_EQ(c->pings, 2) << "a repeating call can cancel itself from inside";
}

TEST_F(ScheduleTest, DeactivationStopsRoutinesButDelayedCallsStillFire) {
    auto* c = MakeCaller();
    c->StartCoroutine(&Caller::Forever);
    c->Invoke(&Caller::Ping, 0.2f);
    tick(2);
    // Taken after two frames, so the routine is known to be running before the object is switched
    // off.
    size_t ticksBefore = c->steps.size();
    c->gameObject().SetActive(false);
    runFor(0.5);
    EXPECT_EQ(c->steps.size(), ticksBefore);
    EXPECT_EQ(c->pings, 1);
    // The routine is ended and not merely paused: none is left that reactivation could resume.
    EXPECT_EQ(runtime().routineCount(), 0u);
}

TEST_F(ScheduleTest, DestroyCancelsDelayedCallsAndRoutines) {
    auto* c = MakeCaller();
    c->StartCoroutine(&Caller::Forever);
    c->Invoke(&Caller::Ping, 0.2f);
    engine::Destroy(&c->gameObject());
    // Both counts are read before another frame runs, so Destroy has to cancel at once and not
    // when the object is freed.
    EXPECT_EQ(runtime().pendingInvokeCount(), 0u);
    EXPECT_EQ(runtime().routineCount(), 0u);
    // Passes the time at which Ping was due. From here on the caller may be freed, so nothing
    // reads it.
    runFor(0.5);
}

TEST_F(ScheduleTest, RoutineRunsToItsFirstWaitAtOnce) {
    auto* c = MakeCaller();
    c->StartCoroutine(&Caller::Steps, 0.5f);
    EXPECT_EQ(c->steps, (std::vector<std::string>{"begin"}));
}

TEST_F(ScheduleTest, GameWaitsFreezeAtTimeScaleZeroRealWaitsGoOn) {
    auto* c = MakeCaller();
    engine::Time::SetTimeScale(0);
    c->StartCoroutine(&Caller::Steps, 0.25f);
    c->StartCoroutine(&Caller::RealWait);
    // One real second covers the 0.5 s real wait, while the 0.25 s game wait makes no progress.
    runFor(1);
    EXPECT_EQ(c->steps, (std::vector<std::string>{"begin", "real"}));
    engine::Time::SetTimeScale(1);
    // 0.3 s covers the full 0.25 s game wait and leaves a few frames for the NextFrame step after
    // it.
    runFor(0.3);
    EXPECT_EQ(c->steps,
              (std::vector<std::string>{"begin", "real", "after game wait", "next frame"}));
}

TEST_F(ScheduleTest, StopCoroutineByNameStopsOnlyThatMethod) {
    auto* c = MakeCaller();
    c->StartCoroutine(&Caller::Forever);
    c->StartCoroutine(&Caller::Steps, 0.1f);
    c->StopCoroutine(&Caller::Forever);
    runFor(0.3);
    // The single tick was logged by StartCoroutine before the stop. Steps belongs to the same
    // component and still runs to its end.
    EXPECT_EQ(std::count(c->steps.begin(), c->steps.end(), "tick"), 1);
    EXPECT_NE(std::find(c->steps.begin(), c->steps.end(), "next frame"), c->steps.end());
}

TEST_F(ScheduleTest, StopByHandleAndNestedRoutines) {
    auto* c = MakeCaller();
    engine::RoutineHandle h = c->StartCoroutine(&Caller::Forever);
    c->StopCoroutine(h);
    tick(3);
    EXPECT_EQ(std::count(c->steps.begin(), c->steps.end(), "tick"), 1);
    c->steps.clear();
    c->StartCoroutine(&Caller::Outer);
    EXPECT_EQ(c->steps, (std::vector<std::string>{"outer begin", "inner begin"}));
    runFor(0.2);
    EXPECT_EQ(c->steps,
              (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST_F(ScheduleTest, AThrowingRoutineIsLoggedAndEnds) {
    ExpectLoggedError("Exception in a routine: routine broke");
    auto* c = MakeCaller();
    c->StartCoroutine(&Caller::Failing);
    // The first wait ends within these frames. The exception must not escape from tick; it is
    // logged and the routine is removed.
    tick(3);
    EXPECT_TRUE(log().Contains("routine broke", engine::LogLevel::Error));
    EXPECT_EQ(runtime().routineCount(), 0u);
}

TEST_F(ScheduleTest, RoutineOnAnInactiveObjectDoesNotStart) {
    auto* c = MakeCaller();
    c->gameObject().SetActive(false);
    // The returned handle tests false when nothing was started, and the empty step list shows that
    // the body did not even reach its first line.
    EXPECT_FALSE(c->StartCoroutine(&Caller::Forever));
    EXPECT_TRUE(c->steps.empty());
    EXPECT_TRUE(log().Contains("inactive", engine::LogLevel::Warning));
}

namespace {
// Keeps the load operation in a field, so the test can watch its progress and release it from
// outside while the routine waits on it.
struct Loader : engine::Component {
    std::shared_ptr<engine::AsyncOperation> op;
    bool resumed = false;
    engine::Routine Load() {
        op = engine::SceneManager::LoadSceneAsync("Next");
        // Switched off before the routine first waits, so the scene change cannot go ahead before
        // the test allows it.
        op->allowSceneActivation = false;
        co_await op;
        resumed = true;
    }
};
}  // namespace

TEST_F(ScheduleTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    bool built = false;
    engine::SceneManager::SetBuildTable({{"First", [] {}}, {"Next", [&] { built = true; }}});
    runtime().LoadSceneNow(0);
    auto* l = GameObject::Create("loader")->AddComponent<Loader>();
    // Loading "Next" unloads the current scene. The loader has to outlive that, or its routine
    // would end with it and its fields could not be read afterwards.
    engine::DontDestroyOnLoad(&l->gameObject());
    l->StartCoroutine(&Loader::Load);
    tick(10);
    EXPECT_FLOAT_EQ(l->op->progress, 0.9f);
    EXPECT_FALSE(l->op->isDone);
    EXPECT_FALSE(built);
    l->op->allowSceneActivation = true;
    // One frame is enough to build the scene and mark the operation done; the waiting routine is
    // given one more frame to resume.
    tick();
    EXPECT_TRUE(built);
    EXPECT_TRUE(l->op->isDone);
    tick();
    EXPECT_TRUE(l->resumed);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Next");
}
