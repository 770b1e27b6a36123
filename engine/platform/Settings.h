#pragma once
// The stored settings: ints, floats and strings by key, kept in one JSON file in the data folder.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Settings {
  public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    // A value that is not finite is refused (logged): the file holds numbers only.
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file now (every Set also writes it, so a crash loses nothing).
    static bool Save();
    // Forgets what is in memory; the next read loads the file again (after the data folder
    // changes).
    static void Reload();
    static std::string FilePath();

    // The file's form. Each entry is {"type": "int"|"float"|"string", "value": ...}.
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value>;
    // Nullopt when the text is no settings file at all (not JSON, not an object). An entry that
    // is damaged, of another type or out of its type's range is left out, with a log line, and
    // the rest is kept.
    static std::optional<Values> Parse(std::string_view text);
    static std::string Dump(const Values& values);
};

}  // namespace engine
