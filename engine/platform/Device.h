#pragma once
// Facts about the device: a stable unique id, the system language, the platform and the build.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Device {
  public:
    // Made once and kept in the data folder, in its own file and in the settings ("DeviceId");
    // a damaged copy is restored from the other. Never empty.
    static std::string UniqueIdentifier();
    static constexpr const char* kSettingsKey = "DeviceId";
    // The id a device_id file holds: 8 to 128 lowercase hex digits, then line ends.
    static std::optional<std::string> ParseId(std::string_view text);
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
