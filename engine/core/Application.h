#pragma once
// Process-wide facts and requests: frame-rate target, quitting, the build's identity.
#include <string>

namespace engine {

class Application {
  public:
    // Frames per second the loop aims for; -1 means the platform default (60).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Frame length the loop uses for that target.
    static double TargetFrameSeconds();

    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest();

    static bool isHeadless();
    static void SetHeadless(bool headless);

    // The game's build reports itself as the phone build.
    static std::string platform() { return "android"; }
    static std::string version();
    static std::string identifier() { return "com.velkor.game"; }
};

}  // namespace engine
