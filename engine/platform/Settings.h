#pragma once
// The stored settings: ints, floats and strings by key, kept in one JSON file in the data folder.
#include <string>

namespace engine {

class Settings {
  public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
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
};

}  // namespace engine
