#pragma once
// Plain JSON records (localisation tables and the like). Parse faults come back as values;
// no exception leaves these functions.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine::serial {

struct JsonResult {
    std::optional<nlohmann::json> value;
    std::string error;
    explicit operator bool() const { return value.has_value(); }
};

// Nesting deeper than `maxDepth` is refused before parsing.
JsonResult ParseJson(std::string_view text, size_t maxDepth = 64);

// Member lookups on an object; nullopt (or null) when missing or of another type.
const nlohmann::json* JsonMember(const nlohmann::json& object, std::string_view key);
std::optional<std::string> JsonString(const nlohmann::json& object, std::string_view key);
std::optional<int64_t> JsonInt(const nlohmann::json& object, std::string_view key);
std::optional<double> JsonNumber(const nlohmann::json& object, std::string_view key);
std::optional<bool> JsonBool(const nlohmann::json& object, std::string_view key);

}  // namespace engine::serial
