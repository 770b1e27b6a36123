#pragma once
// What every target shares: the log kept quiet (a line per bad member would drown the run) and
// a check that stops the run like a crash when a property fails.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace velkor::fuzz {

inline void Quiet() {
    engine::Log::SetEchoToStderr(false);
}

// A property the parser promises; a failure is a finding, reported with its input.
inline void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace velkor::fuzz
