/*
 * Parses JSON text and reads typed members from it, giving an empty result for a parse fault, a
 * missing member or a wrong type. Text passes a nesting check before it reaches the parser, and
 * ReadJsonFile adds the file access and the warning. The JsonMember family looks things up
 * silently, while JsonFields sends its reads through Find and Wrong, which log and count in
 * faults_.
 */
#include "engine/platform/Json.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {
// Deepest bracket nesting outside strings, stopping once past `limit`.
bool WithinDepth(std::string_view text, size_t limit) {
    // A single pass with a counter, with no recursion of its own. It does not judge whether
    // brackets match; malformed text is left to the parser. With a limit of 2, [[1]] passes and
    // [[[1]]] stops at the third bracket.
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the string and
                // expose its brackets to the count.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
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
        result.value = nlohmann::json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        // Keeps the rule that a result holding an error has no value, which is what its bool
        // conversion tests.
        result.value.reset();
        result.error = e.what();
    }
    return result;
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path) {
    auto text = Files::ReadFile(path);
    if (!text) return std::nullopt;
    JsonResult parsed = ParseJson(*text);
    if (!parsed) {
        Log::Warning(path + " is not readable JSON (" + parsed.error + ")");
        return std::nullopt;
    }
    return std::move(parsed.value);
}

const nlohmann::json* JsonMember(const nlohmann::json& object, std::string_view key) {
    // The pointer returned below leads into the object itself, so it is good only while that
    // object lives and the member stays in place.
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
    // The parser stores whole numbers without a minus sign as unsigned, and is_number_integer is
    // true for those too. Testing unsigned first lets 9223372036854775808 be refused instead of
    // wrapping to a negative number.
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
    return v->get<double>();
}

std::optional<bool> JsonBool(const nlohmann::json& object, std::string_view key) {
    const auto* v = JsonMember(object, key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

JsonFields::JsonFields(const nlohmann::json& object, std::string where)
    : object_(object), where_(std::move(where)) {}

const nlohmann::json* JsonFields::Find(std::string_view key) {
    // A member holding JSON null counts as present here, so it is the caller's type check that
    // refuses it, with a warning instead of the info line.
    const nlohmann::json* v = JsonMember(object_, key);
    if (!v) {
        ++faults_;
        Log::Info(where_ + ": no '" + std::string(key) + "'; the default is used");
    }
    return v;
}

void JsonFields::Wrong(std::string_view key, std::string_view what) {
    ++faults_;
    Log::Warning(where_ + ": '" + std::string(key) + "' " + std::string(what) +
                 "; the default is used");
}

std::optional<std::string> JsonFields::TryString(std::string_view key) {
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    if (!v->is_string()) {
        Wrong(key, std::string("is a ") + v->type_name() + ", not a string");
        return std::nullopt;
    }
    return v->get_ref<const std::string&>();
}

std::optional<bool> JsonFields::TryBool(std::string_view key) {
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) {
        Wrong(key, std::string("is a ") + v->type_name() + ", not true or false");
        return std::nullopt;
    }
    return v->get<bool>();
}

std::optional<int64_t> JsonFields::TryInt(std::string_view key, int64_t min, int64_t max) {
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    if (!v->is_number_integer()) {
        Wrong(key, std::string("is a ") + v->type_name() + ", not a whole number");
        return std::nullopt;
    }
    // Compared before any conversion, so nothing wraps on the way.
    bool inRange;
    if (v->is_number_unsigned()) {
        const auto u = v->get<uint64_t>();
        // A negative max would turn into a huge unsigned number, so it is ruled out before the
        // cast; a min of zero or less sets no limit on an unsigned value. For the range 0..10,
        // 18446744073709551615 is refused instead of being read as -1.
        inRange = max >= 0 && u <= static_cast<uint64_t>(max) &&
                  (min <= 0 || u >= static_cast<uint64_t>(min));
    } else {
        const auto i = v->get<int64_t>();
        inRange = i >= min && i <= max;
    }
    if (!inRange) {
        Wrong(key, "(" + v->dump() + ") is out of range");
        return std::nullopt;
    }
    // The unsigned value is known to be at most max by now, so it fits int64_t.
    return v->is_number_unsigned() ? static_cast<int64_t>(v->get<uint64_t>()) : v->get<int64_t>();
}

std::optional<double> JsonFields::TryNumber(std::string_view key, double min, double max) {
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    if (!v->is_number()) {
        Wrong(key, std::string("is a ") + v->type_name() + ", not a number");
        return std::nullopt;
    }
    const double d = v->get<double>();
    // NaN compares false with both limits and would slip through them, hence the separate finite
    // test. The limits themselves are allowed.
    if (!std::isfinite(d) || d < min || d > max) {
        Wrong(key, "(" + v->dump() + ") is out of range");
        return std::nullopt;
    }
    return d;
}

const nlohmann::json* JsonFields::Container(std::string_view key, bool list) {
    const nlohmann::json* v = Find(key);
    // An empty array or object of the right kind is returned as it is, so null means missing or of
    // another type, not empty.
    if (v && !(list ? v->is_array() : v->is_object())) {
        Wrong(key,
              std::string("is a ") + v->type_name() + (list ? ", not a list" : ", not an object"));
        return nullptr;
    }
    return v;
}

}  // namespace engine
