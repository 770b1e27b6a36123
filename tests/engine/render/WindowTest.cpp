#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/platform/Files.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Resources.h"
#include "engine/render/Window.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/RenderDemo.h"

using namespace engine;

TEST(WindowFit, WholePixelsWhenTheyFitLetterboxOtherwise) {
    struct Case {
        int ww, wh;
        RectInt expect;
    };
    const Case cases[] = {
        {640, 360, {0, 0, 640, 360}},
        {1280, 720, {0, 0, 1280, 720}},
        {1400, 800, {60, 40, 1280, 720}},   // 2x, centred with bars
        {1920, 1200, {0, 60, 1920, 1080}},  // 3x
        {2000, 720, {360, 0, 1280, 720}},   // wide window: bars at the sides
        {320, 240, {0, 30, 320, 180}},      // smaller than the game: fitted, not cut
        {0, 100, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Window::FitRect(c.ww, c.wh, 640, 360), c.expect) << c.ww << "x" << c.wh;
}

// Shows the demo in a real window and leaves it up for the window check script
// (scripts/test.d/20-window-render), which photographs the screen and compares it with
// framebuffer.png. Runs only when that script asks for it.
class WindowLive : public velkor::test::HeadlessTest {};

TEST_F(WindowLive, ShowsTheFramebufferUntilPhotographed) {
    const char* dir = std::getenv("VELKOR_WINDOW_CAPTURE_DIR");
    if (!dir) GTEST_SKIP() << "set VELKOR_WINDOW_CAPTURE_DIR to run the window check";
    Resources::SetRoot(std::string(VELKOR_SOURCE_ASSETS) + "/art");
    Window window;
    ASSERT_TRUE(window.Open("Velkor window check", 1280, 720));
    window.Attach(RenderSystem::Get());
    velkor::test::BuildRenderDemo();
    for (int i = 0; i < 40; ++i) {
        window.PollEvents();
        tick();
    }
    ASSERT_TRUE(RenderSystem::Get().framebuffer().SavePNG(std::string(dir) + "/framebuffer.png"));
    std::ofstream(std::string(dir) + "/ready") << "ready\n";
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Files::Exists(std::string(dir) + "/done") && std::chrono::steady_clock::now() < until) {
        window.PollEvents();
        window.Present(RenderSystem::Get().framebuffer());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(Files::Exists(std::string(dir) + "/done")) << "the script never photographed us";
    Application::ClearQuitRequest();
}
