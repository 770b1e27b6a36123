/*
 * Gives each test its own data folder, log capture and runtime, and takes them down in an order
 * that still catches errors logged during shutdown. Errors flow from a log sink into errors_ and
 * are matched against the declared texts at the end. Frames run on a virtual clock that the
 * runtime owns and tick advances.
 */
#include "tests/support/HeadlessFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/platform/Settings.h"

namespace velkor::test {

std::string MakeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer.
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

void HeadlessTest::SetUp() {
    dataDir_ = MakeTempDir("velkor-test-");
    setenv("VELKOR_DATA_DIR", dataDir_.c_str(), 1);
    engine::Settings::Reload();
    engine::Log::SetEchoToStderr(std::getenv("VELKOR_TEST_LOG") != nullptr);
    engine::Application::SetHeadless(true);
    engine::Application::SetTargetFrameRate(-1);
    log_ = std::make_unique<engine::LogCapture>();
    // Apart from log(), which tests may clear.
    errorSink_ = engine::Log::AddSink([this](const engine::LogRecord& r) {
        if (r.level == engine::LogLevel::Error) errors_.push_back(r.message);
    });
    restartRuntime();
}

void HeadlessTest::restartRuntime() {
    // The old runtime goes before the new one is built, so two never overlap. clock_ is only
    // borrowed and has to be taken before the move.
    runtime_.reset();
    auto clock = std::make_unique<engine::VirtualClock>();
    clock_ = clock.get();
    runtime_ = std::make_unique<engine::Runtime>(std::move(clock));
}

void HeadlessTest::ExpectLoggedError(std::string text) {
    expected_.push_back({std::move(text)});
}

void HeadlessTest::VerifyLoggedErrors() {
    for (const std::string& e : errors_) {
        bool declared = false;
        for (DeclaredError& x : expected_) {
            if (e.find(x.text) != std::string::npos) {
                // No break here: one error may satisfy several declarations, and each needs its
                // mark.
                x.seen = true;
                declared = true;
            }
        }
        if (!declared)
            ADD_FAILURE() << "error logged that the test did not declare (ExpectLoggedError): "
                          << e;
    }
    for (const DeclaredError& x : expected_)
        if (!x.seen) ADD_FAILURE() << "declared error was never logged: " << x.text;
    errors_.clear();
    expected_.clear();
}

void HeadlessTest::TearDown() {
    // Teardown's OnDisable/OnDestroy hooks may log too.
    runtime_.reset();
    // The sink holds this, so it must not outlive the fixture.
    engine::Log::RemoveSink(errorSink_);
    VerifyLoggedErrors();
    log_.reset();
    engine::Settings::Reload();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    unsetenv("VELKOR_DATA_DIR");
}

void HeadlessTest::tick(int n, double dt) {
    for (int i = 0; i < n; ++i) {
        clock_->Advance(dt);
        runtime_->RunFrame();
    }
}

void HeadlessTest::runFor(double seconds, double dt) {
    // Rounds to the nearest whole frame: 0.99 seconds at 0.02 gives 49.5 + 0.5, so 50 frames.
    int frames = static_cast<int>(seconds / dt + 0.5);
    tick(frames, dt);
}

}  // namespace velkor::test
