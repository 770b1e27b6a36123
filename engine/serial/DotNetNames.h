#pragma once
// Type names as the .NET class library records them, so a real BinaryFormatter resolves our
// streams and we recognise its own.
#include <string>
#include <string_view>

namespace engine::nrbf::dotnet {

inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// "Type, Library": a generic argument names its assembly in full.
std::string Qualified(std::string_view type, std::string_view library);
std::string QualifiedCore(std::string_view type);  // System.String, System.Int32, ...

// System.Collections.Generic.Dictionary`2[[key],[value]] from qualified argument names.
std::string DictionaryType(std::string_view key, std::string_view value);
std::string KeyValuePairType(std::string_view key, std::string_view value);
std::string ListType(std::string_view element);
// The comparer a Dictionary<string, ...> built with the default comparer stores.
std::string StringComparerType();

}  // namespace engine::nrbf::dotnet
