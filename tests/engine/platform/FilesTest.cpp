// Keeping damaged copies aside, clearing what killed writers left, and the assets folder check.
#include <cstdlib>
#include <filesystem>

#include "engine/platform/Files.h"
#include "tests/support/HeadlessFixture.h"

namespace fs = std::filesystem;
using engine::Files;

namespace {

class FilesTest : public velkor::test::HeadlessTest {
  protected:
    // Returns the contents, not the names, of the copies set aside for one file. The name has to
    // begin with the given one, so copies of other files in the folder don't mix in.
    std::vector<std::string> Kept(const std::string& name) {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dataDir()))
            if (e.path().filename().string().rfind(name + ".unreadable-", 0) == 0)
                out.push_back(*Files::ReadFile(e.path().string()));
        // A directory iterator gives entries in no set order; sorting lets tests compare against a
        // fixed list.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(FilesTest, KeptAsideCopiesAreWholeAndOnlyTheNewestStay) {
    const std::string path = dataDir() + "/SaveData.dat";
    // Two more than the limit, so that the oldest have to go. The list expected after the loop
    // fits a limit of 3: five copies are made, "copy 1" and "copy 2" are dropped.
    for (int i = 1; i <= Files::kKeptAside + 2; ++i) {
        ASSERT_TRUE(Files::WriteFileAtomic(path, "copy " + std::to_string(i)));
        const std::string aside = Files::KeepAside(path, "The save was bad");
        ASSERT_FALSE(aside.empty());
        EXPECT_FALSE(Files::Exists(path)) << "moved, not copied";
        EXPECT_EQ(*Files::ReadFile(aside), "copy " + std::to_string(i));
        EXPECT_TRUE(
            log().Contains("The save was bad; kept aside as " + aside, engine::LogLevel::Warning));
    }
    // Several in one second are told apart; the oldest went.
    EXPECT_EQ(Kept("SaveData.dat"), (std::vector<std::string>{"copy 3", "copy 4", "copy 5"}));

    const std::string cloud = dataDir() + "/GPG_SaveData";
    // The explicit length keeps the leading zero byte; built from the literal alone, the string
    // would end there and be empty. The copy must come back with all six bytes.
    EXPECT_FALSE(Files::KeepAsideBytes(cloud, std::string("\0bytes", 6), "Cloud was bad").empty());
    EXPECT_EQ(Kept("GPG_SaveData"), std::vector<std::string>{std::string("\0bytes", 6)});
    EXPECT_EQ(Kept("SaveData.dat").size(), 3u) << "each name keeps its own";
}

TEST_F(FilesTest, KeepingAsideWhatCannotBeMovedSaysSo) {
    // A failed move shows itself as an empty path plus a warning.
    EXPECT_EQ(Files::KeepAside(dataDir() + "/nothing-here", "Gone"), "");
    EXPECT_TRUE(log().Contains("Gone; it could not be kept aside", engine::LogLevel::Warning));
}

TEST_F(FilesTest, OnlyTheTemporariesOfCutShortWritesAreRemoved) {
    // A leftover is a non-empty name, then ".tmp", then one to nine digits up to the end. Each
    // kept name misses by one point: no digits, a letter after them, no dot, nothing before the
    // dot, ten digits or a minus sign.
    const char* temporaries[] = {"settings.json.tmp123", "SaveData.dat.tmp1", "a.b.tmp999999999"};
    const char* kept[] = {
        "settings.json", "notes.tmp",       "notes.tmp12x", "tmp123",
        ".tmp123",       "x.tmp1234567890", "x.tmp-12",     "SaveData.dat.unreadable-1700000000"};
    for (const char* n : temporaries) ASSERT_TRUE(Files::WriteFileAtomic(dataDir() + "/" + n, "t"));
    for (const char* n : kept) ASSERT_TRUE(Files::WriteFileAtomic(dataDir() + "/" + n, "k"));
    // The folder's name fits the pattern, so only its being a directory saves it; the count of 3
    // leaves it out.
    fs::create_directory(dataDir() + "/folder.tmp5");
    EXPECT_EQ(Files::RemoveLeftoverTemporaries(dataDir()), 3);
    for (const char* n : temporaries) EXPECT_FALSE(Files::Exists(dataDir() + "/" + n)) << n;
    for (const char* n : kept) EXPECT_TRUE(Files::Exists(dataDir() + "/" + n)) << n;
    EXPECT_TRUE(fs::is_directory(dataDir() + "/folder.tmp5")) << "only files";
    // A folder that doesn't exist counts as nothing to remove.
    EXPECT_EQ(Files::RemoveLeftoverTemporaries(dataDir() + "/no-such-folder"), 0);
}

TEST_F(FilesTest, MissingOrEmptyAssetsFolderIsReportedOnceWithItsPath) {
    const std::string missing = dataDir() + "/no-assets";
    const std::string empty = dataDir() + "/empty-assets";
    // Both errors are announced before the calls that log them.
    ExpectLoggedError("The assets folder " + missing + " is missing (VELKOR_ASSETS_DIR)");
    ExpectLoggedError("The assets folder " + empty + " is empty (VELKOR_ASSETS_DIR)");
    fs::create_directory(empty);
    for (const std::string& dir : {missing, empty}) {
        setenv("VELKOR_ASSETS_DIR", dir.c_str(), 1);
        EXPECT_EQ(Files::StreamingAssetsPath(), dir) << "the game keeps going with it";
        // The second call for the same folder is what tests "once": the counts below would be 2 if
        // each call reported again.
        Files::StreamingAssetsPath();
    }
    // The variable belongs to the whole process, so leaving it set would carry over into later
    // tests.
    unsetenv("VELKOR_ASSETS_DIR");
    EXPECT_EQ(log().Count("The assets folder " + missing + " is missing"), 1);
    EXPECT_EQ(log().Count("The assets folder " + empty + " is empty"), 1);
    EXPECT_TRUE(log().Contains(missing, engine::LogLevel::Error));
}

}  // namespace
