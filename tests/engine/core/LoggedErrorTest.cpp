// The headless fixture turns logged errors into test failures unless the test declared them.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/HeadlessFixture.h"

using engine::GameObject;
using ::testing::HasSubstr;

namespace {

// Logs one error per frame, which lets a test tell repeated errors from a single one.
struct ThrowsEveryFrame : engine::Component {
    void Update() override { throw std::runtime_error("broken every frame"); }
};
// Stays quiet during frames and fails only when its object is torn down.
struct ThrowsOnDestroy : engine::Component {
    void OnDestroy() override { throw std::runtime_error("broken on the way out"); }
};

class LoggedErrorTest : public velkor::test::HeadlessTest {
  protected:
    // The failures VerifyLoggedErrors reports, caught instead of failing this test.
    std::vector<std::string> Verify() {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &results);
            // The reporter has to be alive during this call, or the failures would count against
            // the running test.
            VerifyLoggedErrors();
        }
        // The inner block has ended and the reporter with it, so the EXPECT below reports normally
        // again.
        std::vector<std::string> out;
        for (int i = 0; i < results.size(); ++i) {
            EXPECT_TRUE(results.GetTestPartResult(i).nonfatally_failed());
            out.push_back(results.GetTestPartResult(i).message());
        }
        return out;
    }
};

}  // namespace

TEST_F(LoggedErrorTest, AComponentThrowingEveryFrameFailsItsTest) {
    GameObject::Create("bad")->AddComponent<ThrowsEveryFrame>();
    tick(3);
    auto failures = Verify();
    // Equal messages are not merged: three frames give three failures.
    ASSERT_EQ(failures.size(), 3u) << "one failure per logged error";
    EXPECT_THAT(failures[0], HasSubstr("did not declare"));
    EXPECT_THAT(failures[0], HasSubstr("Exception in Update: broken every frame"));
}

TEST_F(LoggedErrorTest, ADeclaredErrorPassesHoweverOftenItIsLogged) {
    // One declaration covers all three errors, as it matches by text and not by count.
    ExpectLoggedError("broken every frame");
    GameObject::Create("bad")->AddComponent<ThrowsEveryFrame>();
    tick(3);
    EXPECT_TRUE(Verify().empty());
}

TEST_F(LoggedErrorTest, AnErrorBeforeItsDeclarationStillCounts) {
    engine::Log::Error("logged while the scene was built");
    // Declared after the error was logged, so matching has to wait until verification and not
    // happen at logging time.
    ExpectLoggedError("while the scene was built");
    EXPECT_TRUE(Verify().empty());
}

TEST_F(LoggedErrorTest, ADeclarationCoversOnlyTheErrorsItNames) {
    ExpectLoggedError("expected one");
    // Contains the declared text without being equal to it; a part of the message is enough.
    engine::Log::Error("the expected one");
    engine::Log::Error("a surprise");
    auto failures = Verify();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], HasSubstr("a surprise"));
}

TEST_F(LoggedErrorTest, ADeclaredErrorThatNeverCameFails) {
    ExpectLoggedError("never happens");
    auto failures = Verify();
    // A declaration is a demand as well as a permit, so an unused one is a failure in itself.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], HasSubstr("never logged: never happens"));
}

TEST_F(LoggedErrorTest, WarningsAndClearingTheLogChangeNothing) {
    engine::Log::Warning("only a warning");
    engine::Log::Error("cleared from log() but still seen");
    // Empties the log a test can read, but the fixture still remembers the error for its check.
    log().Clear();
    auto failures = Verify();
    // One failure, not two: the warning isn't counted.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], HasSubstr("still seen"));
}

TEST_F(LoggedErrorTest, ErrorsWhileTheRuntimeShutsDownCount) {
    GameObject::Create("bad")->AddComponent<ThrowsOnDestroy>();
    // Tears down the old runtime, and that is when OnDestroy throws. The error must survive into
    // the check after the restart.
    restartRuntime();
    auto failures = Verify();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], HasSubstr("broken on the way out"));
}
