/*
 * Finds the processor's frequency in MHz when the component is constructed. It first looks through
 * the per-core folders the system exposes, and turns to the text of /proc/cpuinfo only when they
 * yield nothing. Both routes keep the highest value they can read and skip entries they cannot, so
 * zero means that no value was found.
 */
#include "engine/platform/DeviceRating.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/Files.h"

namespace engine {
namespace {

// from_chars does not skip leading blanks, so they are removed first. Text after the number, such
// as a line end, is ignored.
std::optional<float> ParseFloat(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p == s.data()) return std::nullopt;
    return v;
}

// cpufreq gives kHz per core; the fastest core's ceiling says what the device can do.
float CpuFreqMaxMHz() {
    namespace fs = std::filesystem;
    std::error_code ec;
    float best = 0;
    fs::directory_iterator it("/sys/devices/system/cpu", ec);
    if (ec) return 0;
    for (const fs::directory_entry& e : it) {
        const std::string name = e.path().filename().string();
        // Takes "cpu0" and "cpu12", but not "cpufreq", "cpuidle" or a bare "cpu".
        if (name.rfind("cpu", 0) != 0 || name.size() < 4 ||
            !std::all_of(name.begin() + 3, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const auto text = Files::ReadFile(e.path().string() + "/cpufreq/cpuinfo_max_freq");
        if (!text) continue;
        // A file holding 2400000 counts as 2400 MHz.
        if (auto khz = ParseFloat(*text)) best = std::max(best, *khz / 1000.0f);
    }
    return best;
}

}  // namespace

DeviceRating::DeviceRating() : processorFrequencyMHz(ReadProcessorFrequencyMHz()) {}

float DeviceRating::ParseCpuInfoMHz(std::string_view cpuinfo) {
    float best = 0;
    size_t pos = 0;
    while ((pos = cpuinfo.find("cpu MHz", pos)) != std::string_view::npos) {
        const size_t colon = cpuinfo.find(':', pos);
        const size_t end = cpuinfo.find('\n', pos);
        // Steps over the seven characters of "cpu MHz" before any continue; otherwise the search
        // would find the same match forever.
        pos += 7;
        // A colon past the line end belongs to a later line, whose value must not be taken for
        // this one.
        if (colon == std::string_view::npos || (end != std::string_view::npos && colon > end))
            continue;
        const std::string_view value =
            cpuinfo.substr(colon + 1, end == std::string_view::npos ? end : end - colon - 1);
        if (auto mhz = ParseFloat(value)) best = std::max(best, *mhz);
    }
    return best;
}

float DeviceRating::ReadProcessorFrequencyMHz() {
    if (float mhz = CpuFreqMaxMHz(); mhz > 0) return mhz;
    if (const auto text = Files::ReadFile("/proc/cpuinfo")) return ParseCpuInfoMHz(*text);
    return 0;
}

}  // namespace engine
