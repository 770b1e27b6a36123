#pragma once
// Facts about the device: a stable unique id, the system language, the platform and the build.
#include <string>

namespace engine {

class Device {
  public:
    // Made once and kept in the data folder; never empty.
    static std::string UniqueIdentifier();
    // The system language's English name ("English", "Russian", ...) from the locale.
    static std::string SystemLanguage();
    static std::string Platform() { return "android"; }
    static std::string AppVersion();
    static std::string AppIdentifier() { return "com.velkor.game"; }
    // Screen size in pixels (the window's, or the framebuffer's when headless).
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
};

}  // namespace engine
