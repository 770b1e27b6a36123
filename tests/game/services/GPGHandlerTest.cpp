/*
 * Exercises the cloud handler through sign-in, the start-up load, uploads and the service's
 * screens, with a local games service whose answers can be made normal, failed, late or absent.
 * Make creates a recording receiver and the handler, then ticks twice so that the silent sign-in
 * is asked for and answered. A load must give the receiver one answer, either bytes or no data.
 * When the cloud could not be read, the handler remembers it and refuses uploads, so that a copy
 * it never saw is not overwritten. Tests therefore check both the answers and the file behind the
 * service.
 */
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/LocalGamesService.h"
#include "game/services/GPGHandler.h"
#include "tests/support/HeadlessFixture.h"

using engine::LocalGamesService;
using Behaviour = engine::LocalGamesService::Behaviour;
using Bytes = std::vector<uint8_t>;

namespace {

// Keeps every answer, so a test can count them as well as read them. The optional keeps "no data"
// apart from a copy that was read and holds zero bytes.
class RecordingReceiver : public velkor::CloudDataReceiver {
  public:
    std::vector<std::optional<Bytes>> answers;
    void ReceiveCloudData(std::optional<Bytes> data) override {
        answers.push_back(std::move(data));
    }
};

Bytes B(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

class GPGHandlerTest : public velkor::test::HeadlessTest {
  protected:
    LocalGamesService& service() { return runtime().Service<LocalGamesService>(); }

    // The first scene's handler object plus a loader that records what reaches it.
    void Make() {
        // The test never hands the receiver to the handler; it only has to exist in the scene by
        // the time a load is answered.
        receiver = engine::GameObject::Create("Loader")->AddComponent<RecordingReceiver>();
        handler = engine::GameObject::Create("GPGHandler")->AddComponent<velkor::GPGHandler>();
        tick();  // Start: the silent sign-in is asked for
        tick();  // and answered
    }
    std::string CloudFile() { return service().folder() + "/saves/GPG_SaveData.bin"; }
    std::optional<std::string> Cloud() { return engine::Files::ReadFile(CloudFile()); }
    // Writes the file behind the service directly, as if an earlier launch or another device had
    // saved it. It has to run before the load that should see it.
    void PutCloud(const std::string& bytes) {
        ASSERT_TRUE(engine::Files::WriteFileAtomic(CloudFile(), bytes));
    }

    velkor::GPGHandler* handler = nullptr;
    RecordingReceiver* receiver = nullptr;
};

TEST_F(GPGHandlerTest, SilentSignInAndLoginInUpperCase) {
    ASSERT_TRUE(engine::Files::WriteFileAtomic(service().folder() + "/profile.json",
                                               R"({"userName": "neon_Rider7", "signedIn": true})"));
    // The profile is written first, the folder is then set again and the handler made last, so
    // that the silent sign-in meets this user.
    service().SetFolder(service().folder());
    Make();
    EXPECT_TRUE(handler->initialized);
    EXPECT_TRUE(handler->isAuthenticated());
    EXPECT_TRUE(log().Contains("GPG sign in successful"));
    EXPECT_EQ(handler->GetLogin(), "NEON_RIDER7");
}

TEST_F(GPGHandlerTest, LoginIsTheNameInFullUpperCase) {
    struct Case {
        const char* name;
        const char* login;
    };
    // Some rows change length: "straße" becomes "STRASSE" and the single ligature in "ﬁn" becomes
    // two letters. A conversion that maps one character to one character would fail them.
    const Case cases[] = {
        {"neon_rider7", "NEON_RIDER7"},
        {"жора_müller", "ЖОРА_MÜLLER"},
        {"straße", "STRASSE"},
        {"çağrı-łódź", "ÇAĞRI-ŁÓDŹ"},
        {"ÿvette ǆ", "ŸVETTE Ǆ"},
        {"їжак ґанок ў", "ЇЖАК ҐАНОК Ў"},
        {"ёлка-Ёж", "ЁЛКА-ЁЖ"},
        {"việt", "VIỆT"},
        {"ﬁn", "FIN"},
        {"已经 δ", "已经 δ"},  // scripts the game has no language for stay as they are
    };
    for (const Case& c : cases) {
        restartRuntime();
        const nlohmann::json profile = {{"userName", c.name}, {"signedIn", true}};
        ASSERT_TRUE(
            engine::Files::WriteFileAtomic(service().folder() + "/profile.json", profile.dump()));
        service().SetFolder(service().folder());
        Make();
        EXPECT_EQ(handler->GetLogin(), c.login) << c.name;
    }
}

TEST_F(GPGHandlerTest, SilentSignInWithoutAnAnswerEndsOnItsOwnBound) {
    service().SetSignInBehaviour(Behaviour::Never);
    // The service's own limit is put far beyond the handler's, so it must be the handler's
    // time-out that ends the wait.
    service().SetPlatformTimeout(600);
    Make();
    EXPECT_FALSE(handler->initialized);
    engine::Time::SetTimeScale(0);  // real time counts, paused or not
    // Stops 0.2 s short of the limit, then runs 0.3 s more to pass it, so ending too early fails
    // as well as ending too late.
    runFor(velkor::GPGHandler::kSignInTimeout - 0.2);
    EXPECT_FALSE(handler->initialized);
    runFor(0.3);
    EXPECT_TRUE(handler->initialized);
    EXPECT_TRUE(log().Contains("GPG sign in got no answer in time"));
    EXPECT_TRUE(log().Contains("GPG sign in failed"));
    EXPECT_FALSE(handler->isAuthenticated());
}

TEST_F(GPGHandlerTest, StartUpLoadHandsTheCloudBytesOverOnce) {
    // The length is given because the text starts with a zero byte: as a plain C string it would
    // end there and be empty. Three bytes and the five of " save" make 8.
    PutCloud(std::string("\x00\x01\x02 save", 8));
    Make();
    handler->TryLoadFromCloud();
    tick(3);
    ASSERT_EQ(receiver->answers.size(), 1u);
    ASSERT_TRUE(receiver->answers[0].has_value());
    EXPECT_EQ(*receiver->answers[0], B(std::string("\x00\x01\x02 save", 8)));
    EXPECT_TRUE(log().Contains("Loading game progress from the cloud."));
    EXPECT_TRUE(log().Contains("SaveGameLoaded, success=Success"));
    // The time-out was called off by the answer.
    runFor(7);
    // Seven seconds is past the load's time-out, so a timer still running would have added a
    // second answer.
    EXPECT_EQ(receiver->answers.size(), 1u);
    EXPECT_FALSE(handler->cloudReadLost());
}

// Finding no copy counts as a successful read: there is nothing to lose, so the next save may
// create the file.
TEST_F(GPGHandlerTest, NoCloudCopyIsACompletedReadAndUploadsFollow) {
    Make();
    handler->TryLoadFromCloud();
    tick(3);
    ASSERT_EQ(receiver->answers.size(), 1u);
    EXPECT_FALSE(receiver->answers[0].has_value());
    EXPECT_FALSE(handler->cloudReadLost());
    handler->SaveToCloud(B("fresh"));
    tick(3);
    EXPECT_EQ(Cloud(), "fresh");
    EXPECT_TRUE(log().Contains("Saving progress to the cloud... filename: GPG_SaveData"));
    EXPECT_TRUE(log().Contains("Game GPG_SaveData written"));
}

TEST_F(GPGHandlerTest, SignInFailingTwiceGivesNoDataAtOnceAndTheTimeoutIsIgnored) {
    PutCloud("progress from another phone");
    service().SetSignInBehaviour(Behaviour::Fail);
    Make();
    EXPECT_TRUE(handler->initialized) << "a failed attempt still ends the first sign-in";
    EXPECT_TRUE(log().Contains("GPG sign in failed"));
    // The load tries to sign in once more before giving up. That attempt fails too, and the
    // receiver gets its empty answer within two ticks.
    handler->TryLoadFromCloud();
    EXPECT_TRUE(log().Contains("Attempting to authenticate"));
    tick(2);
    ASSERT_EQ(receiver->answers.size(), 1u) << "no waiting for the time-out";
    EXPECT_FALSE(receiver->answers[0].has_value());
    EXPECT_TRUE(log().Contains("Not authenticated: can't load game progress from cloud!"));
    runFor(7);
    EXPECT_EQ(receiver->answers.size(), 1u);
    EXPECT_TRUE(handler->cloudReadLost());
    // Signing in later from the hub must not upload over the copy this launch never read.
    service().SetSignInBehaviour(Behaviour::Normal);
    // A later successful sign-in does not lift the block: what counts is that the cloud copy was
    // not read in this launch.
    handler->SignIn();
    tick(2);
    ASSERT_TRUE(handler->isAuthenticated());
    handler->SaveToCloud(B("this launch's progress"));
    tick(3);
    EXPECT_EQ(Cloud(), "progress from another phone");
}

TEST_F(GPGHandlerTest, SilentServiceTimesOutOnRealTimeEvenWhilePaused) {
    PutCloud("older progress");
    Make();
    service().SetBehaviour(Behaviour::Never);
    // A platform limit of 60 s leaves the handler's own to act first. The checks at 5.9 s and 6.1
    // s bracket that limit, and the time scale of 0 shows that it does not run on game time.
    service().SetPlatformTimeout(60);
    engine::Time::SetTimeScale(0);
    handler->TryLoadFromCloud();
    runFor(5.9);
    EXPECT_TRUE(receiver->answers.empty());
    runFor(0.2);
    ASSERT_EQ(receiver->answers.size(), 1u);
    EXPECT_FALSE(receiver->answers[0].has_value());
    EXPECT_TRUE(handler->cloudReadLost());

    // The unread cloud copy is not replaced in this launch.
    service().SetBehaviour(Behaviour::Normal);
    handler->SaveToCloud(B("local only"));
    tick(3);
    EXPECT_EQ(Cloud(), "older progress");
    EXPECT_TRUE(log().Contains("Cloud copy was not read at start-up: not uploading"));
}

TEST_F(GPGHandlerTest, LateAnswerAfterTheTimeoutIsLoggedAndDropped) {
    PutCloud("late bytes");
    Make();
    service().SetBehaviour(Behaviour::Late, 4.0);  // open at 4 s, read at 8 s
    handler->TryLoadFromCloud();
    // At 6.1 s the open has been answered and the read has not, so the time-out falls between the
    // two steps. Three more seconds bring the read's answer at 8 s, which must not reach the
    // receiver.
    runFor(6.1);
    ASSERT_EQ(receiver->answers.size(), 1u);
    EXPECT_FALSE(receiver->answers[0].has_value());
    runFor(3);
    EXPECT_TRUE(log().Contains("SaveGameLoaded, success=Success"));
    EXPECT_TRUE(log().Contains("Cloud answer came after the time-out and is dropped"));
    EXPECT_EQ(receiver->answers.size(), 1u);
    EXPECT_TRUE(handler->cloudReadLost());
}

TEST_F(GPGHandlerTest, FailedOpenIsLoggedAndBlocksUploads) {
    PutCloud("keep me");
    Make();
    // Set after Make, so the sign-in has succeeded and only the open fails.
    service().SetBehaviour(Behaviour::Fail);
    handler->TryLoadFromCloud();
    tick(2);
    ASSERT_EQ(receiver->answers.size(), 1u);
    EXPECT_FALSE(receiver->answers[0].has_value());
    EXPECT_TRUE(log().Contains("Error opening game: TimeoutError", engine::LogLevel::Warning));
    service().SetBehaviour(Behaviour::Normal);
    handler->SaveToCloud(B("overwrite"));
    tick(3);
    EXPECT_EQ(Cloud(), "keep me");
}

TEST_F(GPGHandlerTest, SaveStartedWhileALoadIsPendingKeepsBothRequestsApart) {
    PutCloud("cloud progress");
    Make();
    // Both opens are queued with a delay of 1 s. The return to Normal applies to the read and the
    // write that follow them, so 1.5 s is enough for both requests to finish.
    service().SetBehaviour(Behaviour::Late, 1.0);
    handler->TryLoadFromCloud();
    handler->SaveToCloud(B("new save"));
    service().SetBehaviour(Behaviour::Normal);
    runFor(1.5);
    ASSERT_EQ(receiver->answers.size(), 1u);
    ASSERT_TRUE(receiver->answers[0].has_value()) << "the load still reads";
    EXPECT_EQ(*receiver->answers[0], B("cloud progress"));
    EXPECT_EQ(Cloud(), "new save") << "the save writes its own bytes";
    // Exactly one write: the load's open must not be taken for the save's and write as well.
    EXPECT_EQ(log().Count("Game GPG_SaveData written"), 1);
}

TEST_F(GPGHandlerTest, FailedCommitIsAWarningAndNothingIsRetried) {
    Make();
    handler->TryLoadFromCloud();
    tick(3);
    handler->SaveToCloud(B("x"));
    service().SetBehaviour(Behaviour::Fail);  // the open already queued succeeds; the commit fails
    tick(3);
    EXPECT_TRUE(log().Contains("Error saving game: TimeoutError", engine::LogLevel::Warning));
    service().SetBehaviour(Behaviour::Normal);
    // With the service working again, a retry would succeed and create the file, so its absence
    // proves that none was made.
    tick(3);
    EXPECT_FALSE(Cloud().has_value());
}

TEST_F(GPGHandlerTest, SignedOutPlayerGetsNoScreensAndNoUpload) {
    Make();
    handler->SignOut();
    EXPECT_FALSE(handler->isAuthenticated());
    handler->OpenAchievements();
    handler->OpenLeaderboards();
    handler->SaveToCloud(B("x"));
    tick(3);
    EXPECT_EQ(service().achievementsScreensShown(), 0);
    EXPECT_EQ(service().leaderboardsScreensShown(), 0);
    EXPECT_TRUE(log().Contains("Not authenticated: Cloud saving not available!"));
    EXPECT_FALSE(Cloud().has_value());

    handler->SignIn();
    tick();
    EXPECT_TRUE(handler->isAuthenticated());
    handler->OpenAchievements();
    handler->OpenLeaderboards();
    // One and not two: the calls refused while signed out were dropped, not kept for the next
    // sign-in.
    EXPECT_EQ(service().achievementsScreensShown(), 1);
    EXPECT_EQ(service().leaderboardsScreensShown(), 1);
}

TEST_F(GPGHandlerTest, AnswersForADestroyedHandlerAreIgnored) {
    PutCloud("bytes");
    Make();
    handler->TryLoadFromCloud();
    engine::Destroy(&handler->gameObject());
    tick(3);
    // Goes past the time-out as well, so neither the service's answer nor the handler's own timer
    // may reach the receiver.
    runFor(7);
    EXPECT_TRUE(receiver->answers.empty());
}

}  // namespace
