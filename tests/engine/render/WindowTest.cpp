#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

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
        {960, 540, {160, 90, 640, 360}},  // 1x, centred
        {800, 450, {80, 45, 640, 360}},
        {1400, 800, {60, 40, 1280, 720}},   // 2x, centred with bars
        {1920, 1200, {0, 60, 1920, 1080}},  // 3x
        {2000, 720, {360, 0, 1280, 720}},   // wide window: bars at the sides
        {320, 240, {0, 30, 320, 180}},      // smaller than the game: fitted, not cut
        {0, 100, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Window::FitRect(c.ww, c.wh, 640, 360), c.expect) << c.ww << "x" << c.wh;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    return e;
}

TEST(WindowKeys, FullscreenShortcutsAreNotTheGamesKeys) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    Window window;  // not open: the switch itself is a no-op, the key handling is the same
    std::vector<std::pair<Uint32, SDL_Keycode>> seen;
    window.SetEventCallback([&](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP)
            seen.emplace_back(e.type, e.key.keysym.sym);
    });
    const SDL_Event events[] = {
        // Alt+Enter, with auto-repeat and Alt let go first: none of it reaches the game.
        Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT),
        Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 1),
        Key(SDL_KEYUP, SDLK_RETURN),
        Key(SDL_KEYDOWN, SDLK_F11),
        Key(SDL_KEYUP, SDLK_F11),
        Key(SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT),
        Key(SDL_KEYUP, SDLK_KP_ENTER, KMOD_RALT),
        // Return held for the game stays the game's when Alt joins it later.
        Key(SDL_KEYDOWN, SDLK_RETURN),
        Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 1),
        Key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT),
        // An Alt+Enter whose release got lost does not eat the next plain Return.
        Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT),
        Key(SDL_KEYDOWN, SDLK_RETURN),
    };
    for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    window.PollEvents();
    const std::vector<std::pair<Uint32, SDL_Keycode>> expect = {{SDL_KEYDOWN, SDLK_RETURN},
                                                                {SDL_KEYDOWN, SDLK_RETURN},
                                                                {SDL_KEYUP, SDLK_RETURN},
                                                                {SDL_KEYDOWN, SDLK_RETURN}};
    EXPECT_EQ(seen, expect);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Shows the demo in a real window and leaves it up for the window check script
// (scripts/test.d/20-window-render), which resizes the window, toggles fullscreen with the
// keyboard, photographs the window after each step and compares it with framebuffer.png. It
// ends by pressing Return once; only that one may reach the game. Runs only when that script
// asks for it.
class WindowLive : public velkor::test::HeadlessTest {};

TEST_F(WindowLive, ShowsTheFramebufferUntilPhotographed) {
    const char* dir = std::getenv("VELKOR_WINDOW_CAPTURE_DIR");
    if (!dir) GTEST_SKIP() << "set VELKOR_WINDOW_CAPTURE_DIR to run the window check";
    Resources::SetRoot(std::string(VELKOR_SOURCE_ASSETS) + "/art");
    Window window;
    ASSERT_TRUE(window.Open("Velkor window check", 1280, 720));
    window.Attach(RenderSystem::Get());
    int returnPresses = 0;
    window.SetEventCallback([&](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_RETURN)
            ++returnPresses;
    });
    velkor::test::BuildRenderDemo();
    for (int i = 0; i < 40; ++i) {
        window.PollEvents();
        tick();
    }
    ASSERT_TRUE(RenderSystem::Get().framebuffer().SavePNG(std::string(dir) + "/framebuffer.png"));
    std::ofstream(std::string(dir) + "/ready") << "ready\n";
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!Files::Exists(std::string(dir) + "/done") && std::chrono::steady_clock::now() < until) {
        window.PollEvents();
        window.Present(RenderSystem::Get().framebuffer());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(Files::Exists(std::string(dir) + "/done")) << "the script never photographed us";
    window.PollEvents();
    EXPECT_EQ(returnPresses, 1) << "only the plain Return press is the game's";
    Application::ClearQuitRequest();
}
