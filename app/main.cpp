// velkor: the game's one binary, windowed or headless.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/AppOptions.h"
#include "app/StopScript.h"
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
#include "engine/platform/Files.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/render/GUI.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/UISystem.h"
#include "game/run/ScoreManager.h"
#include "game/scenes/SceneTable.h"
#include "game/state/GlobalGameController.h"

namespace {

// The first scene sets up the persistent services and plays the logo show, which hands over to
// the intro and the intro to the hub. `--scene` goes from the first scene straight to another
// (a run, for replays); false when there is no such scene.
bool StartScene(engine::Runtime& rt, const AppOptions& o) {
    velkor::StartGameServices(rt);
    velkor::InstallSceneTable();
    if (!o.scene.empty() && engine::SceneManager::BuildIndexOf(o.scene) < 0) {
        std::fprintf(stderr, "velkor: there is no scene '%s'\n", o.scene.c_str());
        return false;
    }
    rt.LoadSceneNow(velkor::kSceneStart);
    if (velkor::GlobalGameController* record = velkor::Record()) record->currentEvent = o.event;
    if (!o.scene.empty()) engine::SceneManager::LoadScene(o.scene);
    return true;
}

// One line on how the run went, for scripts that replay input and check the outcome.
void PrintRunSummary(int64_t frames, uint32_t seed) {
    const velkor::GlobalGameController* c = velkor::Record();
    if (!c) {
        std::printf("velkor: %lld frames, seed %u, no run, in %s\n", static_cast<long long>(frames),
                    seed, engine::SceneManager::GetActiveScene().name().c_str());
        return;
    }
    float score = c->theScoreManager ? c->theScoreManager->scoreCount : 0.0f;
    std::printf(
        "velkor: %lld frames, seed %u, run %s, distance %.1f, jumps %d, shots %d, score %.0f%s%s, "
        "in %s\n",
        static_cast<long long>(frames), seed, c->gameStarted ? "started" : "not started",
        static_cast<double>(c->distance), c->thisRunTimesJumped, c->thisRunShots,
        static_cast<double>(score), c->gamePaused ? ", paused" : "",
        c->playerDead ? ", hero dead" : "", engine::SceneManager::GetActiveScene().name().c_str());
}

int RunHeadless(const AppOptions& o, uint32_t seed) {
    auto clock = std::make_unique<engine::VirtualClock>();
    engine::VirtualClock* vc = clock.get();
    engine::Application::SetHeadless(true);
    engine::Runtime rt(std::move(clock));
    int64_t frames = o.frames;
    StopScript stops;
    const bool scripted = !o.input.empty();
    if (scripted) {
        std::optional<std::string> text = engine::Files::ReadFile(o.input);
        if (!text) {
            std::fprintf(stderr, "velkor: cannot read the input script '%s'\n", o.input.c_str());
            return 1;
        }
        if (stops.Parse(*text) == 0) engine::Log::Warning("Input script " + o.input + " has no steps");
    }
    // Each scene change gets a line, so a replay shows the way it took and when.
    int64_t ran = 0;
    engine::SceneManager::AddSceneLoadedListener([&ran](engine::Scene& s) {
        std::printf("velkor: frame %lld, scene %s\n", static_cast<long long>(ran), s.name().c_str());
    });
    if (!StartScene(rt, o)) return 2;
    auto& render = rt.Service<engine::RenderSystem>();
    engine::InputScript& live = rt.Service<engine::InputSystem>().script();
    auto shoot = [&render](const std::string& file) { return render.framebuffer().SavePNG(file); };
    // Without a frame count a replay ends on its last step's frame (later when a wait held it).
    auto more = [&] {
        if (frames >= 0) return ran < frames;
        return !scripted || !stops.done() || live.lastFrame() > engine::Time::frameCount();
    };
    bool scriptOk = true;
    while (more()) {
        vc->Advance(engine::Application::TargetFrameSeconds());
        if (scripted && !(scriptOk = stops.BeforeFrame(engine::Time::frameCount() + 1, live))) break;
        rt.RunFrame();
        ++ran;
        if (scripted &&
            !(scriptOk = stops.AfterFrame(engine::SceneManager::GetActiveScene().name(), shoot)))
            break;
        if (engine::Application::quitRequested()) {
            // As the window does when the game quits: the quitting hooks save.
            rt.BroadcastApplicationQuit();
            break;
        }
    }
    if (scriptOk && scripted && frames < 0 && !stops.done()) {
        std::fprintf(stderr, "velkor: the game quit at frame %lld before its input script ended\n",
                     static_cast<long long>(ran));
        scriptOk = false;
    }
    if (!scriptOk && !stops.error().empty())
        std::fprintf(stderr, "velkor: %s\n", stops.error().c_str());
    PrintRunSummary(ran, seed);
    if (!o.screenshot.empty() && !shoot(o.screenshot)) return 1;
    return scriptOk ? 0 : 3;
}

int RunWindowed(const AppOptions& o) {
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
    if (!StartScene(rt, o)) return 2;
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
        std::fprintf(stderr, "velkor: %s (see velkor --help)\n", o.error.c_str());
        return 2;
    }
    if (o.help) {
        std::fputs(UsageText(engine::Files::PersistentDataPath()).c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("velkor %s\n", engine::Application::version().c_str());
        return 0;
    }
    // Without --seed every start lays a new course; the headless summary names the seed.
    const uint32_t seed = o.seed ? *o.seed : std::random_device{}();
    engine::Random::InitState(seed);
    return o.headless ? RunHeadless(o, seed) : RunWindowed(o);
}
