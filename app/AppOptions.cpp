#include "app/AppOptions.h"

#include <charconv>

namespace {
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
            if (!ParseNumber(*v, o.frames) || o.frames < 0) {
                o.error = "--frames takes a whole number of frames, not '" + *v + "'";
                return o;
            }
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return o;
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
        } else {
            o.error = "unknown option '" + a + "'";
            return o;
        }
    }
    if (!o.headless && (o.frames >= 0 || !o.screenshot.empty()))
        o.error = "--frames and --screenshot go with --headless";
    return o;
}

std::string UsageText() {
    return "Usage: velkor [--headless --frames N [--seed S] [--screenshot FILE]]\n"
           "\n"
           "A retro side-scrolling endless runner.\n"
           "\n"
           "  --headless         run without a window or sound device, on a virtual clock\n"
           "  --frames N         with --headless: run N frames, then exit\n"
           "  --seed S           seed the random numbers (same seed, same run)\n"
           "  --screenshot FILE  with --headless: write the last frame to FILE as PNG\n"
           "  --version          print the version and exit\n"
           "  --help             print this help and exit\n";
}
