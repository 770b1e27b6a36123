/*
 * Runs the game headless on a virtual clock, with a scripted player supplying the input.
 * PrepareDataFolder has to come before construction if the services are to start with that folder
 * in the environment. After that the caller steps the game one frame at a time, and the destructor
 * shuts it down.
 */
#include "tools/soak/SoakGame.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSubsystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Files.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/scenes/SceneTable.h"
#include "game/state/GlobalGameController.h"

namespace velkor::soak {

bool PrepareDataFolder(const std::string& dir, uint32_t seed) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    setenv("VELKOR_DATA_DIR", dir.c_str(), 1);
    unsetenv("VELKOR_GAMES_SERVICE_DIR");
    char id[40];
    // The id depends on the seed alone, so a repeated run is the same device. Its 32 digits, the
    // newline and the terminator take 34 of the 40 bytes.
    std::snprintf(id, sizeof id, "50a450a4%08x%016llx\n", seed, 0x5eedull * (seed + 1ull));
    if (!engine::Files::WriteFileAtomic(dir + "/device_id", id)) {
        std::fprintf(stderr, "soak: cannot write %s/device_id\n", dir.c_str());
        return false;
    }
    return true;
}

SoakGame::SoakGame(uint32_t seed) : player(seed) {
    // Seeded before the runtime exists, so random draws made during start-up repeat too.
    engine::Random::InitState(seed);
    engine::Application::SetHeadless(true);
    auto clock = std::make_unique<engine::VirtualClock>();
    clock_ = clock.get();
    runtime_ = std::make_unique<engine::Runtime>(std::move(clock));
    // The same services, in the same order, as the game's binary starts.
    engine::Runtime& rt = *runtime_;
    StartGameServices(rt);
    InstallSceneTable();
    rt.LoadSceneNow(kSceneStart);
    engine::SceneManager::LoadScene(kSceneEndless1);
}

SoakGame::~SoakGame() {
    // The quit broadcast needs a live runtime, so it comes before the reset.
    runtime_->BroadcastApplicationQuit();
    runtime_.reset();
}

double SoakGame::Frame() {
    // Input is scripted ahead of the frame that reads it, hence the frame number plus one.
    player.Act(runtime_->Service<engine::InputSystem>().script(), engine::Time::frameCount() + 1);
    const double step = engine::Application::TargetFrameSeconds();
    clock_->Advance(step);
    runtime_->RunFrame();
    // Adds up virtual seconds, which do not depend on how fast the frames really run.
    played += step;
    return step;
}

bool SoakGame::InRun() const {
    // May be null, which counts as not being in a run.
    const GlobalGameController* c = Record();
    return c && c->gameStarted && !c->playerDead && !c->gamePaused;
}

}  // namespace velkor::soak
