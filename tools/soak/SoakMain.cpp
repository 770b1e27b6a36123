// velkor_soak: plays the game headless for a stretch of game time (default an hour) on a seed,
// from a fresh data folder, dying and restarting through the dead menu, and prints the per-minute
// curve of frame cost and memory, the checksums of the save and the last frame, and whether the
// late minutes kept within the bounds of the early ones. tools/soak/README.md has the details.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/scenes/SceneTable.h"
#include "game/state/InitializationController.h"
#include "tools/soak/SoakGame.h"
#include "tools/soak/SoakMeter.h"
#include "tools/soak/SoakPlayer.h"

namespace {

using namespace velkor::soak;

// The defaults are repeated as text in kUsage, so change both together.
struct Options {
    double minutes = 60;
    uint32_t seed = 7;
    std::string curve;  // also write the curve here, tab-separated
    std::string data;   // keep the data folder here instead of a temporary one
    bool judge = true;
};

constexpr const char* kUsage =
    "usage: velkor_soak [--minutes M] [--seed S] [--curve FILE] [--data DIR] [--no-judge]\n"
    "  --minutes M  game time to play, in minutes (default 60)\n"
    "  --seed S     the game's and the player's seed (default 7)\n"
    "  --curve FILE also write the per-minute curve to FILE (tab-separated)\n"
    "  --data DIR   play in DIR (must be empty or missing) and keep it\n"
    "  --no-judge   print the curve only; do not hold it to the bounds\n"
    "exit: 0 within bounds, 1 beyond them, 2 bad usage, 3 the player got stuck\n";

// Nothing is half accepted: an unknown option, a missing value or an unreadable number makes the
// whole result empty, and main turns that into exit code 2. An option that needs a value but comes
// last fails its `hasValue` test and falls through to the final else.
std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        try {
            if (a == "--minutes" && hasValue) {
                o.minutes = std::stod(argv[++i]);
                // Written as a negated range so that "nan", which stod accepts, is refused too:
                // each comparison with it is false. The upper limit is 1440 minutes.
                if (!(o.minutes > 0 && o.minutes <= 24 * 60)) return std::nullopt;
            } else if (a == "--seed" && hasValue) {
                o.seed = static_cast<uint32_t>(std::stoul(argv[++i]));
            } else if (a == "--curve" && hasValue) {
                o.curve = argv[++i];
            } else if (a == "--data" && hasValue) {
                o.data = argv[++i];
            } else if (a == "--no-judge") {
                o.judge = false;
            } else {
                return std::nullopt;
            }
        } catch (const std::exception&) {
            // stod and stoul throw on text that is no number and on values out of range; both
            // count as bad usage.
            return std::nullopt;
        }
    }
    return o;
}

// The fields must stay in the order of kHeader, 14 columns in each, since the same row goes to
// stdout and to the curve file.
void PrintRow(FILE* f, const MinuteSample& s) {
    std::fprintf(f, "%d\t%ld\t%.3f\t%.3f\t%.3f\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%d\t%d\t%d\n", s.minute,
                 s.frames, s.frameMsMedian, s.frameMsMean, s.frameMsMax, s.rssKb, s.heapKb,
                 s.liveBlocks, s.objects, s.routines, s.invokes, s.runs, s.deaths, s.restarts);
}
constexpr const char* kHeader =
    "minute\tframes\tframe_ms_median\tframe_ms_mean\tframe_ms_max\trss_kb\theap_kb\tnew_blocks\t"
    "objects\troutines\tinvokes\truns\tdeaths\trestarts\n";

// Returns the exit code: 0, 1 when Judge finds the curve beyond the bounds, 3 when the play broke
// off. The data folder must be prepared before the call, because the game is built in here.
int Soak(const Options& o) {
    int errors = 0, warnings = 0;
    std::string firstError, firstWarning;
    engine::Log::SetEchoToStderr(false);
    // The lambda holds references to the locals above, so the sink has to be removed before they
    // go out of scope. Only the first message of each level is kept; later ones just raise the
    // count, so a noisy log does not add to the heap being measured.
    const int sink = engine::Log::AddSink([&](const engine::LogRecord& r) {
        if (r.level == engine::LogLevel::Error) {
            if (errors++ == 0) firstError = r.message;
        } else if (r.level == engine::LogLevel::Warning) {
            if (warnings++ == 0) firstWarning = r.message;
        }
    });

    std::vector<MinuteSample> curve;
    uint64_t frameHash = 0;
    int rc = 0;
    {
        // The game lives only in this inner block. It is destroyed before the save is read, while
        // the sink still listens, so errors logged during shutdown are counted.
        SoakGame game(o.seed);
        engine::Runtime& rt = game.runtime();
        SoakPlayer& player = game.player;
        FrameTimes times;
        // Null when no path was given or the file cannot be opened; the curve then goes to stdout
        // alone.
        FILE* curveFile = o.curve.empty() ? nullptr : std::fopen(o.curve.c_str(), "w");
        if (curveFile) std::fputs(kHeader, curveFile);
        std::printf("%s", kHeader);

        const double end = o.minutes * 60;
        double nextMinute = 60;
        int64_t frame = 0;
        // `played` is a sum of many small steps, and rounding may leave it a hair under the end.
        // The tolerance keeps that from costing one more frame, which would change both checksums.
        while (game.played < end - 1e-9) {
            ++frame;
            // Only Frame() sits between the two clock reads, so sampling and printing are not
            // charged to the game.
            const double t0 = ThreadCpuMs();
            game.Frame();
            times.Add(ThreadCpuMs() - t0);
            const double played = game.played;
            // The second test closes the last, partial minute. With --minutes 2.5 rows are taken
            // at 60, 120 and 150 seconds, the third covering 30 seconds; when the end falls on a
            // full minute both tests hold at once and give one row.
            if (played >= nextMinute - 1e-9 || played >= end - 1e-9) {
                MinuteSample s;
                // Numbered from 1 without gaps: Judge finds minute m at index m - 1.
                s.minute = static_cast<int>(curve.size()) + 1;
                times.TakeInto(s);
                s.rssKb = ResidentKb();
                s.heapKb = LiveHeapKb();
                s.liveBlocks = LiveBlocks();
                s.objects = static_cast<long>(rt.liveObjectCount());
                s.routines = static_cast<long>(rt.routineCount());
                s.invokes = static_cast<long>(rt.pendingInvokeCount());
                // These three are running totals, unlike the frame figures, which start afresh
                // each minute.
                s.runs = player.runs;
                s.deaths = player.deaths;
                s.restarts = player.restarts;
                curve.push_back(s);
                PrintRow(stdout, s);
                if (curveFile) PrintRow(curveFile, s);
                std::fflush(stdout);
                // Steps from the previous mark and not from `played`, so a late frame does not
                // shift the later minutes.
                nextMinute += 60;
            }
            if (engine::Application::quitRequested()) {
                std::fprintf(stderr, "soak: the game quit at frame %lld\n", static_cast<long long>(frame));
                rc = 3;
                break;
            }
            // Ten minutes without a start, a death or a restart: the player is stuck.
            if (engine::Time::frameCount() - player.lastProgressFrame > 36000) {
                std::fprintf(stderr, "soak: stuck in %s at frame %lld (runs %d, deaths %d)\n",
                             engine::SceneManager::GetActiveScene().name().c_str(),
                             static_cast<long long>(frame), player.runs, player.deaths);
                rc = 3;
                break;
            }
        }
        if (curveFile) std::fclose(curveFile);
        const engine::Framebuffer& fb = rt.Service<engine::RenderSystem>().framebuffer();
        // Hashed while the game still exists, since the framebuffer is reached through its
        // runtime. Widening to size_t first keeps the product from being computed in int.
        frameHash = Fnv1a(fb.pixels(), static_cast<size_t>(fb.width()) * fb.height() * sizeof(engine::Pixel));
        std::printf("soak: %d runs, %d deaths, %d restarts in %lld frames; ended in %s\n",
                    player.runs, player.deaths, player.restarts, static_cast<long long>(frame),
                    engine::SceneManager::GetActiveScene().name().c_str());
    }
    engine::Log::RemoveSink(sink);

    // Read after the game is gone, so that whatever it writes on the way out is part of the
    // checksum.
    const std::string savePath = velkor::InitializationController::SaveFilePath();
    const std::optional<std::string> save = engine::Files::ReadFile(savePath);
    std::printf("soak: save checksum %s (%zu bytes)\n",
                save ? Hex(Fnv1a(save->data(), save->size())).c_str() : "none",
                save ? save->size() : 0);
    std::printf("soak: frame checksum %s\n", Hex(frameHash).c_str());
    std::printf("soak: log: %d errors, %d warnings%s%s%s%s\n", errors, warnings,
                errors ? "; first error: " : "", firstError.c_str(),
                warnings ? "; first warning: " : "", firstWarning.c_str());
    // A run that broke off returns 3 here and is never judged, as its curve stops short of the
    // time asked for.
    if (rc != 0 || !o.judge) return rc;

    const Verdict v = Judge(curve, Bounds{});
    // Too short a curve is no failure: --minutes 2 gives two rows and exit code 0.
    if (!v.judged) {
        std::printf("soak: under 3 minutes: nothing to judge\n");
        return 0;
    }
    std::printf(
        "soak: minutes %d-%d against %d-%d: resident x%.3f, live heap x%.3f, new blocks x%.3f, "
        "objects x%.3f, frame cost x%.3f\n",
        v.lateFrom, v.lateTo, v.earlyFrom, v.earlyTo, v.rssRatio, v.heapRatio, v.blocksRatio,
        v.objectsRatio, v.frameRatio);
    for (const std::string& f : v.failures) std::printf("soak: FAIL: %s\n", f.c_str());
    std::printf("soak: %s\n", v.ok ? "within bounds" : "beyond bounds");
    return v.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Recognised only as the sole argument; next to others, Parse rejects it and the usage goes to
    // stderr with code 2.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const std::optional<Options> o = Parse(argc, argv);
    if (!o) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string dir = o->data;
    bool temporary = dir.empty();
    if (temporary) {
        // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/velkor-soak-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("soak: mkdtemp");
            return 2;
        }
        dir = pattern;
    } else {
        // With an error_code these calls report through it instead of throwing. A missing folder
        // passes, and PrepareDataFolder creates it.
        std::error_code ec;
        if (std::filesystem::exists(dir, ec) && !std::filesystem::is_empty(dir, ec)) {
            std::fprintf(stderr, "soak: %s is not empty: a soak starts from a fresh folder\n",
                         dir.c_str());
            return 2;
        }
    }
    // Has to come before Soak, whose game starts up from this folder.
    if (!PrepareDataFolder(dir, o->seed)) return 2;
    std::printf("soak: seed %u, %.1f minutes of game time, data folder %s\n", o->seed, o->minutes,
                dir.c_str());
    const int rc = Soak(*o);
    // Soak has returned and its game is destroyed, so the folder is no longer in use. A failed
    // removal is ignored and leaves the exit code as the soak set it.
    if (temporary) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    return rc;
}
