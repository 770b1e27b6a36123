/*
 * Parses JSON text into a value or an error message, and reads typed members from the result.
 * ParseJson scans the nesting depth before the parser runs, and the typed getters all go through
 * JsonMember, adding their own type check.
 */
#include "engine/serial/Json.h"

#include <limits>

namespace engine::serial {

namespace {
// Deepest bracket nesting outside strings, stopping once past `limit`.
bool WithinDepth(std::string_view text, size_t limit) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so the quote in \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, [[1]] passes and the third bracket of [[[ is refused.
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}
}  // namespace

JsonResult ParseJson(std::string_view text, size_t maxDepth) {
    JsonResult result;
    if (!WithinDepth(text, maxDepth)) {
        result.error = "nested too deeply";
        return result;
    }
    try {
        // The text `null` parses to a present value holding JSON null, so the result still tests
        // true.
        result.value = nlohmann::json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        result.value.reset();
        result.error = e.what();
    }
    return result;
}

// The pointer refers into `object` and lasts no longer than that member does. A member holding
// JSON null is found, not reported as missing.
const nlohmann::json* JsonMember(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::optional<std::string> JsonString(const nlohmann::json& object, std::string_view key) {
    const auto* v = JsonMember(object, key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get_ref<const std::string&>();
}

std::optional<int64_t> JsonInt(const nlohmann::json& object, std::string_view key) {
    const auto* v = JsonMember(object, key);
    if (!v) return std::nullopt;
    // Unsigned comes first because is_number_integer is also true for unsigned values.
    // 9223372036854775808 is one past the int64_t maximum and gives nullopt instead of wrapping
    // negative; 3.0 is a float and gives nullopt too.
    if (v->is_number_unsigned()) {
        const auto u = v->get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (v->is_number_integer()) return v->get<int64_t>();
    return std::nullopt;
}

std::optional<double> JsonNumber(const nlohmann::json& object, std::string_view key) {
    const auto* v = JsonMember(object, key);
    if (!v || !v->is_number()) return std::nullopt;
    // Integers are accepted as well; beyond 2^53 they may be rounded.
    return v->get<double>();
}

std::optional<bool> JsonBool(const nlohmann::json& object, std::string_view key) {
    const auto* v = JsonMember(object, key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

}  // namespace engine::serial
