// The save routine: queueing behind the load, play time, the upload rule, the file and settings.
#include <filesystem>

#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "tests/game/state/SaveFixture.h"

namespace velkor::test {
namespace {

// Fixture for the save routine tests. A test usually puts a file in place with WriteLocal, starts
// the game with Boot and ticks until the load is done. It then calls SaveGame and reads the result
// back with ReadLocal, ReadCloud or the log. Files must be written before Boot, or the load has
// nothing to pick up.
class SaveRoutineTest : public SaveTest {
  protected:
    std::string me() { return engine::Device::UniqueIdentifier(); }
    // Runs frames until the real time since start-up reaches `t`.
    void RunUntil(double t) {
        while (engine::Time::realtimeSinceStartup() + 1e-4 < t) tick();
    }
};

TEST_F(SaveRoutineTest, SavesAskedForBeforeTheLoadWriteTheLoadedStateInOneFrame) {
    WriteLocal(Copy(100, 777, me()).ToBytes());
    GlobalGameController& g = Boot();
    tick();
    // This 5 must not reach the file. The load replaces it with 777, and the queued saves have to
    // write that value.
    g.currentMoney = 5;  // the hub runs on initial values meanwhile
    g.SaveGame(true);
    g.SaveGame(true);
    tick(30);
    EXPECT_EQ(log().Count("Saving to cloud"), 0) << "no save before the load";
    while (!g.fullyInitialized) tick();
    // The count is taken once the load is done, so the single tick that follows has to contain
    // both queued writes.
    const int before = log().Count("Saving to cloud");
    tick();
    EXPECT_EQ(log().Count("Saving to cloud") - before, 2) << "both wrote, one after the other";
    EXPECT_FALSE(g.saveBusy);
    EXPECT_EQ(ReadLocal()->currentMoney, 777) << "the loaded state, not the one at the request";
}

// The file starts with 100 s played. The save at 40 s gives 100 + 40 = 140, and the one at 70 s
// adds only the 30 s since then, giving 170. Counting from start-up again would give 210.
TEST_F(SaveRoutineTest, PlayTimeGrowsByTheRealTimeBetweenSaves) {
    WriteLocal(Copy(100, 1, me()).ToBytes());
    GlobalGameController& g = Boot();
    ASSERT_TRUE(RunUntilLoaded());
    RunUntil(40);
    g.SaveGame(false);
    EXPECT_NEAR(ReadLocal()->totalTimePlayed, 140.0f, 0.05f);
    RunUntil(70);
    g.SaveGame(false);
    EXPECT_NEAR(ReadLocal()->totalTimePlayed, 170.0f, 0.05f);
    EXPECT_NEAR(g.lastSaveTimeStamp, 70.0f, 0.05f);
}

TEST_F(SaveRoutineTest, CloudUploadOnlyWhenForcedOrAfterTheWaitTime) {
    GlobalGameController& g = Boot();
    ASSERT_TRUE(RunUntilLoaded());
    RunUntil(40);
    g.SaveGame(false);  // start-up is more than 30 s past: uploads
    EXPECT_EQ(log().Count("Saving to cloud"), 1);
    struct Step {
        double after;  // seconds after the previous save
        bool force;
        bool uploads;
    };
    // The first two steps both wait 10 s and differ only in the force flag. The 31 s and 29 s
    // steps bracket the 30 s wait from either side.
    const Step steps[] = {
        {10, false, false}, {10, true, true}, {31, false, true}, {29, false, false}};
    for (const Step& s : steps) {
        RunUntil(g.lastSaveTimeStamp + s.after);
        // The log keeps growing through the loop, so each step compares against its own starting
        // count.
        const int before = log().Count("Saving to cloud");
        g.SaveGame(s.force);
        EXPECT_EQ(log().Count("Saving to cloud") - before, s.uploads ? 1 : 0)
            << s.after << " s, forced " << s.force;
    }
    // The upload gets three frames to finish before its log line and the cloud copy are checked.
    tick(3);
    EXPECT_TRUE(log().Contains("Game GPG_SaveData written"));
    ASSERT_TRUE(ReadCloud().has_value());
    EXPECT_EQ(ReadCloud()->deviceId, me());
}

TEST_F(SaveRoutineTest, RecordIsWrittenByTheMappingAndSkinIdsOnlyOnceSetUp) {
    FakeSkins* skins = nullptr;
    // The lambda runs inside Boot and fills `skins` by reference, so the pointer is valid for the
    // lines below. The ids are set before the load completes.
    GlobalGameController& g =
        Boot([&] { skins = engine::GameObject::Create("Skins")->AddComponent<FakeSkins>(); });
    skins->player = 3;
    skins->dog = 2;
    skins->lastPlayer = 5;
    skins->lastDog = 1;
    skins->halfInitialized = true;
    ASSERT_TRUE(RunUntilLoaded());
    g.currentEvent = "halloween";
    // The in-memory value is left empty, so "halloween" in the record can only have come from
    // currentEvent.
    g.eventOnLastLaunch = "";
    // This is too large for 32 bits and has no exact float value. It must arrive unchanged in
    // newLifetimeScore, while the float lifetimeScore is written as 0.
    g.lifetimeScore = 9876543210LL;
    g.questData = {{"quest7task1", 2}};
    g.skinData = {{"skin5", std::make_shared<SkinSaveData>(SkinSaveData{1})}};
    g.darorevizavHighScores = {std::make_shared<HighScore>(HighScore{-1, "ABC", 10, 2})};
    g.tripleCoinsLevel = 4;
    g.showRateGamePrompt = false;
    CompletedMissions(11);
    g.SaveGame(false);
    auto d = ReadLocal();
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->eventOnLastLaunch, "halloween") << "written from the current event";
    EXPECT_EQ(d->lifetimeScore, 0.0f);
    EXPECT_EQ(d->newLifetimeScore, 9876543210LL);
    EXPECT_EQ(d->questData, (QuestDict{{"quest7task1", 2}}));
    EXPECT_EQ(d->skinData.at("skin5")->unlocked, 1);
    EXPECT_EQ(d->darorevizavHighScores.at(0)->initials, "ABC");
    EXPECT_EQ(d->questsDone, 11);
    EXPECT_EQ(d->tripleCoinsLevel, 4);
    EXPECT_FALSE(d->showRateGamePrompt);
    EXPECT_EQ(d->currentLevel, 1);
    // The four ids 3, 2, 5 and 1 all differ, so a mix-up between player and dog, or current and
    // last used, would show.
    EXPECT_EQ(d->currentPlayerSkinId, 3);
    EXPECT_EQ(d->currentDogSkinId, 2);
    EXPECT_EQ(d->lastUsedPlayerSkinId, 5);
    EXPECT_EQ(d->lastUsedDogSkinId, 1);

    // The skins object still holds player id 3, so the 0 in the next record comes from this flag
    // alone.
    g.skinsSetUp = false;
    g.SaveGame(false);
    EXPECT_EQ(ReadLocal()->currentPlayerSkinId, 0) << "not before the choices were applied";
}

TEST_F(SaveRoutineTest, LegacySettingGoesOnlyOnceThePlainFileIsWritten) {
    const std::string key = "SomeConfiguredLegacyKeyOfThirtyNineLtrs";
    setenv("VELKOR_LEGACY_SAVE_KEY", key.c_str(), 1);
    engine::Settings::SetInt("Pre103SaveSystem", 1);
    // The configured key has 39 characters, but the file is encrypted with the first 32. The load
    // below succeeds only if the game shortens the key in the same way.
    WriteLocal(EncryptLegacy(Copy(80, 5, me()).ToBytes(), key.substr(0, 32)));
    GlobalGameController& g = Boot();
    ASSERT_TRUE(RunUntilLoaded());
    ASSERT_EQ(g.currentMoney, 5) << "the legacy copy was read";
    // A folder where the file should be: the rename over it fails.
    std::filesystem::remove(LocalPath());
    std::filesystem::create_directory(LocalPath());
    g.SaveGame(false);
    EXPECT_FALSE(g.saveBusy);
    // The setting has to survive a failed write, because it is what marks the stored save as
    // legacy for the next launch.
    EXPECT_EQ(engine::Settings::GetInt("Pre103SaveSystem"), 1) << "no plain file yet";
    EXPECT_TRUE(log().Contains("Save file not written", engine::LogLevel::Warning));

    // remove also deletes an empty directory, which frees the path so the second save can succeed.
    std::filesystem::remove(LocalPath());
    g.SaveGame(false);
    EXPECT_FALSE(engine::Settings::HasKey("Pre103SaveSystem"));
    EXPECT_TRUE(ReadLocal().has_value());
    // The environment belongs to the whole process, so the key would otherwise still be set for
    // later tests.
    unsetenv("VELKOR_LEGACY_SAVE_KEY");
}

TEST_F(SaveRoutineTest, SavedFileLoadsBackOnTheNextLaunch) {
    GlobalGameController& g = Boot();
    ASSERT_TRUE(RunUntilLoaded());
    g.currentMoney = 1234;
    g.currentLevel = 6;
    g.totalShots = 99;
    g.tutorialPassed = 1;
    RunUntil(20);
    g.SaveGame(false);
    // `g` belongs to the runtime that ends here and must not be used afterwards. The checks below
    // go through `next`.
    restartRuntime();
    GlobalGameController& next = Boot();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_TRUE(log().Contains("Assigning values from local data"));
    EXPECT_EQ(next.currentMoney, 1234);
    EXPECT_EQ(next.currentLevel, 6);
    EXPECT_EQ(next.totalShots, 99);
    EXPECT_EQ(next.tutorialPassed, 1);
    EXPECT_NEAR(next.totalTimePlayed, 20.0f, 0.05f);
}

}  // namespace
}  // namespace velkor::test
