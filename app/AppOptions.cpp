/*
 * Turns the argument list into one settings struct and builds the help text. Parsing is a single
 * pass from left to right that stops at the first mistake: the message goes into error and the
 * half-filled struct is returned, so a caller has to look at error before it uses any other field.
 * Nothing is printed and the process is not ended here. The rule that ties options together is
 * checked after the pass, which lets the flags come in any order.
 */
#include "app/AppOptions.h"

#include <charconv>

namespace {
// The whole string has to be the number: from_chars skips no leading space and takes no plus sign,
// and p must reach the end, so "", " 12", "+12" and "12x" all fail. A value too large for T fails
// too, as does a minus sign when T is unsigned.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

AppOptions ParseOptions(const std::vector<std::string>& args) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures i by reference and moves it onto the value, so the loop's own ++i then steps
        // past it. For {"--frames", "10", "--help"} i goes from 0 to 1 here and the next pass
        // starts at 2. The pointer is into args, so nothing is copied until the caller assigns it.
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                o.error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return o;
            // The type is signed, so "-5" parses and has to be refused by the range check;
            // negative is kept for "no count given". Zero is accepted.
            if (!ParseNumber(*v, o.frames) || o.frames < 0) {
                o.error = "--frames takes a whole number of frames, not '" + *v + "'";
                return o;
            }
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return o;
            // Parsed into a local so that o.seed stays empty unless the number is good. Seed 0 is
            // thus a real seed, different from no seed.
            uint32_t s = 0;
            if (!ParseNumber(*v, s)) {
                o.error = "--seed takes a whole number from 0 to 4294967295, not '" + *v + "'";
                return o;
            }
            o.seed = s;
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return o;
            o.screenshot = *v;
        } else if (a == "--event") {
            const std::string* v = value("--event");
            if (!v) return o;
            o.event = *v;
        } else if (a == "--scene") {
            const std::string* v = value("--scene");
            if (!v) return o;
            o.scene = *v;
        } else if (a == "--input") {
            const std::string* v = value("--input");
            if (!v) return o;
            o.input = *v;
        } else {
            // Options are compared as whole strings, so "--frames=10" and bare words end up here
            // as well.
            o.error = "unknown option '" + a + "'";
            return o;
        }
    }
    // The defaults show what was given: frames is -1 until set, so even "--frames 0" without
    // --headless is an error. This runs for --help and --version too, and replaces no earlier
    // message, since those returned at once.
    if (!o.headless && (o.frames >= 0 || !o.screenshot.empty() || !o.input.empty()))
        o.error = "--frames, --screenshot and --input go with --headless";
    return o;
}

// The option list here is written by hand, apart from the chain of comparisons in ParseOptions, so
// a new flag has to be added in both places.
std::string UsageText(const std::string& dataFolder) {
    return "Usage: velkor [--event NAME] [--scene NAME] [--headless [--frames N] [--input FILE]\n"
           "              [--seed S] [--screenshot FILE]]\n"
           "\n"
           "A retro side-scrolling endless runner. Without --headless it opens a window.\n"
           "It starts with the logo show, then the intro comic, then the apartment hub.\n"
           "\n"
           "  --headless         run without a window or sound device, on a virtual clock\n"
           "  --frames N         with --headless: run N frames, then exit\n"
           "  --input FILE       with --headless: replay the input script FILE (one step a\n"
           "                     line, \"<frame> <verb> <args>\", see engine/input/README.md);\n"
           "                     without --frames the run ends on the script's last frame\n"
           "  --seed S           seed the random numbers: the same seed, input and data folder\n"
           "                     give the same run; without it each start lays a new course\n"
           "  --screenshot FILE  with --headless: write the last frame to FILE as PNG\n"
           "  --event NAME       the seasonal event that is on: \"halloween\" dresses the run\n"
           "                     in its event look; other names change nothing\n"
           "  --scene NAME       skip the logo show and the intro: go from the first scene\n"
           "                     straight to scene NAME (Endless_1 is a run)\n"
           "  --version          print the version and exit\n"
           "  --help, -h         print this help and exit\n"
           "\n"
           "Keys: Return starts a run, Up/W/Space jumps, Down/S drops through, X shoots,\n"
           "P pauses, Escape pauses and resumes, F11 or Alt+Enter toggles fullscreen.\n"
           "\n"
           "A headless run ends with one line on the run (frames, seed, distance, jumps,\n"
           "shots, score).\n"
           "\n"
           "Files: settings and save live in the data folder, now " +
           dataFolder +
           "\n"
           "\n"
           "Environment:\n"
           "  VELKOR_DATA_DIR           the data folder (else $XDG_DATA_HOME/velkor,\n"
           "                            else ~/.local/share/velkor)\n"
           "  VELKOR_ASSETS_DIR         another assets folder\n"
           "  VELKOR_GAMES_SERVICE_DIR  the local games service's folder (profile, cloud save,\n"
           "                            achievements, boards); else games-service/ in the\n"
           "                            data folder\n"
           "  VELKOR_LEGACY_SAVE_KEY    the key for saves from before version 1.03 (or the\n"
           "                            file legacy_save.key in the data folder)\n"
           "  VELKOR_FONT               the TrueType font for text (else Terminus, found\n"
           "                            under /usr/share/fonts)\n"
           "  SDL_VIDEODRIVER, SDL_AUDIODRIVER  SDL's own choice of video and sound drivers\n";
}
