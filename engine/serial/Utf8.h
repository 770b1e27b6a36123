#pragma once
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no cut sequences.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::serial {

bool IsValidUtf8(std::string_view text);
// Decodes one code point at the start of `bytes`; returns its length, or 0 when malformed.
size_t DecodeUtf8(std::string_view bytes, char32_t& out);

}  // namespace engine::serial
