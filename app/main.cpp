// velkor: the game's one binary, windowed or headless.
#include <SDL.h>

#include <cstdio>
#include <memory>

#include "app/AppOptions.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

int RunHeadless(const AppOptions& o) {
    auto clock = std::make_unique<engine::VirtualClock>();
    engine::VirtualClock* vc = clock.get();
    engine::Application::SetHeadless(true);
    engine::Runtime rt(std::move(clock));
    for (int64_t f = 0; o.frames < 0 || f < o.frames; ++f) {
        vc->Advance(engine::Application::TargetFrameSeconds());
        rt.RunFrame();
        if (engine::Application::quitRequested()) break;
    }
    return 0;
}

int RunWindowed() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "velkor: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Velkor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1280, 720, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "velkor: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    engine::Runtime rt(std::make_unique<engine::SteadyClock>());
    engine::SteadyClock pace;
    while (!engine::Application::quitRequested()) {
        double frameStart = pace.Now();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) engine::Application::Quit();
        rt.RunFrame();
        SDL_SetRenderDrawColor(renderer, 0x0b, 0x0a, 0x1f, 0xff);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        double left = engine::Application::TargetFrameSeconds() - (pace.Now() - frameStart);
        if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
    }
    rt.BroadcastApplicationQuit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions o = ParseOptions(args);
    if (!o.error.empty()) {
        std::fprintf(stderr, "velkor: %s\n\n%s", o.error.c_str(), UsageText().c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("velkor %s\n", engine::Application::version().c_str());
        return 0;
    }
    if (o.seed) engine::Random::InitState(*o.seed);
    return o.headless ? RunHeadless(o) : RunWindowed();
}
