/*
 * Turns floating-point values into whole numbers and into text that does not depend on the locale.
 * Rounding picks the neighbour in RoundHalfEven and then lets Clamped fit it to the integer type;
 * float input is widened to double first, which is exact. Formatting keeps the value's own type,
 * because the shortest digits for 0.1f are "0.1", while the same value widened to double needs
 * many more.
 */
#include "engine/core/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

double RoundHalfEven(double v) {
    const double lower = std::floor(v);
    // Exact: both operands are doubles of the same magnitude.
    const double diff = v - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1.0;
    // Only exact halves get here. For -2.5 the floor is -3, fmod gives -1, so it is odd and the
    // result is -3 + 1 = -2.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

template <class Int>
Int Clamped(double rounded) {
    if (std::isnan(rounded)) return 0;
    // The bounds are powers of two, so these comparisons are exact.
    constexpr double upper = -static_cast<double>(std::numeric_limits<Int>::min());
    // For int32_t the bound is 2147483648, one past the maximum. Casting a double outside the
    // type's range is undefined behaviour, so both ends are handled before the cast.
    if (rounded >= upper) return std::numeric_limits<Int>::max();
    if (rounded < -upper) return std::numeric_limits<Int>::min();
    return static_cast<Int>(rounded);
}

template <class F>
std::string Format(F value, char separator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    char buf[512];
    std::to_chars_result r;
    if (std::trunc(value) == value) {
        // The limit lies just under the int64_t maximum of about 9.22e18, so this cast cannot
        // overflow.
        if (std::fabs(value) < 9.2e18) return std::to_string(static_cast<int64_t>(value));
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    } else if (std::fabs(value) >= static_cast<F>(1e-5)) {
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    } else {
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    }
    if (r.ec != std::errc()) return "0";
    std::string out(buf, r.ptr);
    for (char& c : out) {
        if (c == '.') c = separator;
    }
    // "1.5e-07" -> "1.5E-07", as the general format writes it.
    if (auto e = out.find('e'); e != std::string::npos) out[e] = 'E';
    return out;
}

}  // namespace

int32_t RoundToInt32(double value) {
    return Clamped<int32_t>(RoundHalfEven(value));
}
int32_t RoundToInt32(float value) {
    return RoundToInt32(static_cast<double>(value));
}
int64_t RoundToInt64(double value) {
    return Clamped<int64_t>(RoundHalfEven(value));
}
int64_t RoundToInt64(float value) {
    return RoundToInt64(static_cast<double>(value));
}

std::string FormatNumber(double value, char decimalSeparator) {
    return Format(value, decimalSeparator);
}
std::string FormatNumber(float value, char decimalSeparator) {
    return Format(value, decimalSeparator);
}

}  // namespace engine
