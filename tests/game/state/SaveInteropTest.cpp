// The save file against a real BinaryFormatter: Mono reads what the game wrote, and the game
// loads what an older, Mono-written version left behind.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "tests/game/state/SaveFixture.h"
#include "tests/support/Commands.h"

namespace velkor::test {
namespace {

namespace fs = std::filesystem;

// The value both sides give member number i of each kind.
template <class Kind>
Kind Expected(int i) {
    // Number 3 gives 3007 as an int32_t and 3.25 as a float; quarters are exact in binary, so
    // equality can be tested. The int64_t values lie above 2^40, so a cut to 32 bits would show.
    // Other kinds get their default.
    if constexpr (std::is_same_v<Kind, int32_t>)
        return i * 1000 + 7;
    else if constexpr (std::is_same_v<Kind, float>)
        return i + 0.25f;
    else if constexpr (std::is_same_v<Kind, bool>)
        return i % 2 == 1;
    else if constexpr (std::is_same_v<Kind, int64_t>)
        return (int64_t{1} << 40) + i;
    else
        return Kind{};
}

// Compiles the two C# programs once for the whole suite and keeps the results in static members,
// which both tests then use through Mono.
class SaveInteropTest : public SaveTest {
  protected:
    // A failure here is only noted in setupError_; SetUp then reports it in every test.
    static void SetUpTestSuite() {
        dir_ = MakeTempDir("velkor-save-mono");
        const std::string mcs = FindOnPath("mcs");
        mono_ = FindOnPath("mono");
        if (mcs.empty() || mono_.empty()) {
            setupError_ = "mcs and mono must be on PATH (scripts/setup installs them)";
            return;
        }
        std::string out;
        for (const char* peer : {"SaveReader", "OldSaveWriter"}) {
            // The reader's assembly is the game's library name, so its types resolve.
            const std::string exe =
                dir_ + "/" + (std::string(peer) == "SaveReader" ? "Velkor" : peer) + ".exe";
            // VELKOR_SAVE_FIXTURES has to be a string literal, as it is joined to its neighbours
            // at compile time. The single quotes keep paths with spaces in one piece.
            if (RunCommand("'" + mcs + "' -nologo -out:'" + exe + "' '" VELKOR_SAVE_FIXTURES "/" +
                               peer + ".cs'",
                           dir_ + "/mcs.log", out) != 0) {
                setupError_ = std::string("mcs failed for ") + peer + ":\n" + out;
                return;
            }
        }
    }
    static void TearDownTestSuite() {
        // With an error code passed in, a folder that cannot be removed does not throw.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // A fatal failure in SetUp keeps the test body from running, so no test tries to start a
    // program that was not built.
    void SetUp() override {
        SaveTest::SetUp();
        ASSERT_TRUE(setupError_.empty()) << setupError_;
    }
    int Mono(const std::string& exe, const std::string& args, std::string& out) {
        return RunCommand("'" + mono_ + "' '" + dir_ + "/" + exe + "' " + args, dir_ + "/mono.log",
                          out);
    }
    static inline std::string dir_, mono_, setupError_;
};

TEST_F(SaveInteropTest, BinaryFormatterReadsTheGamesSaveWithEveryValueRight) {
    FakeSkins* skins = nullptr;
    // The builder runs while Boot loads the scene, so skins is set by the time Boot returns.
    GlobalGameController& g =
        Boot([&] { skins = engine::GameObject::Create("Skins")->AddComponent<FakeSkins>(); });
    skins->halfInitialized = true;
    ASSERT_TRUE(RunUntilLoaded());

    // Raised before each use, so numbering starts at 1: the member at index 33 of the stream is
    // number 34.
    int i = 0;
// The cast is there because a field of the record may have another type than the stored member.
#define SET_Same(kind, name) \
    g.name = static_cast<std::decay_t<decltype(g.name)>>(Expected<SaveData::kind>(i));
#define SET_Special(kind, name)
// The mapping word is pasted onto SET_ to pick a macro. Special ones expand to nothing but still
// count, and their values are set by hand below.
#define SET_FROM_FORMULA(kind, name, optional, mapping) \
    {                                                   \
        ++i;                                            \
        SET_##mapping(kind, name)                       \
    }
    VELKOR_SAVE_DATA_MEMBERS(SET_FROM_FORMULA)
#undef SET_FROM_FORMULA
#undef SET_Special
#undef SET_Same
    ASSERT_EQ(i, 85);
    g.totalTimePlayed = 2.25f;
    g.lastSaveTimeStamp = engine::Time::realtimeSinceStartup();  // no play time added
    g.currentEvent = "halloween";
    // Number 34 is newLifetimeScore, the 64-bit member, which is where the record's lifetimeScore
    // is stored.
    g.lifetimeScore = Expected<int64_t>(34);
    CompletedMissions(Expected<int32_t>(79));
    // Written straight to the fields, since the setters of FakeSkins refuse ids above 9 and these
    // are values such as 81007.
    skins->player = Expected<int32_t>(81);
    skins->dog = Expected<int32_t>(82);
    skins->lastPlayer = Expected<int32_t>(83);
    skins->lastDog = Expected<int32_t>(84);
    g.questData = {{"quest1task0", 3}, {"quest104task2", -1}};
    g.skinData = {{"skin0", std::make_shared<SkinSaveData>(SkinSaveData{1})},
                  {"skin12", std::make_shared<SkinSaveData>(SkinSaveData{0})}};
    // The Cyrillic letter takes two bytes in UTF-8, so these three characters are four bytes long
    // and a length counted in characters would show.
    g.darorevizavHighScores = {std::make_shared<HighScore>(HighScore{-1, "ЖAB", 900, 4}),
                               std::make_shared<HighScore>(HighScore{2, "", 10, 1})};
    g.SaveGame(false);
    ASSERT_TRUE(engine::Files::Exists(LocalPath()));

    std::string out;
    // The device id differs from run to run, so the reader is told which one to expect.
    EXPECT_EQ(Mono("Velkor.exe", "'" + LocalPath() + "' '" + g.deviceId + "'", out), 0) << out;
    EXPECT_NE(out.find("all 85 members right"), std::string::npos) << out;
}

TEST_F(SaveInteropTest, OlderMonoWrittenFileLoadsIntoTheRecord) {
    // The older file has to carry this device's id and be in place before Boot, whose start-up
    // loader picks it up.
    const std::string device = engine::Device::UniqueIdentifier();
    std::string out;
    ASSERT_EQ(Mono("OldSaveWriter.exe", "'" + LocalPath() + "' '" + device + "'", out), 0) << out;
    GlobalGameController& g = Boot();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_TRUE(log().Contains("Assigning values from local data"));
    ASSERT_TRUE(log().Contains("Save values assigned"));

    // Counts optional members too, though they are not compared, so that the numbers stay in step
    // with those the writer used; checked counts only the comparisons.
    int i = 0;
    int checked = 0;
#define CHECK_Same(kind, name, optional)                                                    \
    if constexpr (!(optional)) {                                                            \
        ++checked;                                                                          \
        EXPECT_EQ(g.name,                                                                   \
                  static_cast<std::decay_t<decltype(g.name)>>(Expected<SaveData::kind>(i))) \
            << #name;                                                                       \
    }
#define CHECK_Special(kind, name, optional)
#define CHECK_REQUIRED(kind, name, optional, mapping) \
    {                                                 \
        ++i;                                          \
        CHECK_##mapping(kind, name, optional)         \
    }
    VELKOR_SAVE_DATA_MEMBERS(CHECK_REQUIRED)
#undef CHECK_REQUIRED
#undef CHECK_Special
#undef CHECK_Same
    EXPECT_EQ(checked, 32) << "every required member but the older lifetime score";
    // With no newLifetimeScore in the file, the value comes from the older float member, number
    // 33.
    EXPECT_EQ(g.lifetimeScore, 33) << "33.25 from the older member, rounded";
    // Optional, so the loop above passed over it, but this file does have it.
    EXPECT_EQ(g.totalTimePlayed, 321.5f);
    // Members that older file did not have.
    EXPECT_EQ(g.hcHighScore, 0.0f);
    EXPECT_FALSE(g.tripleJumpActive);
    EXPECT_EQ(g.tutorialPassed, 0);
    EXPECT_TRUE(g.questData.empty());
    EXPECT_TRUE(g.darorevizavHighScores.empty());
    // Stays false when the file has no score list, whereas quests and skins below count as loaded
    // even when empty.
    EXPECT_FALSE(g.darorevizavHighscoresLoadedOK);
    EXPECT_TRUE(g.questDataLoaded && g.skinDataLoaded && g.skinsSetUp);
}

}  // namespace
}  // namespace velkor::test
