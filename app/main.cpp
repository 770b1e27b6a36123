// velkor: the game's one binary, windowed or headless.
#include <SDL.h>

#include <cstdio>
#include <memory>

#include "app/AppOptions.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSubsystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/render/GUI.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/UISystem.h"
#include "game/scenes/SceneTable.h"

namespace {

// Every service takes part in every frame, headless too, so a headless run is the same game.
void StartServices(engine::Runtime& rt) {
    rt.Service<engine::InputSystem>();
    rt.Service<engine::LocalGamesService>();
    rt.Service<engine::PhysicsSystem>();
    rt.Service<engine::AnimationSystem>();
    rt.Service<engine::ParticleSubsystem>();
    rt.Service<engine::RenderSystem>();
    rt.Service<engine::UISystem>();
    rt.Service<engine::AudioSystem>();
}

// The first scene sets up the persistent services. The logo show, intro and hub that follow it
// are not built yet, so the game goes straight on to a run.
void StartScene(engine::Runtime& rt) {
    StartServices(rt);
    velkor::InstallSceneTable();
    rt.LoadSceneNow(velkor::kSceneStart);
    engine::SceneManager::LoadScene(velkor::kSceneEndless1);
}

int RunHeadless(const AppOptions& o) {
    auto clock = std::make_unique<engine::VirtualClock>();
    engine::VirtualClock* vc = clock.get();
    engine::Application::SetHeadless(true);
    engine::Runtime rt(std::move(clock));
    StartScene(rt);
    for (int64_t f = 0; o.frames < 0 || f < o.frames; ++f) {
        vc->Advance(engine::Application::TargetFrameSeconds());
        rt.RunFrame();
        if (engine::Application::quitRequested()) break;
    }
    if (!o.screenshot.empty() &&
        !rt.Service<engine::RenderSystem>().framebuffer().SavePNG(o.screenshot))
        return 1;
    return 0;
}

int RunWindowed() {
    engine::Window window;
    if (!window.Open("Velkor", 1280, 720)) {
        std::fprintf(stderr, "velkor: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    engine::Runtime rt(std::make_unique<engine::SteadyClock>());
    window.Attach(rt.Service<engine::RenderSystem>());
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    auto& input = rt.Service<engine::InputSystem>();
    input.SetPointerMapper([&](float x, float y) {
        return window.WindowToFramebuffer(static_cast<int>(x), static_cast<int>(y));
    });
    // The mouse stands in for a finger on the GUI pass.
    bool pressed = false;
    window.SetEventCallback([&](const SDL_Event& e) {
        input.HandleEvent(e);
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
            if (e.button.button == SDL_BUTTON_LEFT) pressed = e.type == SDL_MOUSEBUTTONDOWN;
            engine::GUI::SetPointer(window.WindowToFramebuffer(e.button.x, e.button.y), pressed);
        } else if (e.type == SDL_MOUSEMOTION) {
            engine::GUI::SetPointer(window.WindowToFramebuffer(e.motion.x, e.motion.y), pressed);
        } else if (e.type == SDL_MOUSEWHEEL) {
            engine::GUI::AddScrollWheel(static_cast<float>(-e.wheel.y));
        }
    });
    StartScene(rt);
    while (!engine::Application::quitRequested()) {
        window.PollEvents();
        rt.RunFrame();
        window.PaceFrame();
    }
    rt.BroadcastApplicationQuit();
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
