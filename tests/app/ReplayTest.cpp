// Replays input scripts through the real game binary, headless, each run on a fresh data folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/render/Framebuffer.h"
#include "tests/support/Commands.h"
#include "tests/support/HeadlessFixture.h"

namespace {

namespace fs = std::filesystem;

// Start the run with Return, one jump, two shots; the last step ends the replay at frame 240.
constexpr const char* kStartJumpShoot =
    "# start, jump, shoot\n"
    "30 key-down Return\n"
    "32 key-up Return\n"
    "90 axis Jump 1\n"
    "94 axis Jump 0\n"
    "120 press Fire1\n"
    "124 release Fire1\n"
    "200 key-down X\n"
    "204 key-up X\n"
    "240 release Fire1\n";

struct Outcome {
    int rc = -1;
    std::string output;
    std::string screenshot;
};

class Replay : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = velkor::test::MakeTempDir("velkor-replay"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string WriteScript(const std::string& name, const std::string& text) {
        std::string path = dir_ + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    // Runs the game headless with `args` on a data folder of its own, straight into a run (past
    // the logo show and the intro); a screenshot is added.
    Outcome Play(const std::string& args) {
        const std::string name = "run" + std::to_string(++runs_);
        const std::string data = dir_ + "/" + name + "-data";
        fs::create_directories(data);
        Outcome r;
        r.screenshot = dir_ + "/" + name + ".png";
        r.rc = velkor::test::RunCommand("env -u VELKOR_GAMES_SERVICE_DIR VELKOR_DATA_DIR='" + data +
                                            "' SDL_AUDIODRIVER=dummy '" VELKOR_BIN
                                            "' --headless --scene Endless_1 --screenshot '" +
                                            r.screenshot + "' " + args,
                                        dir_ + "/" + name + ".log", r.output);
        return r;
    }

    std::string dir_;
    int runs_ = 0;
};

// The number after `label` on the game's closing line, or -1.
int Count(const std::string& output, const std::string& label) {
    std::smatch m;
    if (!std::regex_search(output, m, std::regex(label + " ([0-9]+)"))) return -1;
    return std::stoi(m[1]);
}

bool SamePixels(const std::string& a, const std::string& b) {
    auto fa = engine::Framebuffer::LoadPNG(a), fb = engine::Framebuffer::LoadPNG(b);
    return fa && fb && *fa == *fb;
}

TEST_F(Replay, StartsJumpsAndShootsAndOneSeedGivesOneRun) {
    const std::string script = WriteScript("run.txt", kStartJumpShoot);
    Outcome first = Play("--seed 7 --input '" + script + "'");
    ASSERT_EQ(first.rc, 0) << first.output;
    EXPECT_NE(first.output.find("velkor: 240 frames, seed 7, run started"), std::string::npos)
        << first.output;
    EXPECT_EQ(Count(first.output, "jumps"), 1) << first.output;
    EXPECT_EQ(Count(first.output, "shots"), 2) << first.output;

    Outcome again = Play("--seed 7 --input '" + script + "'");
    ASSERT_EQ(again.rc, 0) << again.output;
    EXPECT_TRUE(SamePixels(first.screenshot, again.screenshot));

    Outcome other = Play("--seed 8 --input '" + script + "'");
    ASSERT_EQ(other.rc, 0) << other.output;
    EXPECT_NE(other.output.find("run started"), std::string::npos) << other.output;
    EXPECT_FALSE(SamePixels(first.screenshot, other.screenshot))
        << "another seed should lay another course";
}

TEST_F(Replay, WithoutTheScriptTheStartScreenStays) {
    Outcome idle = Play("--seed 7 --frames 240");
    ASSERT_EQ(idle.rc, 0) << idle.output;
    EXPECT_NE(idle.output.find("velkor: 240 frames, seed 7, run not started"), std::string::npos)
        << idle.output;
    EXPECT_EQ(Count(idle.output, "jumps"), 0) << idle.output;
}

TEST_F(Replay, BadLinesAreSkippedAndAMissingScriptFails) {
    const std::string script = WriteScript("typo.txt",
                                           "30 key-down Return\n"
                                           "32 kee-up Return\n"
                                           "33 key-up Return\n"
                                           "60 release Fire1\n");
    Outcome r = Play("--input '" + script + "'");
    ASSERT_EQ(r.rc, 0) << r.output;
    EXPECT_NE(r.output.find("Input script line 2"), std::string::npos) << r.output;
    // Without --frames the replay ends on its last step.
    EXPECT_TRUE(
        std::regex_search(r.output, std::regex("velkor: 60 frames, seed [0-9]+, run started")))
        << r.output;

    Outcome missing = Play("--input '" + dir_ + "/nothing.txt'");
    EXPECT_EQ(missing.rc, 1);
    EXPECT_NE(missing.output.find("cannot read the input script"), std::string::npos)
        << missing.output;
    EXPECT_FALSE(fs::exists(missing.screenshot));
}

// The replay's own steps: a wait holds the script until the object shows, a tap presses the
// named button, "+N" counts from the line before and a screenshot is taken at its stop.
TEST_F(Replay, StopsWaitTapAndPhotographByName) {
    const std::string shot = dir_ + "/stop.png";
    const std::string script = WriteScript("stops.txt",
                                           "1 wait-shown StartMenu/StartButton 5\n"
                                           "+30 screenshot " + shot + "\n"
                                           "+0 tap StartButton\n"
                                           "+60 key-down Space\n"
                                           "+4 key-up Space\n"
                                           "+36 release Fire1\n");
    Outcome r = Play("--seed 7 --input '" + script + "'");
    ASSERT_EQ(r.rc, 0) << r.output;
    EXPECT_NE(r.output.find("run started"), std::string::npos) << "the tap started it\n" << r.output;
    EXPECT_EQ(Count(r.output, "jumps"), 1) << r.output;
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_FALSE(SamePixels(shot, r.screenshot)) << "the stop's picture is of the start menu";

    // "+N" frames land where the same absolute frames do.
    const std::string absolute = WriteScript("abs.txt", "30 key-down Return\n32 key-up Return\n"
                                                        "150 key-down Space\n154 key-up Space\n");
    const std::string relative = WriteScript("rel.txt", "30 key-down Return\n+2 key-up Return\n"
                                                        "+118 key-down Space\n+4 key-up Space\n");
    Outcome a = Play("--seed 7 --input '" + absolute + "'");
    Outcome b = Play("--seed 7 --input '" + relative + "'");
    ASSERT_EQ(b.rc, 0) << b.output;
    EXPECT_NE(b.output.find("velkor: 154 frames"), std::string::npos) << b.output;
    EXPECT_TRUE(SamePixels(a.screenshot, b.screenshot));
}

// A stop that cannot be met fails the replay (exit 3) with the script line and why.
TEST_F(Replay, AStopThatIsNotMetFailsNamingIt) {
    const struct {
        const char* step;
        const char* message;
    } cases[] = {
        {"5 wait-scene Apartment_1 1",
         "line 1, frame 65: scene Apartment_1 did not come within 1 s, still in Endless_1"},
        {"5 wait-shown NoSuchThing 1", "NoSuchThing did not come within 1 s"},
        {"5 wait-scene Nowhere", "there is no scene Nowhere"},
        {"5 expect-scene Apartment_1", "expected scene Apartment_1, in Endless_1"},
        {"5 tap NoSuchButton", "nothing shown to tap at NoSuchButton; the shown buttons: "
                               "EndlessSceneCanvas/StartMenu/StartButton"},
        {"5 screenshot /nonexistent-folder/x.png", "cannot write the screenshot"},
    };
    for (const auto& c : cases) {
        const std::string script = WriteScript("stop.txt", std::string(c.step) + "\n60 release Fire1\n");
        Outcome r = Play("--seed 7 --input '" + script + "'");
        EXPECT_EQ(r.rc, 3) << c.step << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.step << "\n" << r.output;
    }
    // A malformed stop is a bad line like any other: logged, skipped, the replay goes on.
    const std::string bad = WriteScript("bad.txt", "5 wait-shown Thing 0\n+x tap Thing\n60 release Fire1\n");
    Outcome r = Play("--seed 7 --input '" + bad + "'");
    EXPECT_EQ(r.rc, 0) << r.output;
    EXPECT_NE(r.output.find("Input script line 1: wait-shown takes a name and optional seconds"),
              std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Input script line 2"), std::string::npos) << r.output;
}

// A stored version below 1.0.3 marks a save as the old encrypted kind, so ours must never be.
TEST_F(Replay, ReportsAVersionNewerThanTheEncryptedSaves) {
    std::string out;
    ASSERT_EQ(velkor::test::RunCommand("'" VELKOR_BIN "' --version", dir_ + "/v.log", out), 0);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("velkor ([0-9]+)\\.([0-9]+)\\.([0-9]+)")))
        << out;
    const int v[3] = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])};
    EXPECT_TRUE(v[0] > 1 || (v[0] == 1 && (v[1] > 0 || v[2] >= 3))) << out;
}

}  // namespace
