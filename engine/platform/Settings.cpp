#include "engine/platform/Settings.h"

#include <ctime>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {
using Value = std::variant<int, float, std::string>;

struct Store {
    bool loaded = false;
    std::map<std::string, Value> values;
};
Store& S() {
    static Store s;
    return s;
}

void Load() {
    auto& s = S();
    if (s.loaded) return;
    s.loaded = true;
    s.values.clear();
    std::string path = Settings::FilePath();
    auto text = Files::ReadFile(path);
    if (!text) return;
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    bool ok = doc.is_object();
    if (ok) {
        for (auto& [key, entry] : doc.items()) {
            if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) {
                ok = false;
                break;
            }
            const auto& type = entry["type"];
            const auto& v = entry["value"];
            if (type == "int" && v.is_number_integer()) {
                s.values[key] = v.get<int>();
            } else if (type == "float" && v.is_number()) {
                s.values[key] = v.get<float>();
            } else if (type == "string" && v.is_string()) {
                s.values[key] = v.get<std::string>();
            } else {
                ok = false;
                break;
            }
        }
    }
    if (!ok) {
        // Keep the unreadable file for inspection and start from empty settings.
        std::string aside = path + ".broken-" + std::to_string(std::time(nullptr));
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        Log::Warning("Stored settings were unreadable; moved to " + aside + " and started empty");
        s.values.clear();
    }
}

template <class T>
void Set(const std::string& key, T value) {
    Load();
    S().values[key] = std::move(value);
    Settings::Save();
}
}  // namespace

std::string Settings::FilePath() {
    return Files::PersistentDataPath() + "/settings.json";
}

bool Settings::HasKey(const std::string& key) {
    Load();
    return S().values.count(key) > 0;
}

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
    Set(key, value);
}
void Settings::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void Settings::DeleteKey(const std::string& key) {
    Load();
    if (S().values.erase(key)) Save();
}

void Settings::DeleteAll() {
    Load();
    S().values.clear();
    Save();
}

bool Settings::Save() {
    Load();
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, v] : S().values) {
        if (auto* i = std::get_if<int>(&v))
            doc[key] = {{"type", "int"}, {"value", *i}};
        else if (auto* f = std::get_if<float>(&v))
            doc[key] = {{"type", "float"}, {"value", *f}};
        else
            doc[key] = {{"type", "string"}, {"value", std::get<std::string>(v)}};
    }
    return Files::WriteFileAtomic(
        FilePath(), doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Settings::Reload() {
    S().loaded = false;
    S().values.clear();
}

}  // namespace engine
