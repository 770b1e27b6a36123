/*
 * Keeps the stored settings in one in-memory map that mirrors a JSON file. The first read or write
 * of a setting loads the file through Parse, which checks it entry by entry, and later reads come
 * from memory. Set puts a value into the map and then rewrites the whole file through Dump. Reload
 * drops the map, so that the next access reads the file again.
 */
#include "engine/platform/Settings.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"

namespace engine {
namespace {

// Once loaded is true, an empty map means that there are no stored entries, not that the file is
// still unread.
struct Store {
    bool loaded = false;
    Settings::Values values;
};
Store& S() {
    static Store s;
    return s;
}

// One entry, or nullopt when it cannot be taken as it stands (logged by the reads).
std::optional<Settings::Value> ParseEntry(const std::string& key, const nlohmann::json& entry) {
    JsonFields fields(entry, "Stored setting '" + key + "'");
    auto type = fields.TryString("type");
    if (!type) return std::nullopt;
    if (*type == "int") {
        auto v = fields.TryInt("value", std::numeric_limits<int>::min(),
                               std::numeric_limits<int>::max());
        if (v) return static_cast<int>(*v);
    } else if (*type == "float") {
        // A double in the file can lie far beyond a float: 1e39 is refused here, because casting
        // it to float would be undefined.
        const double limit = std::numeric_limits<float>::max();
        auto v = fields.TryNumber("value", -limit, limit);
        if (v) return static_cast<float>(*v);
    } else if (*type == "string") {
        if (auto v = fields.TryString("value")) return *v;
    } else {
        Log::Warning("Stored setting '" + key + "' has the unknown type '" + *type + "'");
    }
    return std::nullopt;
}

void Load() {
    auto& s = S();
    if (s.loaded) return;
    // Set before the read, so a missing or unreadable file is tried once and not again on every
    // access.
    s.loaded = true;
    s.values.clear();
    std::string path = Settings::FilePath();
    auto text = Files::ReadFile(path);
    if (!text) return;
    if (auto values = Settings::Parse(*text)) {
        s.values = std::move(*values);
        return;
    }
    // Keep the unreadable file for inspection and start from empty settings.
    std::string aside = path + ".broken-" + std::to_string(std::time(nullptr));
    // Without the move, the next Save would overwrite the unreadable file. The error_code form
    // keeps a failed rename from throwing out of a plain settings read.
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    Log::Warning("Stored settings were unreadable; moved to " + aside + " and started empty");
}

// Loads before storing: otherwise the Load inside Save would clear the map and put the file's
// content in place of the new value.
template <class T>
void Set(const std::string& key, T value) {
    Load();
    S().values[key] = std::move(value);
    Settings::Save();
}
}  // namespace

std::optional<Settings::Values> Settings::Parse(std::string_view text) {
    JsonResult doc = ParseJson(text);
    if (!doc) {
        Log::Warning("Stored settings are not JSON: " + doc.error);
        return std::nullopt;
    }
    if (!doc.value->is_object()) {
        Log::Warning("Stored settings are not a JSON object");
        return std::nullopt;
    }
    Values values;
    for (auto& [key, entry] : doc.value->items()) {
        if (auto v = ParseEntry(key, entry)) {
            values[key] = std::move(*v);
        } else {
            Log::Warning("Stored setting '" + key + "' refused; its default is used");
        }
    }
    return values;
}

std::string Settings::Dump(const Values& values) {
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, v] : values) {
        if (auto* i = std::get_if<int>(&v)) {
            doc[key] = {{"type", "int"}, {"value", *i}};
        } else if (auto* f = std::get_if<float>(&v)) {
            // JSON has no word for these; SetFloat refuses them, so this is only a safeguard.
            if (std::isfinite(*f)) doc[key] = {{"type", "float"}, {"value", *f}};
        } else {
            doc[key] = {{"type", "string"}, {"value", std::get<std::string>(v)}};
        }
    }
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw
    // here instead.
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Settings::FilePath() {
    return Files::PersistentDataPath() + "/settings.json";
}

bool Settings::HasKey(const std::string& key) {
    Load();
    return S().values.count(key) > 0;
}

// The stored type has to match, as there is no conversion: after SetFloat("x", 2), GetInt("x", 5)
// returns 5 although HasKey("x") is true.
int Settings::GetInt(const std::string& key, int fallback) {
    Load();
    auto it = S().values.find(key);
    if (it == S().values.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float Settings::GetFloat(const std::string& key, float fallback) {
    Load();
    auto it = S().values.find(key);
    if (it == S().values.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    Load();
    auto it = S().values.find(key);
    if (it == S().values.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

void Settings::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void Settings::SetFloat(const std::string& key, float value) {
    // Returning before Set leaves an earlier value under the key as it was.
    if (!std::isfinite(value)) {
        Log::Warning("Setting '" + key + "' not stored: " + std::to_string(value) +
                     " is not a finite number");
        return;
    }
    Set(key, value);
}
void Settings::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void Settings::DeleteKey(const std::string& key) {
    Load();
    // erase returns 0 for an unknown key, and then the file is not rewritten.
    if (S().values.erase(key)) Save();
}

void Settings::DeleteAll() {
    Load();
    S().values.clear();
    Save();
}

bool Settings::Save() {
    // Matters right after Reload: without it, the cleared map would be written over the entries in
    // the file.
    Load();
    return Files::WriteFileAtomic(FilePath(), Dump(S().values));
}

// FilePath is worked out at each call. If the data folder changes without a Reload, the next Save
// writes the old folder's values into the new one.
void Settings::Reload() {
    S().loaded = false;
    S().values.clear();
}

}  // namespace engine
