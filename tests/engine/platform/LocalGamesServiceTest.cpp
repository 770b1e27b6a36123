/*
 * These tests run the folder-backed games service inside a headless runtime, covering sign-in,
 * saved games, scores and achievements. Requests answer through callbacks on a later frame, so
 * each test issues a request, advances frames and then looks at the locals its callback filled. A
 * saved game has to be opened first, and the metadata from that answer is what a commit or read
 * takes. Sign-in comes before these operations, and the files under the service's folder carry
 * state across a restart.
 */
#include "engine/platform/Files.h"
#include "engine/platform/LocalGamesService.h"
#include "tests/support/HeadlessFixture.h"

using engine::LocalGamesService;
using engine::SavedGameMetadata;
using engine::SavedGameStatus;

namespace {
class LocalGamesServiceTest : public velkor::test::HeadlessTest {
  protected:
    // Looked up on each call, so a test can keep using it after restartRuntime().
    LocalGamesService& service() { return runtime().Service<LocalGamesService>(); }
    // One frame is enough for the answer. The separate answered flag tells a refused sign-in from
    // a callback that did not run, since both leave result false.
    bool SignIn(bool silent) {
        bool result = false, answered = false;
        service().Authenticate(silent, [&](bool ok) {
            result = ok;
            answered = true;
        });
        tick();
        EXPECT_TRUE(answered);
        return result;
    }
    // Opens and writes a saved game, returning the commit's status.
    SavedGameStatus Write(const std::string& name, const std::string& bytes) {
        // No test expects this starting value, so a write whose callbacks do not run cannot pass
        // for a real answer.
        SavedGameStatus status = SavedGameStatus::InternalError;
        service().OpenSavedGame(name, [&](SavedGameStatus s, SavedGameMetadata m) {
            if (s != SavedGameStatus::Success) {
                status = s;
                return;
            }
            // The commit can start no earlier than the open's answer, because it needs the
            // metadata delivered there.
            service().CommitSavedGame(m, {bytes.begin(), bytes.end()},
                                      [&](SavedGameStatus c, SavedGameMetadata) { status = c; });
        });
        // One frame delivers the open's answer and the next the commit's. Both callbacks write to
        // locals of this function by reference, so they are given time to run before it returns.
        tick(2);
        return status;
    }
    std::string Read(const std::string& name) {
        // This marker stays if either the open or the read fails, which keeps failure distinct
        // from an empty saved game.
        std::string out = "<none>";
        service().OpenSavedGame(name, [&](SavedGameStatus s, SavedGameMetadata m) {
            if (s != SavedGameStatus::Success) return;
            service().ReadSavedGame(m, [&](SavedGameStatus r, engine::GamesService::Bytes b) {
                if (r == SavedGameStatus::Success) out.assign(b.begin(), b.end());
            });
        });
        tick(2);
        return out;
    }
};
}  // namespace

TEST_F(LocalGamesServiceTest, AnswersArriveOnALaterFrameNotInsideTheCall) {
    bool answered = false;
    service().Authenticate(true, [&](bool) { answered = true; });
    EXPECT_FALSE(answered);
    tick();
    EXPECT_TRUE(answered);
}

TEST_F(LocalGamesServiceTest, SavedGameBytesRoundTripAndTravelByFolder) {
    ASSERT_TRUE(SignIn(true));
    // The explicit length keeps the leading zero byte, where a plain C-string constructor would
    // stop. The literal has 8 characters, so 9 also takes in its terminating zero, putting zeros
    // at both ends of the data.
    std::string bytes("\x00\x01\xff save", 9);
    EXPECT_EQ(Write("GPG_SaveData", bytes), SavedGameStatus::Success);
    EXPECT_EQ(Read("GPG_SaveData"), bytes);
    // Another machine pointing at the same folder sees the same copy.
    std::string folder = service().folder();
    restartRuntime();
    service().SetFolder(folder);
    ASSERT_TRUE(SignIn(true));
    EXPECT_EQ(Read("GPG_SaveData"), bytes);
}

TEST_F(LocalGamesServiceTest, SignedOutPlayerCannotOpenAndSilentSignInStaysOut) {
    ASSERT_TRUE(SignIn(true));
    service().SignOut();
    EXPECT_FALSE(service().IsAuthenticated());
    // The open itself is refused, and Write passes that status on without trying a commit.
    EXPECT_EQ(Write("GPG_SaveData", "x"), SavedGameStatus::AuthenticationError);
    EXPECT_FALSE(SignIn(true)) << "a silent sign-in does not undo a sign-out";
    EXPECT_TRUE(SignIn(false));
}

// One name climbs to the parent folder and the other reaches into a subfolder; both are turned
// down at the open.
TEST_F(LocalGamesServiceTest, NamesThatWouldLeaveTheFolderAreRefused) {
    ASSERT_TRUE(SignIn(true));
    EXPECT_EQ(Write("../escape", "x"), SavedGameStatus::BadInputError);
    EXPECT_EQ(Write("a/b", "x"), SavedGameStatus::BadInputError);
}

TEST_F(LocalGamesServiceTest, FailLateAndNeverBehaviours) {
    ASSERT_TRUE(SignIn(true));
    service().SetBehaviour(LocalGamesService::Behaviour::Fail);
    // In this mode the failure comes back through the callback as a timeout status, within the two
    // frames Write waits.
    EXPECT_EQ(Write("GPG_SaveData", "x"), SavedGameStatus::TimeoutError);

    // The delay is 2 seconds: no answer after 1.9, and an answer once the total reaches 2.1.
    service().SetBehaviour(LocalGamesService::Behaviour::Late, 2.0);
    bool answered = false;
    service().OpenSavedGame("GPG_SaveData",
                            [&](SavedGameStatus, SavedGameMetadata) { answered = true; });
    runFor(1.9);
    EXPECT_FALSE(answered);
    runFor(0.2);
    EXPECT_TRUE(answered);

    service().SetBehaviour(LocalGamesService::Behaviour::Never);
    // With no answer coming, the 5-second limit has to end the request. It is still open at 4.9
    // seconds and closed at 5.1.
    service().SetPlatformTimeout(5);
    // Starts as Success so that the timeout status checked at the end must have come from the
    // callback.
    SavedGameStatus status = SavedGameStatus::Success;
    answered = false;
    service().OpenSavedGame("GPG_SaveData", [&](SavedGameStatus s, SavedGameMetadata) {
        status = s;
        answered = true;
    });
    engine::Time::SetTimeScale(0);  // real time still runs out while the game is paused
    runFor(4.9);
    EXPECT_FALSE(answered);
    runFor(0.2);
    EXPECT_TRUE(answered);
    EXPECT_EQ(status, SavedGameStatus::TimeoutError);
}

TEST_F(LocalGamesServiceTest, ScoresKeepTheBestAndAchievementsStayUnlocked) {
    ASSERT_TRUE(SignIn(true));
    int callbacks = 0;
    // Adds 1 for each success, so a total of 4 means the lower score and the repeated achievement
    // were accepted as requests, although neither changes what is stored.
    auto count = [&](bool ok) { callbacks += ok; };
    service().ReportScore(500, "topscoresnormal", count);
    service().ReportScore(200, "topscoresnormal", count);
    service().ReportProgress("goodstart", 100.0, count);
    service().ReportProgress("goodstart", 100.0, count);
    tick();
    EXPECT_EQ(callbacks, 4);
    EXPECT_EQ(service().BestScores().at("topscoresnormal"), 500);
    EXPECT_EQ(service().UnlockedAchievements(), (std::vector<std::string>{"goodstart"}));
}

TEST_F(LocalGamesServiceTest, DamagedEntriesInScoresAndAchievementsAreLeftOutNotFatal) {
    // Of the four entries just 40 is usable: the others are a text, a floating-point number and
    // 2^64 - 1, which exceeds int64_t. Both files are in place before sign-in so the service meets
    // them as existing data.
    ASSERT_TRUE(engine::Files::WriteFileAtomic(
        service().folder() + "/scores.json",
        R"({"topscoresnormal": "lots", "hardcore": 1e99, "rage": 40, "big": 18446744073709551615})"));
    ASSERT_TRUE(engine::Files::WriteFileAtomic(service().folder() + "/achievements.json",
                                               R"(["goodstart", 7, {"id": "x"}, null])"));
    ASSERT_TRUE(SignIn(true));
    bool ok = false;
    // The damaged entry for this board leaves no earlier best to beat, so 300 becomes the best.
    service().ReportScore(300, "topscoresnormal", [&](bool done) { ok = done; });
    tick();
    EXPECT_TRUE(ok);
    EXPECT_EQ(service().BestScores(),
              (std::map<std::string, int64_t>{{"topscoresnormal", 300}, {"rage", 40}}));
    // The number, the object and the null are dropped from the stored list, while goodstart is
    // kept and the new name follows it.
    service().ReportProgress("survivor", 100.0, [&](bool done) { ok = done; });
    tick();
    EXPECT_TRUE(ok);
    EXPECT_EQ(service().UnlockedAchievements(),
              (std::vector<std::string>{"goodstart", "survivor"}));
    EXPECT_TRUE(log().Contains("scores.json: 'hardcore' is a number, not a whole number",
                               engine::LogLevel::Warning));
}
