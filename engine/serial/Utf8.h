#pragma once
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no cut sequences.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::serial {

bool IsValidUtf8(std::string_view text);
// Decodes one code point at the start of `bytes`; returns its length, or 0 when malformed.
size_t DecodeUtf8(std::string_view bytes, char32_t& out);
void AppendUtf8(std::string& out, char32_t cp);

// Full Unicode upper case (ß gives SS) for the scripts of the game's languages: Basic Latin,
// Latin-1, Latin Extended-A and -B, Latin Extended Additional, the Latin ligatures, Cyrillic
// and its supplement. Other characters, and bytes that are not UTF-8, stay as they are.
std::string ToUpperUtf8(std::string_view text);

}  // namespace engine::serial
