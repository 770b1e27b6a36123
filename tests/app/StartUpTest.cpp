// The game's own binary started headless on folders the tests lay out.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Commands.h"
#include "tests/support/HeadlessFixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> ErrorLines(const std::string& output) {
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[error] ", 0) == 0) out.push_back(line.substr(8));
    return out;
}

TEST(StartUp, MissingOrEmptyAssetsFolderIsSaidOnceFirstWithItsPath) {
    const std::string root = velkor::test::MakeTempDir("velkor-startup-");
    ASSERT_FALSE(root.empty());
    fs::create_directories(root + "/data");
    fs::create_directories(root + "/empty");
    struct Case {
        std::string folder;
        const char* says;
    };
    const Case cases[] = {{root + "/missing", " is missing"}, {root + "/empty", " is empty"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        std::string output;
        const int status = velkor::test::RunCommand(
            "VELKOR_DATA_DIR='" + root + "/data' VELKOR_ASSETS_DIR='" + c.folder +
                "' SDL_AUDIODRIVER=dummy '" + VELKOR_BINARY + "' --headless --frames 30",
            root + "/out.txt", output);
        EXPECT_EQ(status, 0) << output;
        const auto errors = ErrorLines(output);
        ASSERT_FALSE(errors.empty()) << output;
        EXPECT_EQ(errors.front().rfind("The assets folder " + c.folder + c.says, 0), 0u)
            << errors.front();
        int said = 0;
        for (const auto& e : errors) said += e.find("The assets folder") != std::string::npos;
        EXPECT_EQ(said, 1);
        EXPECT_GT(errors.size(), 1u) << "the missing files are still named as today";
    }
    fs::remove_all(root);
}

}  // namespace
