#pragma once
// The headless test fixture: a fresh runtime on a virtual clock, a temporary data folder and a
// captured log for every test. An error logged during a test fails it unless the test declared
// it: the engine catches and logs whatever a hook throws, so a log line is all a fault leaves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace velkor::test {

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Advances the virtual clock by dt and runs one frame, n times.
    void tick(int n = 1, double dt = 1.0 / 60.0);
    // Runs frames until `seconds` of virtual time have passed.
    void runFor(double seconds, double dt = 1.0 / 60.0);

    engine::Runtime& runtime() { return *runtime_; }
    engine::VirtualClock& clock() { return *clock_; }
    engine::LogCapture& log() { return *log_; }
    const std::string& dataDir() const { return dataDir_; }

    // Replaces the runtime (a "restart" of the game on the same data folder).
    void restartRuntime();

    // Declares that this test logs an error containing `text` (at any point, set-up included).
    // Matching errors are allowed; a declaration that no error matched fails the test.
    void ExpectLoggedError(std::string text);
    // Fails the test once for each error that matched no declaration and each declaration that
    // matched nothing, then starts over with none of either. TearDown calls it last.
    void VerifyLoggedErrors();

  private:
    struct DeclaredError {
        std::string text;
        bool seen = false;
    };
    std::vector<std::string> errors_;
    std::vector<DeclaredError> expected_;
    int errorSink_ = 0;
    std::string dataDir_;
    std::unique_ptr<engine::LogCapture> log_;
    engine::VirtualClock* clock_ = nullptr;
    std::unique_ptr<engine::Runtime> runtime_;
};

// A fresh empty folder under the system's temporary folder.
std::string MakeTempDir(const std::string& prefix);

}  // namespace velkor::test
