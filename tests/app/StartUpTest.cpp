// The game's own binary started headless on folders the tests lay out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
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

namespace {

// The frame on which the game went to `scene` (its "velkor: frame N, scene NAME" line), or -1.
long SceneFrame(const std::string& output, const std::string& scene) {
    std::istringstream in(output);
    const std::string tail = ", scene " + scene;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("velkor: frame ", 0) != 0 || line.size() < tail.size() ||
            line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        return std::stol(line.substr(14));
    }
    return -1;
}

// From its first frame the game goes first scene -> intro -> hub: the logo show's 8 s at 30
// frames a second, then the comic's pages at 60; a tap on the prompt gets to the hub sooner.
TEST(StartUp, TheFirstSceneHandsOverToTheIntroAndTheIntroToTheHubSoonerWithATap) {
    const std::string root = velkor::test::MakeTempDir("velkor-startup-");
    ASSERT_FALSE(root.empty());
    std::ofstream(root + "/tap.input") << "400 touch-begin 0 320 20\n402 touch-end 0\n";
    struct Case {
        const char* args;
        long hubFrom, hubUntil;
    };
    const Case cases[] = {{"--frames 1500", 1380, 1440},
                          {"--frames 600 --input tap.input", 400, 406}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        fs::remove_all(root + "/data");
        fs::create_directories(root + "/data");
        std::string output;
        const int status = velkor::test::RunCommand(
            "cd '" + root + "' && env -u VELKOR_GAMES_SERVICE_DIR VELKOR_DATA_DIR='" + root +
                "/data' SDL_AUDIODRIVER=dummy '" + VELKOR_BINARY + "' --headless " + c.args,
            root + "/out.txt", output);
        ASSERT_EQ(status, 0) << output;
        EXPECT_EQ(SceneFrame(output, "StartScene"), 0) << output;
        const long intro = SceneFrame(output, "IntroScene");
        EXPECT_GE(intro, 240) << "the whole show is seen: 8 s at 30 frames a second";
        EXPECT_LE(intro, 245);
        const long hub = SceneFrame(output, "Apartment_1");
        EXPECT_GE(hub, c.hubFrom) << output;
        EXPECT_LE(hub, c.hubUntil) << output;
        EXPECT_NE(output.find("run not started"), std::string::npos);
        EXPECT_NE(output.find("in Apartment_1"), std::string::npos);
        EXPECT_TRUE(ErrorLines(output).empty()) << output;
    }
    fs::remove_all(root);
}

// Every scene the game went to, in order, from its "velkor: frame N, scene NAME" lines.
std::vector<std::pair<long, std::string>> Scenes(const std::string& output) {
    std::vector<std::pair<long, std::string>> out;
    std::istringstream in(output);
    const std::string mark = ", scene ";
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(mark);
        if (line.rfind("velkor: frame ", 0) == 0 && at != std::string::npos)
            out.emplace_back(std::stol(line.substr(14)), line.substr(at + mark.size()));
    }
    return out;
}

// The game headless on a fresh data folder under `root`, with `script` as its input; with
// `settings`, that stored-settings file in the folder first.
std::string PlayScripted(const std::string& root, const std::string& script, int frames,
                         const std::string& settings = "") {
    fs::remove_all(root + "/data");
    fs::create_directories(root + "/data");
    if (!settings.empty()) std::ofstream(root + "/data/settings.json") << settings;
    std::ofstream(root + "/play.input") << script;
    std::string output;
    const int status = velkor::test::RunCommand(
        "cd '" + root + "' && env -u VELKOR_GAMES_SERVICE_DIR VELKOR_DATA_DIR='" + root +
            "/data' SDL_AUDIODRIVER=dummy '" + VELKOR_BINARY + "' --headless --seed 7 --frames " +
            std::to_string(frames) + " --input play.input",
        root + "/out.txt", output);
    EXPECT_EQ(status, 0) << output;
    return output;
}

// The intro skipped by its tap, play in the hub, the mode's play: the scheme chooser opens.
const std::string kToTheChooser = "400 touch-begin 0 320 20\n402 touch-end 0\n"
                                  "480 touch-begin 0 320 244\n482 touch-end 0\n"  // play
                                  "500 touch-begin 0 380 90\n502 touch-end 0\n";  // mode
// The chooser's first card: the swipe scheme, which starts the play.
const std::string kFirstScheme = "520 touch-begin 0 164 174\n522 touch-end 0\n";

// A player past the tutorial (as the stored "TutorialPassed" says), scripted by taps at the
// buttons' places: the intro skipped, play in the hub, the mode's play, the first scheme chosen,
// a run started, paused and left for home, and the hub again.
TEST(StartUp, AScriptedPlayPastTheTutorialGoesThroughTheRunAndHomeToTheHub) {
    const std::string root = velkor::test::MakeTempDir("velkor-startup-");
    ASSERT_FALSE(root.empty());
    const std::string passed = R"({"TutorialPassed": {"type": "int", "value": 1}})";
    const std::string& toTheChooser = kToTheChooser;
    // Without a scheme's tap the chooser stays open over the hub: the mode's play loads nothing.
    const std::string waited = PlayScripted(root, toTheChooser, 620, passed);
    ASSERT_FALSE(Scenes(waited).empty()) << waited;
    EXPECT_EQ(Scenes(waited).back().second, "Apartment_1") << waited;
    EXPECT_EQ(SceneFrame(waited, "LoadingScene"), -1) << waited;

    const std::string output =
        PlayScripted(root,
                     toTheChooser + kFirstScheme +
                         "600 key-down Return\n602 key-up Return\n"
                                    "700 key-down Escape\n702 key-up Escape\n"
                                    "760 touch-begin 0 408 110\n762 touch-end 0\n"  // home
                                    "800 touch-begin 0 260 128\n802 touch-end 0\n",  // yes
                     1000, passed);
    const auto scenes = Scenes(output);
    std::vector<std::string> names;
    for (const auto& s : scenes) names.push_back(s.second);
    const std::vector<std::string> expected{"StartScene", "IntroScene", "Apartment_1",
                                            "LoadingScene", "Endless_1", "LoadingScene",
                                            "Apartment_1"};
    ASSERT_EQ(names, expected) << output;
    EXPECT_GE(scenes[2].first, 400);
    EXPECT_LE(scenes[2].first, 406) << "the tap skipped the intro";
    EXPECT_GT(scenes[5].first, 800) << "home after the confirmation";
    EXPECT_NE(output.find("in Apartment_1"), std::string::npos);
    EXPECT_TRUE(ErrorLines(output).empty()) << output;
    fs::remove_all(root);
}

// A new player's first play goes into the tutorial; leaving it by its pause menu's home and
// the confirmation does not pass it, so the next play goes into the tutorial again.
TEST(StartUp, AFirstPlayEntersTheTutorialAndItsPauseMenuGoesHomeWithoutPassingIt) {
    const std::string root = velkor::test::MakeTempDir("velkor-startup-");
    ASSERT_FALSE(root.empty());
    const std::string output =
        PlayScripted(root,
                     kToTheChooser + kFirstScheme +
                         "700 key-down Escape\n702 key-up Escape\n"        // pause
                         "760 touch-begin 0 320 144\n762 touch-end 0\n"    // home
                         "800 touch-begin 0 260 150\n802 touch-end 0\n"    // yes
                         "940 touch-begin 0 320 244\n942 touch-end 0\n"    // play
                         "960 touch-begin 0 380 90\n962 touch-end 0\n",    // mode
                     1200);
    const auto scenes = Scenes(output);
    std::vector<std::string> names;
    for (const auto& s : scenes) names.push_back(s.second);
    const std::vector<std::string> expected{"StartScene", "IntroScene", "Apartment_1",
                                            "LoadingScene", "Tutorial_1", "LoadingScene",
                                            "Apartment_1", "LoadingScene", "Tutorial_1"};
    ASSERT_EQ(names, expected) << output;
    EXPECT_LT(scenes[4].first, 700) << "in the tutorial before the pause";
    EXPECT_GT(scenes[5].first, 800) << "home only after the confirmation";
    EXPECT_NE(output.find("in Tutorial_1"), std::string::npos);
    EXPECT_TRUE(ErrorLines(output).empty()) << output;
    fs::remove_all(root);
}

TEST(StartUp, AnUnknownSceneIsRefusedBeforeAnythingRuns) {
    std::string output;
    const std::string root = velkor::test::MakeTempDir("velkor-startup-");
    const int status = velkor::test::RunCommand(
        "VELKOR_DATA_DIR='" + root + "' SDL_AUDIODRIVER=dummy '" + VELKOR_BINARY +
            "' --headless --frames 5 --scene Nowhere",
        root + "/out.txt", output);
    EXPECT_EQ(status, 2);
    EXPECT_NE(output.find("there is no scene 'Nowhere'"), std::string::npos) << output;
    std::filesystem::remove_all(root);
}

}  // namespace
