// Bad files fed to the real start-up: the player's progress is never lost, whatever lies on disk,
// and a copy the game cannot take is kept aside before anything replaces it.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "game/scenes/SceneTable.h"
#include "tests/game/state/SaveFixture.h"

namespace velkor::test {
namespace {

namespace fs = std::filesystem;
using Behaviour = engine::LocalGamesService::Behaviour;

// Each test lays files on disk, lets the real first scene start and load, usually saves, and then
// compares the files, the log and the record. Relaunch separates one launch from the next within a
// test.
class NothingLostTest : public SaveTest {
  protected:
    void TearDown() override {
        // The key is set through the process environment, so it is removed here before another
        // test can pick it up.
        unsetenv("VELKOR_LEGACY_SAVE_KEY");
        SaveTest::TearDown();
    }
    // The game's own first scene.
    GlobalGameController& Start() {
        // The record is created by the scene's builder, so control() may be read only after the
        // load. The reference belongs to this launch; after Relaunch, call Start again for a new
        // one.
        InstallSceneTable();
        runtime().LoadSceneNow(kSceneStart);
        return control();
    }
    // The next launch: a new process, which reads the settings file afresh.
    void Relaunch() {
        // Reloading the settings matters to tests that write the settings file by hand. The log is
        // cleared so that later checks see only messages of the new launch.
        restartRuntime();
        engine::Settings::Reload();
        log().Clear();
    }
    // What the player has: money 777, level 7, 500 s played, saved on this device.
    static SaveData Progress() {
        // Carries this device's own id, because a local copy with a foreign id is refused. Call it
        // while the id is still intact.
        SaveData d = Copy(500, 777, engine::Device::UniqueIdentifier());
        d.currentLevel = 7;
        return d;
    }
    static Bytes FileBytes(const std::string& path) {
        // A missing file and an empty one both come back as empty bytes, so callers make sure the
        // path is there first.
        auto text = engine::Files::ReadFile(path);
        return text ? Bytes(text->begin(), text->end()) : Bytes{};
    }
    // The one copy kept aside as `name`, checked to be named by a warning.
    std::string OneKeptAside(const std::string& folder, const std::string& name) {
        // ASSERT macros cannot be used in a function that returns a value, so a wrong count is
        // recorded and an empty string returned. Callers assert that it is not empty before they
        // use the path.
        auto kept = KeptAside(folder, name);
        EXPECT_EQ(kept.size(), 1u);
        if (kept.size() != 1) return {};
        EXPECT_TRUE(log().Contains("kept aside as " + kept[0], engine::LogLevel::Warning));
        return kept[0];
    }
};

TEST_F(NothingLostTest, UnreadableLocalSaveIsKeptAsideByteForByte) {
    struct Case {
        const char* what;
        // A function and not ready-made bytes, so the copy is built after the data folder has been
        // wiped and carries the device id valid at that time.
        std::function<Bytes()> bytes;  // what lies at SaveData.dat; empty function: a folder
    };
    const Case cases[] = {
        {"truncated",
         [] {
             Bytes b = Progress().ToBytes();
             b.resize(b.size() / 2);
             return b;
         }},
        {"a flipped byte",
         [] {
             Bytes b = Progress().ToBytes();
             // The XOR inverts all eight bits, so the byte is certain to change whatever it held.
             b[0] ^= 0xff;
             return b;
         }},
        {"empty", [] { return Bytes{}; }},
        {"a play time that is not a number",
         [] {
             SaveData d = Progress();
             // The file is well formed here and only the value is bad. NaN compares false with
             // every number, so such a copy could not be ranked by play time.
             d.totalTimePlayed = std::numeric_limits<float>::quiet_NaN();
             return d.ToBytes();
         }},
        {"an over-long string",
         [] {
             SaveData d = Progress();
             // 1048577 characters, one more than 2^20.
             d.eventOnLastLaunch.assign((1u << 20) + 1, 'x');
             return d.ToBytes();
         }},
        {"a directory in its place", nullptr},
    };
    for (const Case& c : cases) {
        // Each bad file is tried with and without progress in the cloud: with it the player gets
        // money 777 and level 7 back, without it the defaults 0 and 1.
        for (bool cloudHolds : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (cloudHolds ? ", progress in the cloud" : ""));
            // The previous launch is ended before its data folder is deleted under it.
            Relaunch();
            fs::remove_all(dataDir());
            fs::create_directories(dataDir());
            fs::create_directories(service().folder() + "/saves");
            Bytes bad;
            if (c.bytes) {
                bad = c.bytes();
                WriteLocal(bad);
            } else {
                fs::create_directories(LocalPath());
                // The file inside shows later that the folder was moved whole and not emptied or
                // made anew.
                ASSERT_TRUE(engine::Files::WriteFileAtomic(LocalPath() + "/inside", "kept"));
            }
            if (cloudHolds) {
                SaveData up = Progress();
                // A foreign id is no obstacle for the cloud copy, unlike for the local file:
                // progress made on another phone must be taken.
                up.deviceId = "another-phone";
                WriteCloud(up.ToBytes());
            }
            GlobalGameController& g = Start();
            ASSERT_TRUE(RunUntilLoaded());
            EXPECT_EQ(g.currentMoney, cloudHolds ? 777 : 0);
            EXPECT_EQ(g.currentLevel, cloudHolds ? 7 : 1);
            // Makes the new save differ from everything loaded so far: 777 becomes 778 and 0
            // becomes 1, the amounts the next launch must show.
            g.currentMoney += 1;
            g.SaveGame(true);
            tick(3);

            const std::string aside = OneKeptAside(dataDir(), "SaveData.dat");
            ASSERT_FALSE(aside.empty());
            if (c.bytes) {
                EXPECT_EQ(FileBytes(aside), bad) << "byte for byte";
            } else {
                EXPECT_TRUE(fs::is_directory(aside));
                EXPECT_EQ(*engine::Files::ReadFile(aside + "/inside"), "kept");
            }
            ASSERT_TRUE(ReadLocal().has_value()) << "a fresh save is written beside it";
            EXPECT_EQ(ReadLocal()->currentMoney, g.currentMoney);

            // Never read back: the next launch takes the new file and leaves the kept one be.
            Relaunch();
            GlobalGameController& next = Start();
            ASSERT_TRUE(RunUntilLoaded());
            EXPECT_EQ(next.currentMoney, cloudHolds ? 778 : 1);
            // Still the same single path, so the second launch neither consumed the kept copy nor
            // added another.
            EXPECT_EQ(KeptAside(dataDir(), "SaveData.dat"), std::vector<std::string>{aside});
        }
    }
}

TEST_F(NothingLostTest, DamagedDeviceIdFileIsRestoredFromTheSettings) {
    // Read before any damage, which also gives the value that each case must bring back.
    const std::string id = engine::Device::UniqueIdentifier();
    const std::string idFile = dataDir() + "/device_id";
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"garbage", [&] { engine::Files::WriteFileAtomic(idFile, "../../etc\n"); }},
        {"empty", [&] { engine::Files::WriteFileAtomic(idFile, ""); }},
        {"gone", [&] { fs::remove(idFile); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Relaunch();
        // Written before the damage, so the save carries the good id. If the start made up a new
        // id, this save would be refused as another device's and the money would be 0.
        WriteLocal(Progress().ToBytes());
        c.damage();
        GlobalGameController& g = Start();
        ASSERT_TRUE(RunUntilLoaded());
        EXPECT_EQ(g.deviceId, id);
        EXPECT_EQ(g.currentMoney, 777) << "the player's own save is taken";
        EXPECT_TRUE(log().Contains("restored from the settings", engine::LogLevel::Warning));
        // The file itself is repaired too, with the id followed by a newline, so the next launch
        // need not restore it again.
        EXPECT_EQ(*engine::Files::ReadFile(idFile), id + "\n");
    }
}

TEST_F(NothingLostTest, SaveRefusedAsAnotherDevicesIsKeptAside) {
    WriteLocal(Progress().ToBytes());
    const Bytes saved = FileBytes(LocalPath());
    // Both copies of the id are gone: this is a new device as far as the game can tell.
    fs::remove(dataDir() + "/device_id");
    // The id is kept in the file and in the settings, and either one restores the other's loss as
    // far as the test above shows for the file. Only with both gone does the save look foreign.
    engine::Settings::DeleteKey(engine::Device::kSettingsKey);
    GlobalGameController& g = Start();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_TRUE(log().Contains("Error assigning values, switch to defaults"));
    EXPECT_EQ(g.currentMoney, 0);
    // The refused file is moved when this save is about to take its place.
    g.SaveGame(false);
    const std::string aside = OneKeptAside(dataDir(), "SaveData.dat");
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(FileBytes(aside), saved);
    EXPECT_TRUE(log().Contains("written on another device; kept aside", engine::LogLevel::Warning));
    // The replacement carries the new id, so the next launch will accept it as its own.
    EXPECT_EQ(ReadLocal()->deviceId, g.deviceId);
}

TEST_F(NothingLostTest, LegacySaveReadWithoutTheKeyCanBeBroughtBackOnceTheKeyIsGiven) {
    const std::string key = "SomeConfiguredLegacyKeyOfThirtyNineLtrs";
    unsetenv("VELKOR_LEGACY_SAVE_KEY");
    engine::Settings::SetInt("Pre103SaveSystem", 1);
    // Encrypted with the first 32 of the key's 39 characters, while the full string is handed to
    // the game further down. The game must therefore cut the key in the same way.
    const Bytes legacy = EncryptLegacy(Progress().ToBytes(), key.substr(0, 32));
    WriteLocal(legacy);

    GlobalGameController& g = Start();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(g.currentMoney, 0) << "no key: defaults for now";
    g.currentMoney = 5;
    g.SaveGame(false);
    const std::string aside = OneKeptAside(dataDir(), "SaveData.dat");
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(FileBytes(aside), legacy);
    // The mark has to outlive this plain save, because it is what lets the kept copy be recognised
    // as encrypted later.
    EXPECT_EQ(engine::Settings::GetInt("Pre103SaveSystem"), 1) << "no legacy copy was read";
    EXPECT_EQ(ReadLocal()->currentMoney, 5) << "the new file is plain";

    // Still no key: the plain file of the last launch loads although the legacy mark stays.
    Relaunch();
    // Still 0 straight after the scene load; the saved 5 arrives only once the load has run.
    EXPECT_EQ(Start().currentMoney, 0);
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(control().currentMoney, 5);

    // The key is given and the kept copy put back: the progress returns.
    setenv("VELKOR_LEGACY_SAVE_KEY", key.c_str(), 1);
    // Replaces the plain file that holds 5 with the encrypted copy. It must happen before the next
    // Start, which reads whatever lies at this path.
    fs::rename(aside, LocalPath());
    Relaunch();
    GlobalGameController& later = Start();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(later.currentMoney, 777);
    EXPECT_EQ(later.currentLevel, 7);
    later.SaveGame(false);
    // The mark goes only with the save that follows a successful legacy read, since from then on
    // the file on disk is plain.
    EXPECT_FALSE(engine::Settings::HasKey("Pre103SaveSystem")) << "now it was really read";
    EXPECT_EQ(ReadLocal()->currentMoney, 777);
}

TEST_F(NothingLostTest, OutOfRangeLegacyMarkIsRefusedNotWrapped) {
    WriteLocal(Progress().ToBytes());
    // The settings file is about to be replaced whole, so the id is read first and written back
    // into it; otherwise the save could be taken for another device's.
    const std::string id = engine::Device::UniqueIdentifier();
    // 4294967297 wraps to 1 in 32 bits, which would mark the plain save as encrypted.
    ASSERT_TRUE(
        engine::Files::WriteFileAtomic(engine::Settings::FilePath(),
                                       R"({"Pre103SaveSystem": {"type": "int", "value": 4294967297},
            "MuteMusic": {"type": "int", "value": 1},
            "DeviceId": {"type": "string", "value": ")" +
                                           id + R"("}})"));
    Relaunch();
    GlobalGameController& g = Start();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(g.currentMoney, 777);
    EXPECT_FALSE(log().Contains("Decrypting local data"));
    // The refused key is dropped entirely, as if it had never been set, and is not reset to some
    // other number.
    EXPECT_FALSE(engine::Settings::HasKey("Pre103SaveSystem"));
    EXPECT_EQ(engine::Settings::GetInt("MuteMusic"), 1) << "the other keys are kept";
    EXPECT_TRUE(log().Contains("'Pre103SaveSystem'", engine::LogLevel::Warning));
    // One bad entry does not make the whole settings file unreadable, so no copy of it is kept
    // aside.
    EXPECT_TRUE(KeptAside(dataDir(), "settings.json").empty());
}

TEST_F(NothingLostTest, GamesServiceFilesOfTheWrongShapeDoNotStopTheStartUp) {
    struct Case {
        const char* file;  // under the games-service folder
        const char* text;
        const char* named;  // what a log line names
    };
    // The rows cover a wrong type in one field, a wrong top-level shape and a byte, 0xff, that is
    // never valid in UTF-8, which makes the text invalid JSON although its structure is right.
    const Case cases[] = {
        {"profile.json", R"({"userName": 5})", "'userName'"},
        {"profile.json", R"({"userName": "ok", "signedIn": 1})", "'signedIn'"},
        {"profile.json", "[1, 2]", "profile.json"},
        {"profile.json", "{\"userName\": \"\xff\"}", "profile.json"},
        {"saves/GPG_SaveData.json", R"({"description": 5, "totalTimePlayedSeconds": "x"})",
         "'totalTimePlayedSeconds'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.text);
        Relaunch();
        WriteLocal(Progress().ToBytes());
        const std::string folder = dataDir() + "/games-service";
        fs::create_directories(folder + "/saves");
        ASSERT_TRUE(engine::Files::WriteFileAtomic(folder + "/" + c.file, c.text));
        // The cloud holds more progress; a damaged metadata file must not lose it.
        SaveData up = Progress();
        // 900 s against the 500 s of the local save, so the cloud copy must win and bring its
        // money of 900.
        up.totalTimePlayed = 900;
        up.currentMoney = 900;
        // Only the binary copy is good; the metadata beside it is absent or damaged, so the load
        // must not depend on it.
        ASSERT_TRUE(engine::Files::WriteFileAtomic(folder + "/saves/GPG_SaveData.bin",
                                                   AsText(up.ToBytes())));
        GlobalGameController& g = Start();
        ASSERT_TRUE(RunUntilLoaded());
        EXPECT_EQ(g.currentMoney, 900);
        EXPECT_TRUE(log().Contains(c.named));
        // Even a profile without a usable name must leave the player with some login name.
        EXPECT_FALSE(g.gPGHandler->GetLogin().empty());
    }
}

TEST_F(NothingLostTest, UnansweredSignInDoesNotHoldTheStartUp) {
    WriteLocal(Progress().ToBytes());
    service().SetSignInBehaviour(Behaviour::Never);
    // Far longer than the wait allowed below, so only the game's own time limit can end the
    // sign-in.
    service().SetPlatformTimeout(600);
    GlobalGameController& g = Start();
    // 1 s, the sign-in's own bound, then the load's.
    ASSERT_TRUE(RunUntilLoaded(1 + GPGHandler::kSignInTimeout + GPGHandler::kLoadTimeout + 1));
    EXPECT_EQ(g.currentMoney, 777);
    EXPECT_TRUE(log().Contains("GPG sign in got no answer in time"));
}

TEST_F(NothingLostTest, LeftoverTemporariesOfEveryWriterGoAtStartUp) {
    WriteLocal(Progress().ToBytes());
    const std::string service = dataDir() + "/games-service";
    fs::create_directories(service + "/saves");
    // Each name ends in .tmp followed by digits only, and the files lie in the data folder, the
    // games-service folder and its saves folder.
    const std::string leftovers[] = {
        dataDir() + "/SaveData.dat.tmp4242",
        dataDir() + "/settings.json.tmp4242",
        dataDir() + "/device_id.tmp77",
        service + "/profile.json.tmp77",
        service + "/scores.json.tmp9",
        service + "/saves/GPG_SaveData.bin.tmp9",
        service + "/saves/GPG_SaveData.json.tmp9",
        dataDir() + "/legacy_save.key.tmp31337",
    };
    // Near misses that must stay: no digits after .tmp, a letter after the digits, and a
    // kept-aside copy, which ends in digits but has no .tmp.
    const std::string others[] = {dataDir() + "/notes.tmp", dataDir() + "/notes.tmp12x",
                                  dataDir() + "/SaveData.dat.unreadable-12"};
    for (const auto& p : leftovers) ASSERT_TRUE(engine::Files::WriteFileAtomic(p, "half"));
    for (const auto& p : others) ASSERT_TRUE(engine::Files::WriteFileAtomic(p, "mine"));
    GlobalGameController& g = Start();
    ASSERT_TRUE(RunUntilLoaded());
    // The sweep must not touch the real save whose name the first leftover begins with.
    EXPECT_EQ(g.currentMoney, 777);
    for (const auto& p : leftovers) EXPECT_FALSE(fs::exists(p)) << p;
    for (const auto& p : others) EXPECT_TRUE(fs::exists(p)) << p;
}

TEST_F(NothingLostTest, SkinChoicesLoadedAreWrittenBackWithoutACatalogue) {
    SaveData d = Progress();
    // The four ids are all different, so a value written into the wrong field would be noticed.
    d.currentPlayerSkinId = 3;
    d.currentDogSkinId = 2;
    d.lastUsedPlayerSkinId = 5;
    d.lastUsedDogSkinId = 1;
    WriteLocal(d.ToBytes());
    GlobalGameController& g = Start();
    // The first scene brings the catalogue; this launch goes on without it.
    ASSERT_TRUE(SkinService::current);
    // Removed after the scene is built but before the load ends, so the loaded ids find no
    // catalogue to be applied to.
    engine::Destroy(&SkinService::current->gameObject());
    ASSERT_TRUE(RunUntilLoaded());
    // Checked again because a catalogue created during the load would make the rest of the test
    // meaningless.
    ASSERT_FALSE(SkinService::current);
    // With no catalogue to ask, the save has to use the ids read from the file; falling back to
    // defaults would erase the player's choice.
    g.SaveGame(false);
    auto saved = ReadLocal();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->currentPlayerSkinId, 3);
    EXPECT_EQ(saved->currentDogSkinId, 2);
    EXPECT_EQ(saved->lastUsedPlayerSkinId, 5);
    EXPECT_EQ(saved->lastUsedDogSkinId, 1);
}

TEST_F(NothingLostTest, UnreadableCloudCopyIsKeptAsideBeforeTheFirstUpload) {
    struct Case {
        const char* what;
        Bytes cloud;
    };
    SaveData noTime = Progress();
    // The copy stays well formed, but one with zero play time is not accepted as progress either.
    noTime.totalTimePlayed = 0;
    const Case cases[] = {
        {"garbage", {0x00, 0x01, 'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'}},
        {"no play time", noTime.ToBytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Relaunch();
        // Also removes the copy kept aside by the previous row; otherwise OneKeptAside would find
        // two.
        fs::remove_all(dataDir());
        fs::create_directories(service().folder() + "/saves");
        WriteLocal(Progress().ToBytes());
        WriteCloud(c.cloud);
        GlobalGameController& g = Start();
        ASSERT_TRUE(RunUntilLoaded());
        EXPECT_EQ(g.currentMoney, 777);
        // Loading alone does not replace the cloud copy, so nothing is moved until an upload is
        // about to overwrite it.
        EXPECT_TRUE(KeptAside(dataDir(), "GPG_SaveData").empty()) << "not before an upload";
        // Forced, so that the upload happens now; the frames after it let the upload finish.
        g.SaveGame(true);
        tick(3);
        // The cloud copy is kept in the local data folder and not in the service's own folder.
        const std::string aside = OneKeptAside(dataDir(), "GPG_SaveData");
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(FileBytes(aside), c.cloud);
        ASSERT_TRUE(ReadCloud().has_value());
        // The upload went through after the old copy was kept, so the cloud now holds the local
        // progress.
        EXPECT_EQ(ReadCloud()->currentMoney, 777);
        EXPECT_TRUE(KeptAside(dataDir(), "SaveData.dat").empty()) << "the local file was fine";
    }
}

}  // namespace
}  // namespace velkor::test
