/*
 * Decodes, checks, encodes and upper-cases UTF-8 one code point at a time, keeping no state
 * between calls. Malformed input is recognised in DecodeUtf8 alone, which reports it as length 0;
 * IsValidUtf8 turns that into a refusal, while ToUpperUtf8 copies the byte unchanged. For a
 * decoded character, ToUpperUtf8 asks FullUpper first and SimpleUpper second, then AppendUtf8
 * writes the result.
 */
#include "engine/serial/Utf8.h"

#include <cstring>

namespace engine::serial {

// Empty input also gives 0, so callers test for the end themselves. `out` is written only on
// success.
size_t DecodeUtf8(std::string_view bytes, char32_t& out) {
    if (bytes.empty()) return 0;
    const auto b0 = static_cast<uint8_t>(bytes[0]);
    size_t len;
    char32_t cp;
    char32_t min;
    if (b0 < 0x80) {
        out = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        // The lead byte gives the length, the top bits of the value and the smallest value that
        // needs this length. For C3 9F, cp starts as 3 and ends as (3 << 6) | 0x1F = 0xDF.
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        // A continuation byte in lead position (0x80 to 0xBF) or 0xF8 and above ends here.
        return 0;
    }
    // Must come before the loop, which reads up to bytes[len - 1].
    if (bytes.size() < len) return 0;
    for (size_t i = 1; i < len; ++i) {
        const auto b = static_cast<uint8_t>(bytes[i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // C0 80 decodes to 0, below its min of 0x80, so the overlong form is refused; F4 90 80 80
    // gives 0x110000 and is too large.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return len;
}

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        // Runs of ASCII are the common case in save files: take them eight bytes at a time.
        if (i + 8 <= text.size()) {
            uint64_t chunk;
            std::memcpy(&chunk, text.data() + i, 8);
            // Tests the top bit of all eight bytes at once, so byte order does not matter. A chunk
            // with a non-ASCII byte falls through to the single steps below, which advance up to
            // that byte.
            if ((chunk & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        if (static_cast<uint8_t>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp;
        size_t n = DecodeUtf8(text.substr(i), cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Expects a code point that DecodeUtf8 could return; surrogates and values above 0x10FFFF are not
// checked here. Example: 0x178 gives 0xC0 | 5 and 0x80 | 0x38, the bytes C5 B8.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {

// Blocks where capitals and small letters alternate: the small one is one above its capital.
// `smallOdd` tells which of each pair is small.
bool InPairs(char32_t c, char32_t first, char32_t last, bool smallOdd) {
    // With smallOdd false, 0x13A in the block from 0x139 passes and the caller maps it to 0x139;
    // the capital 0x139 itself does not pass.
    return c >= first && c <= last && ((c & 1) != 0) == smallOdd;
}

// The one-character upper case of `c` (itself when it has none).
char32_t SimpleUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c < 0x80) return c;
    // Latin-1
    if (c == 0xB5) return 0x39C;
    // 0xF7 is the division sign, which sits among the letters but has no case.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    if (c == 0xFF) return 0x178;
    // Latin Extended-A
    if (InPairs(c, 0x100, 0x12F, true) || InPairs(c, 0x132, 0x137, true) ||
        InPairs(c, 0x139, 0x148, false) || InPairs(c, 0x14A, 0x177, true) ||
        InPairs(c, 0x179, 0x17E, false))
        return c - 1;
    // Dotless i and long s share the plain ASCII capitals, so the pair ranges above leave them
    // out.
    if (c == 0x131) return 'I';
    if (c == 0x17F) return 'S';
    // Latin Extended-B: the irregular ones first, then the runs of pairs.
    switch (c) {
        case 0x180:
            return 0x243;
        case 0x183:
        case 0x185:
        case 0x188:
        case 0x18C:
        case 0x192:
        case 0x199:
        case 0x1A1:
        case 0x1A3:
        case 0x1A5:
        case 0x1A8:
        case 0x1AD:
        case 0x1B0:
        case 0x1B4:
        case 0x1B6:
        case 0x1B9:
        case 0x1BD:
        case 0x1F5:
        case 0x23C:
            return c - 1;
        case 0x195:
            return 0x1F6;
        case 0x19A:
            return 0x23D;
        case 0x19E:
            return 0x220;
        case 0x1BF:
            return 0x1F7;
        // These digraphs come in threes: capital, title case, small. Both later forms go to the
        // full capital, so subtracting one would be wrong for the small form.
        case 0x1C5:
        case 0x1C6:
            return 0x1C4;
        case 0x1C8:
        case 0x1C9:
            return 0x1C7;
        case 0x1CB:
        case 0x1CC:
            return 0x1CA;
        case 0x1DD:
            return 0x18E;
        case 0x1F2:
        case 0x1F3:
            return 0x1F1;
        case 0x23F:
            return 0x2C7E;
        case 0x240:
            return 0x2C7F;
        case 0x242:
            return 0x241;
        default:
            break;
    }
    if (InPairs(c, 0x1CD, 0x1DC, false) || InPairs(c, 0x1DE, 0x1EF, true) ||
        InPairs(c, 0x1F8, 0x21F, true) || InPairs(c, 0x222, 0x233, true) ||
        InPairs(c, 0x246, 0x24F, true))
        return c - 1;
    // Cyrillic and its supplement
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    // This row lies 0x50 above its capitals, not 0x20: 0x451 becomes 0x401.
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (InPairs(c, 0x460, 0x481, true) || InPairs(c, 0x48A, 0x4BF, true) ||
        InPairs(c, 0x4C1, 0x4CE, false) || InPairs(c, 0x4D0, 0x52F, true))
        return c - 1;
    // The small form of 0x4C0 stands at the end of its block, which is why the pairs between them
    // have even small letters.
    if (c == 0x4CF) return 0x4C0;
    // Latin Extended Additional
    if (InPairs(c, 0x1E00, 0x1E95, true) || InPairs(c, 0x1EA0, 0x1EFF, true)) return c - 1;
    if (c == 0x1E9B) return 0x1E60;
    return c;
}

// Small letters whose capital form is more than one character.
std::u32string_view FullUpper(char32_t c) {
    // An empty result means there is no longer form and the caller falls back to SimpleUpper.
    switch (c) {
        case 0xDF:
            return U"SS";
        case 0x149:
            return U"\u02BCN";
        case 0x1F0:
            return U"J\u030C";
        case 0x1E96:
            return U"H\u0331";
        case 0x1E97:
            return U"T\u0308";
        case 0x1E98:
            return U"W\u030A";
        case 0x1E99:
            return U"Y\u030A";
        case 0x1E9A:
            return U"A\u02BE";
        case 0xFB00:
            return U"FF";
        case 0xFB01:
            return U"FI";
        case 0xFB02:
            return U"FL";
        case 0xFB03:
            return U"FFI";
        case 0xFB04:
            return U"FFL";
        case 0xFB05:
        case 0xFB06:
            return U"ST";
        default:
            return {};
    }
}

}  // namespace

std::string ToUpperUtf8(std::string_view text) {
    std::string out;
    // Only a first guess, as the length can change: 0x149 grows from two bytes to three, 0x131
    // shrinks from two to one.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp;
        const size_t n = DecodeUtf8(text.substr(i), cp);
        if (n == 0) {
            // Moves on by a single byte, so decoding picks up again at the next valid sequence.
            out += text[i++];  // not UTF-8: kept byte for byte
            continue;
        }
        i += n;
        // FullUpper has to go first: SimpleUpper returns these characters unchanged.
        if (auto full = FullUpper(cp); !full.empty()) {
            for (char32_t u : full) AppendUtf8(out, u);
        } else {
            AppendUtf8(out, SimpleUpper(cp));
        }
    }
    return out;
}

}  // namespace engine::serial
