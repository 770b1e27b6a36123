// Interop with a real BinaryFormatter: a small C# peer, compiled with Mono at test time,
// writes the save shape for our reader and checks every value of the stream our writer makes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "tests/engine/serial/SaveShape.h"
#include "tests/support/Commands.h"
#include "tests/support/HeadlessFixture.h"

namespace {

namespace fs = std::filesystem;
using velkor::test::FindOnPath;
using velkor::test::RunCommand;

// Compiles the C# peer once for the whole suite and lets each test run it with a mode and a file.
// The tests exchange streams through files in one temporary directory, which is removed after the
// last test.
class MonoInterop : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = velkor::test::MakeTempDir("velkor-serial-mono");
        const std::string mcs = FindOnPath("mcs");
        mono_ = FindOnPath("mono");
        if (mcs.empty() || mono_.empty()) {
            // The problem is only recorded here; SetUp then fails each test with this text, and
            // the test bodies do not run.
            setupError_ = "mcs and mono must be on PATH (scripts/setup installs them)";
            return;
        }
        peer_ = dir_ + "/VelkorSerialPeer.exe";
        std::string out;
        // Each path is wrapped in single quotes for the shell, so spaces are fine but an
        // apostrophe in a path would end the quoting early. The fixtures macro must be a string
        // literal, as it is joined to its neighbours at compile time.
        const int rc = RunCommand(
            "'" + mcs + "' -nologo -out:'" + peer_ + "' '" VELKOR_SERIAL_FIXTURES "/SerialPeer.cs'",
            dir_ + "/mcs.log", out);
        if (rc != 0) setupError_ = "mcs failed:\n" + out;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        fs::remove_all(dir_, ec);
    }
    void SetUp() override { ASSERT_TRUE(setupError_.empty()) << setupError_; }

    // Returns the peer's exit code and puts its output in out. The tests expect 0 for success and
    // 1 when a value does not match.
    int Peer(const std::string& mode, const std::string& file, std::string& out) {
        return RunCommand("'" + mono_ + "' '" + peer_ + "' " + mode + " '" + file + "'",
                          dir_ + "/peer.log", out);
    }

    // Static because the suite setup fills them before any fixture object exists; inline lets them
    // be defined inside the class.
    static inline std::string dir_, mono_, peer_, setupError_;
};

TEST_F(MonoInterop, OurReaderReadsTheirStream) {
    const std::string file = dir_ + "/theirs.bin";
    std::string out;
    ASSERT_EQ(Peer("write", file, out), 0) << out;
    std::ifstream in(file, std::ios::binary);
    // The empty braces are the end-of-stream iterator, so this reads the whole file.
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    auto read = engine::nrbf::Read(std::span<const uint8_t>(bytes));
    ASSERT_TRUE(read) << read.error.message << " at " << read.error.offset;
    // A plain pointer obtained from the document, so read has to stay in scope while root is used.
    const engine::nrbf::Record* root = read.document->Root();
    velkor::test::ExpectSaveShape(root);
    // A member this build does not know is kept, so callers can pass over it.
    EXPECT_EQ(root->GetInt32("futureMember"), 77);
    EXPECT_EQ(root->classInfo->library, velkor::test::kTestLibrary);
}

TEST_F(MonoInterop, TheirFormatterReadsOurStream) {
    auto shape = velkor::test::MakeSaveShape();
    auto written = engine::nrbf::Write(*shape.root, velkor::test::kTestLibrary);
    ASSERT_TRUE(written.ok()) << written.error;
    const std::string file = dir_ + "/ours.bin";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the peer opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(written.bytes.data()),
               static_cast<std::streamsize>(written.bytes.size()));
    std::string out;
    EXPECT_EQ(Peer("read", file, out), 0) << out;
}

TEST_F(MonoInterop, TheirFormatterRejectsAMismatch) {
    // The peer's checks must be able to fail, or the test above proves nothing.
    auto changed = velkor::test::MakeSaveShape(/*currentMoney=*/8).root;
    auto written = engine::nrbf::Write(*changed, velkor::test::kTestLibrary);
    ASSERT_TRUE(written.ok()) << written.error;
    const std::string file = dir_ + "/changed.bin";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(written.bytes.data()),
               static_cast<std::streamsize>(written.bytes.size()));
    std::string out;
    // Exactly 1, not just any failure, and the output must name the changed member. A peer that
    // failed for some unrelated reason would not meet both.
    EXPECT_EQ(Peer("read", file, out), 1) << out;
    EXPECT_NE(out.find("currentMoney"), std::string::npos) << out;
}

}  // namespace
