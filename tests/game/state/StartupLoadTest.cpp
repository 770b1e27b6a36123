// The start-up load: which copy wins, when the load ends, and what happens without one.
#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "tests/game/state/SaveFixture.h"

namespace velkor::test {
namespace {

using Behaviour = engine::LocalGamesService::Behaviour;

class StartupLoadTest : public SaveTest {
  protected:
    // The id a local record has to carry to count as this device's own; any other string makes it
    // a foreign copy.
    std::string me() { return engine::Device::UniqueIdentifier(); }
};

// The service never answers and its own limit of 60 s lies beyond the test, so only the load's own
// time-out can end the wait. One second of waiting plus six of time-out makes 7 s, which falls
// between the two checks at 6.5 s and 7.5 s.
TEST_F(StartupLoadTest, NothingAnywhereEndsInDefaultsAfterTheSixSecondTimeout) {
    service().SetBehaviour(Behaviour::Never);
    service().SetPlatformTimeout(60);
    GlobalGameController& g = Boot();
    g.currentMoney = 0;
    runFor(6.5);  // 1 s wait + sign-in + most of the time-out
    EXPECT_FALSE(g.fullyInitialized);
    EXPECT_FALSE(g.questDataLoaded);
    runFor(1.0);
    EXPECT_TRUE(g.fullyInitialized);
    EXPECT_TRUE(g.questDataLoaded);
    EXPECT_TRUE(g.skinDataLoaded);
    EXPECT_TRUE(g.skinsSetUp);
    EXPECT_EQ(LastLine(), "Default values for save data assigned");
    EXPECT_EQ(g.currentLevel, 1) << "initial values stay";
}

// Local copies hold 1 coin and cloud copies 2, so currentMoney alone tells which one was assigned,
// and 0 tells that neither was.
TEST_F(StartupLoadTest, WhichCopyIsAssigned) {
    struct Case {
        const char* what;
        float local;  // play time; < 0 means no local file
        bool localMine;
        float cloud;  // < 0 means no cloud copy
        int money;    // what the record ends with (0 = defaults)
        const char* line;
    };
    const Case cases[] = {
        {"equal play times: local wins", 50, true, 50, 1, "Assigning values from local data"},
        {"cloud with more play time, other device", 50, true, 51, 2,
         "Assigning values from cloud data"},
        {"local with more play time", 90, true, 10, 1, "Assigning values from local data"},
        {"only the cloud copy", -1, true, 10, 2, "Assigning values from cloud data"},
        {"local with play time 0 is no copy", 0, true, -1, 0,
         "Default values for save data assigned"},
        {"local from another device, no cloud", 50, false, -1, 0,
         "Error assigning values, switch to defaults"},
        {"local from another device falls back to the cloud", 50, false, 10, 2,
         "Assigning values from cloud data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restartRuntime();
        // Both copies go before each case, so that a case with a negative play time really starts
        // without that file.
        engine::Files::Remove(LocalPath());
        engine::Files::Remove(CloudPath());
        // A play time of 0 still writes a file: that case is about a record that exists and yet
        // counts as none.
        if (c.local >= 0)
            WriteLocal(Copy(c.local, 1, c.localMine ? me() : "another-phone").ToBytes());
        // Cloud copies carry a foreign id in every case and still get assigned; the device check
        // shown here concerns the local copy only.
        if (c.cloud >= 0) WriteCloud(Copy(c.cloud, 2, "another-phone").ToBytes());
        log().Clear();
        GlobalGameController& g = Boot();
        ASSERT_TRUE(RunUntilLoaded());
        EXPECT_EQ(g.currentMoney, c.money);
        EXPECT_TRUE(log().Contains(c.line));
        // The flags must be set in the default and error cases too, as they say that loading is
        // over, not that a copy was found.
        EXPECT_TRUE(g.questDataLoaded && g.skinDataLoaded && g.skinsSetUp);
    }
}

TEST_F(StartupLoadTest, LoadedRecordFillsTheStateAndOlderLifetimeScoreRounds) {
    struct Case {
        float oldScore;
        int64_t newScore;
        int64_t expected;
    };
    // A half rounds to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A newLifetimeScore
    // other than 0 wins over the old float; 12345678901 fits neither 32 bits nor a float's exact
    // integers, so a narrowing on the way would show.
    const Case cases[] = {{2.5f, 0, 2}, {3.5f, 0, 4}, {3.5f, 12345678901LL, 12345678901LL}};
    for (const Case& c : cases) {
        restartRuntime();
        SaveData d = Copy(100, 250, me());
        d.lifetimeScore = c.oldScore;
        d.newLifetimeScore = c.newScore;
        d.eventOnLastLaunch = "halloween";
        d.questsDone = 4;
        d.questData = {{"quest1task0", 3}};
        d.darorevizavHighScores = {std::make_shared<HighScore>(HighScore{2, "ZED", 500, 3})};
        WriteLocal(d.ToBytes());
        GlobalGameController& g = Boot();
        ASSERT_TRUE(RunUntilLoaded());
        EXPECT_EQ(g.lifetimeScore, c.expected) << c.oldScore;
        EXPECT_EQ(g.currentMoney, 250);
        EXPECT_EQ(g.totalTimePlayed, 100.0f);
        EXPECT_EQ(g.eventOnLastLaunch, "halloween");
        EXPECT_EQ(g.questsDone, 4);
        EXPECT_EQ(g.questData.at("quest1task0"), 3);
        // Stops here on a wrong size, since the next line indexes row 0.
        ASSERT_EQ(g.darorevizavHighScores.size(), 1u);
        EXPECT_EQ(g.darorevizavHighScores[0]->caretLoc, -1) << "no row is being edited";
        EXPECT_TRUE(g.darorevizavHighscoresLoadedOK);
        EXPECT_EQ(g.deviceId, me());
    }
}

// The copy belongs to device "x" on purpose: had it been read as a record, the load would end with
// the line for a foreign device. Ending with the default line shows that it was taken as no copy
// at all.
TEST_F(StartupLoadTest, DamagedLocalFileCountsAsNoCopy) {
    const Bytes good = Copy(100, 7, "x").ToBytes();
    const Bytes halves(good.begin(), good.begin() + good.size() / 2);
    // Three kinds of damage: an empty file, the first half of a valid record, and four bytes that
    // are no record.
    const Bytes cases[] = {{}, halves, {0xde, 0xad, 0xbe, 0xef}};
    for (const Bytes& bytes : cases) {
        restartRuntime();
        WriteLocal(bytes);
        GlobalGameController& g = Boot();
        ASSERT_TRUE(RunUntilLoaded());
        EXPECT_EQ(g.currentMoney, 0);
        EXPECT_EQ(LastLine(), "Default values for save data assigned");
    }
}

TEST_F(StartupLoadTest, ShorterRecordOverALongerFileStillLoads) {
    Bytes bytes = Copy(100, 42, me()).ToBytes();
    // The reader has to stop at the end of the record and ignore the 300 bytes after it.
    bytes.resize(bytes.size() + 300, 0x5a);  // the tail a longer former file left
    WriteLocal(bytes);
    GlobalGameController& g = Boot();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(g.currentMoney, 42);
}

TEST_F(StartupLoadTest, LegacyEncryptedCopiesNeedTheConfiguredKey) {
    const std::string key = "SomeConfiguredLegacyKeyOfThirtyNineLtrs";
    // The file is encrypted with the first 32 characters; a shorter key would make substr return
    // less than that without complaint.
    ASSERT_GE(key.size(), 32u);
    for (bool withKey : {true, false}) {
        SCOPED_TRACE(withKey ? "key set" : "no key");
        restartRuntime();
        // The environment gets the whole key while the file was made with its first 32 characters,
        // so the load must arrive at the same 32 by itself.
        if (withKey)
            setenv("VELKOR_LEGACY_SAVE_KEY", key.c_str(), 1);
        else
            unsetenv("VELKOR_LEGACY_SAVE_KEY");
        // This setting makes the load treat the local file as encrypted; the next test shows that
        // without it no decryption is tried.
        engine::Settings::SetInt("Pre103SaveSystem", 1);
        WriteLocal(EncryptLegacy(Copy(80, 321, me()).ToBytes(), key.substr(0, 32)));
        log().Clear();
        GlobalGameController& g = Boot();
        ASSERT_TRUE(RunUntilLoaded()) << "the load ends either way";
        // Decryption is tried in both rounds; only its result depends on the key.
        EXPECT_TRUE(log().Contains("Decrypting local data"));
        EXPECT_EQ(g.currentMoney, withKey ? 321 : 0);
    }
    // Environment variables belong to the process, so a key left set would reach the tests that
    // run after this one.
    unsetenv("VELKOR_LEGACY_SAVE_KEY");
}

TEST_F(StartupLoadTest, PlainFileIsNotDecryptedWithoutTheLegacySetting) {
    WriteLocal(Copy(80, 5, me()).ToBytes());
    GlobalGameController& g = Boot();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_FALSE(log().Contains("Decrypting"));
    EXPECT_EQ(g.currentMoney, 5);
}

// The load has two stages here: the record is assigned first, then the saved choices wait until
// the skins object reports halfInitialized. Only after they are handed over does fullyInitialized
// become true.
TEST_F(StartupLoadTest, SavedSkinChoicesWaitForTheCatalogueThenEndTheLoad) {
    SaveData d = Copy(100, 1, me());
    d.skinData = {{"skin3", std::make_shared<SkinSaveData>(SkinSaveData{1})}};
    d.currentPlayerSkinId = 3;
    d.currentDogSkinId = 99;  // no such skin
    d.lastUsedPlayerSkinId = 2;
    d.lastUsedDogSkinId = 1;
    WriteLocal(d.ToBytes());
    FakeSkins* skins = nullptr;
    GlobalGameController& g =
        Boot([&] { skins = engine::GameObject::Create("Skins")->AddComponent<FakeSkins>(); });
    // A choice made beforehand, so that the unknown id 99 has something it could wrongly
    // overwrite.
    skins->dog = 4;
    runFor(3);
    EXPECT_TRUE(g.skinDataLoaded);
    EXPECT_TRUE(g.questDataLoaded);
    EXPECT_EQ(g.skinData.at("skin3")->unlocked, 1);
    EXPECT_FALSE(g.fullyInitialized) << "the catalogue is not built yet";
    EXPECT_TRUE(skins->calls.empty());
    skins->halfInitialized = true;
    tick();
    EXPECT_TRUE(g.fullyInitialized);
    EXPECT_TRUE(g.skinsSetUp);
    // The order counts, as the whole vector is compared. The unknown 99 is passed on as well: the
    // load does not filter ids, the skins object ignores them.
    EXPECT_EQ(skins->calls,
              (std::vector<std::string>{"player=3", "dog=99", "lastPlayer=2", "lastDog=1"}));
    EXPECT_EQ(skins->dog, 4) << "an unknown id leaves the choice as it was";
}

// With play time 500 against 50 the cloud copy would have won, had it been read. The load falls
// back to the local one, and a later upload would replace the longer progress with the shorter.
TEST_F(StartupLoadTest, CloudReadLostWhileSignedInKeepsTheCloudCopyButWritesLocally) {
    WriteCloud(Copy(500, 9, "another-phone").ToBytes());
    WriteLocal(Copy(50, 3, me()).ToBytes());
    service().SetBehaviour(Behaviour::Never);
    service().SetPlatformTimeout(60);
    GlobalGameController& g = Boot();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(g.currentMoney, 3);
    // The service answers again before the save, so the cloud copy stays because the upload is
    // held back, not because it fails.
    service().SetBehaviour(Behaviour::Normal);
    g.currentMoney = 4;
    g.SaveGame(true);
    tick(3);
    EXPECT_EQ(ReadLocal()->currentMoney, 4);
    EXPECT_EQ(ReadCloud()->currentMoney, 9) << "the unread cloud progress stays";
    EXPECT_TRUE(log().Contains("Cloud copy was not read at start-up: not uploading"));
}

TEST_F(StartupLoadTest, LeftoverTemporaryFilesOfAnInterruptedSaveAreCleared) {
    WriteLocal(Copy(50, 3, me()).ToBytes());
    // A file beside the save, with the save's own name as prefix. It must be removed without being
    // taken for the save or harming it.
    ASSERT_TRUE(engine::Files::WriteFileAtomic(LocalPath() + ".tmp12345", "half a save"));
    GlobalGameController& g = Boot();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(g.currentMoney, 3);
    EXPECT_FALSE(engine::Files::Exists(LocalPath() + ".tmp12345"));
}

}  // namespace
}  // namespace velkor::test
