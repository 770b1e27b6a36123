#pragma once
// Number rules shared by every text and record: rounding real numbers to whole ones (halves go
// to the even neighbour) and the plain general formatting of numbers in texts.
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

// Halves to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2. Values beyond the target's
// range clamp to its ends; NaN gives 0.
int32_t RoundToInt32(double value);
int32_t RoundToInt32(float value);
int64_t RoundToInt64(double value);
int64_t RoundToInt64(float value);

// Whole values print without decimals or exponent, other values in the shortest form that
// reads back to the same number, with `decimalSeparator` in place of '.'. No thousands
// separator. Tiny values (below 1e-5) use the exponent form "1.5E-07".
std::string FormatNumber(double value, char decimalSeparator = '.');
std::string FormatNumber(float value, char decimalSeparator = '.');

template <class T>
requires std::integral<T> &&(!std::same_as<T, bool>)std::string FormatNumber(T value) {
    return std::to_string(value);
}

}  // namespace engine
