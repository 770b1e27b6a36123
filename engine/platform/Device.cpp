/*
 * Answers questions about the device: its id, language, version and screen size. The id lives in a
 * file in the data folder and in the settings; a lookup prefers the file, repairs the other copy
 * from whichever one parses, and makes a new id only when neither does. The language comes from
 * the environment, and the screen size from variables that hold a default until a valid size is
 * set.
 */
#include "engine/platform/Device.h"

#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {
int gWidth = 640, gHeight = 360;

bool ValidId(std::string_view id) {
    if (id.size() < 8 || id.size() > 128) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Four 32-bit draws, each padded to eight digits, give 32 hex digits, a form that ValidId accepts.
// The buffer's ninth byte is the terminator.
std::string NewId() {
    std::random_device rd;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char buf[9];
        std::snprintf(buf, sizeof buf, "%08x", rd());
        id += buf;
    }
    return id;
}
}  // namespace

std::optional<std::string> Device::ParseId(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    if (!ValidId(text)) return std::nullopt;
    return std::string(text);
}

std::string Device::UniqueIdentifier() {
    // Kept twice, so a save is never refused as another device's over one damaged file.
    const std::string path = Files::PersistentDataPath() + "/device_id";
    // Kept apart from the parsed id so that the log can tell a damaged file from a missing one.
    const auto file = Files::ReadFile(path);
    const auto fromFile = file ? ParseId(*file) : std::nullopt;
    const auto fromSettings = ParseId(Settings::GetString(kSettingsKey));
    if (fromFile) {
        // An empty optional differs from any id, so this fills a missing or invalid setting as
        // well as replacing a different one.
        if (fromSettings != fromFile) Settings::SetString(kSettingsKey, *fromFile);
        return *fromFile;
    }
    if (fromSettings) {
        Log::Warning(file ? "The device id file was damaged; restored from the settings"
                          : "The device id file was missing; restored from the settings");
        // ParseId strips the added line end on the next read.
        if (!Files::WriteFileAtomic(path, *fromSettings + "\n"))
            Log::Warning("Cannot keep the device id");
        return *fromSettings;
    }
    if (file) Log::Warning("The stored device id was unreadable; a new one was made");
    std::string id = NewId();
    // A failed write is not fatal: the id still goes into the settings, from which a later run can
    // restore the file.
    if (!Files::WriteFileAtomic(path, id + "\n")) Log::Warning("Cannot keep the device id");
    Settings::SetString(kSettingsKey, id);
    return id;
}

std::string Device::SystemLanguage() {
    // In order of precedence; a variable set to nothing is skipped like an unset one.
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string locale;
    for (const char* v : vars) {
        const char* value = std::getenv(v);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // "pt_BR.UTF-8" becomes "pt", hence Portuguese. An empty locale, "C" or an unlisted language
    // ends up as English.
    std::string code = locale.substr(0, 2);
    if (code == "ru") return "Russian";
    if (code == "de") return "German";
    if (code == "pt") return "Portuguese";
    if (code == "es") return "Spanish";
    if (code == "it") return "Italian";
    if (code == "fr") return "French";
    if (code == "uk") return "Ukrainian";
    if (code == "be") return "Belarusian";
    return "English";
}

std::string Device::AppVersion() {
    return Application::version();
}
int Device::ScreenWidth() {
    return gWidth;
}
int Device::ScreenHeight() {
    return gHeight;
}
void Device::SetScreenSize(int width, int height) {
    // Both must be positive, or the previous size stays whole.
    if (width > 0 && height > 0) {
        gWidth = width;
        gHeight = height;
    }
}

}  // namespace engine
