#pragma once
// JSON as the game reads it from disk (settings, the games service's files, recipes). Parse
// faults come back as values, and members are read through JsonFields, which turns a missing
// member or one of another type into the caller's fallback and one log line. No exception
// leaves these functions.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct JsonResult {
    std::optional<nlohmann::json> value;
    std::string error;
    explicit operator bool() const { return value.has_value(); }
};

// Nesting deeper than `maxDepth` is refused before parsing.
JsonResult ParseJson(std::string_view text, size_t maxDepth = 64);

// A file's JSON: nullopt when there is no such file (nothing logged) or when it does not parse
// (a warning naming the file).
std::optional<nlohmann::json> ReadJsonFile(const std::string& path);

// Plain member lookups on an object: nullopt (or null) when missing or of another type.
const nlohmann::json* JsonMember(const nlohmann::json& object, std::string_view key);
std::optional<std::string> JsonString(const nlohmann::json& object, std::string_view key);
std::optional<int64_t> JsonInt(const nlohmann::json& object, std::string_view key);
std::optional<double> JsonNumber(const nlohmann::json& object, std::string_view key);
std::optional<bool> JsonBool(const nlohmann::json& object, std::string_view key);

// The checked reads of one object's members. `where` names the object in log lines (a file, or
// a file and a key). A member that is missing is logged as info; one of another type, or a
// number outside the asked range (never wrapped, never clamped), as a warning. Try* give
// nullopt where the others give the fallback.
class JsonFields {
  public:
    // A value that is not an object has no members: every read falls back. The object is
    // read in place, so it must outlive the reads.
    JsonFields(const nlohmann::json& object, std::string where);
    JsonFields(const nlohmann::json&& object, std::string where) = delete;

    std::optional<std::string> TryString(std::string_view key);
    std::optional<bool> TryBool(std::string_view key);
    std::optional<int64_t> TryInt(std::string_view key,
                                  int64_t min = std::numeric_limits<int64_t>::min(),
                                  int64_t max = std::numeric_limits<int64_t>::max());
    // Finite numbers only; integers count as numbers.
    std::optional<double> TryNumber(std::string_view key,
                                    double min = std::numeric_limits<double>::lowest(),
                                    double max = std::numeric_limits<double>::max());
    // The member when it is an array (or an object), else null.
    const nlohmann::json* Array(std::string_view key) { return Container(key, true); }
    const nlohmann::json* Object(std::string_view key) { return Container(key, false); }

    std::string String(std::string_view key, std::string fallback) {
        return TryString(key).value_or(std::move(fallback));
    }
    bool Bool(std::string_view key, bool fallback) { return TryBool(key).value_or(fallback); }
    int64_t Int(std::string_view key, int64_t fallback,
                int64_t min = std::numeric_limits<int64_t>::min(),
                int64_t max = std::numeric_limits<int64_t>::max()) {
        return TryInt(key, min, max).value_or(fallback);
    }
    double Number(std::string_view key, double fallback,
                  double min = std::numeric_limits<double>::lowest(),
                  double max = std::numeric_limits<double>::max()) {
        return TryNumber(key, min, max).value_or(fallback);
    }

    // How many reads fell back so far.
    int faults() const { return faults_; }

  private:
    // The member, or null with the log line for a missing one.
    const nlohmann::json* Find(std::string_view key);
    void Wrong(std::string_view key, std::string_view what);
    const nlohmann::json* Container(std::string_view key, bool list);

    const nlohmann::json& object_;
    std::string where_;
    int faults_ = 0;
};

}  // namespace engine
