/*
 * Builds .NET type names as text: Qualified appends a library to a type, and Generic wraps
 * argument names in brackets for the dictionary, pair, list and comparer names. Arguments are
 * copied as given, so callers must pass them already qualified.
 */
#include "engine/serial/DotNetNames.h"

namespace engine::nrbf::dotnet {

std::string Qualified(std::string_view type, std::string_view library) {
    std::string out(type);
    out += ", ";
    out += library;
    return out;
}

std::string QualifiedCore(std::string_view type) {
    return Qualified(type, kCoreLibrary);
}

namespace {
// Each argument gets its own brackets because a qualified name contains a comma itself: N`2 with
// "A, L" and "B, L" gives N`2[[A, L],[B, L]]. The generic type's own library is not appended.
std::string Generic(std::string_view name, std::initializer_list<std::string_view> args) {
    std::string out(name);
    out += '[';
    bool first = true;
    for (std::string_view a : args) {
        if (!first) out += ',';
        first = false;
        out += '[';
        out += a;
        out += ']';
    }
    out += ']';
    return out;
}
}  // namespace

std::string DictionaryType(std::string_view key, std::string_view value) {
    return Generic("System.Collections.Generic.Dictionary`2", {key, value});
}

std::string KeyValuePairType(std::string_view key, std::string_view value) {
    return Generic("System.Collections.Generic.KeyValuePair`2", {key, value});
}

std::string ListType(std::string_view element) {
    return Generic("System.Collections.Generic.List`1", {element});
}

std::string StringComparerType() {
    return Generic("System.Collections.Generic.GenericEqualityComparer`1",
                   {QualifiedCore("System.String")});
}

}  // namespace engine::nrbf::dotnet
