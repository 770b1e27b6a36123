#include "tests/support/HeadlessFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/platform/Settings.h"

namespace velkor::test {

std::string MakeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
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
    restartRuntime();
}

void HeadlessTest::restartRuntime() {
    runtime_.reset();
    auto clock = std::make_unique<engine::VirtualClock>();
    clock_ = clock.get();
    runtime_ = std::make_unique<engine::Runtime>(std::move(clock));
}

void HeadlessTest::TearDown() {
    runtime_.reset();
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
    int frames = static_cast<int>(seconds / dt + 0.5);
    tick(frames, dt);
}

}  // namespace velkor::test
