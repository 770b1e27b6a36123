#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    int64_t frames = -1;  // headless: frames to run; -1 until quit
    std::optional<uint32_t> seed;
    std::string screenshot;  // headless: framebuffer PNG written after the last frame
    std::string input;       // headless: input script replayed against the frames
    std::string event;       // the seasonal event that is on ("halloween"); none by default
    std::string scene;       // a scene to go to straight after the first one ("Endless_1")
    std::string error;       // set when the command line is wrong
};

AppOptions ParseOptions(const std::vector<std::string>& args);
// The usage, flags and environment; dataFolder is where this run would keep its files.
std::string UsageText(const std::string& dataFolder);
