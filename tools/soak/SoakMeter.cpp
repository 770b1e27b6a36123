/*
 * Reads the process's memory and processor time from the system and the allocator, condenses a
 * minute of frame times into a few figures, and compares the end of a curve with its beginning.
 * The caller adds each frame's time to FrameTimes, empties it into a sample once a minute and
 * fills in the memory readings itself. Judge then works on the finished list of samples alone and
 * touches no live counter. The hash and hex helpers stand apart and serve the checksums.
 */
#include "tools/soak/SoakMeter.h"

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <numeric>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count of live bytes (its allocator stands in for malloc's).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#define VELKOR_SOAK_SANITIZED 1
#else
#define VELKOR_SOAK_SANITIZED 0
#endif

namespace velkor::soak {
// Atomic because blocks may be allocated and freed on several threads. Relaxed order is enough for
// reading it: the count guards no other data.
std::atomic<long> liveBlocks{0};

// statm counts in pages and its second field is the resident set: with 4096-byte pages, 1000 pages
// give 4000 KB. An unreadable file gives 0.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long LiveHeapKb() {
#if VELKOR_SOAK_SANITIZED
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    // Large blocks that malloc maps on their own are missing from uordblks, so hblkhd is added to
    // cover them.
    struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
#endif
}

long LiveBlocks() {
    return liveBlocks.load(std::memory_order_relaxed);
}
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void FrameTimes::TakeInto(MinuteSample& s) {
    s.frames = static_cast<long>(ms_.size());
    // With no frames the sample keeps its zero times, and the division and the median lookup below
    // are avoided.
    if (ms_.empty()) return;
    s.frameMsMean = std::accumulate(ms_.begin(), ms_.end(), 0.0) / static_cast<double>(ms_.size());
    s.frameMsMax = *std::max_element(ms_.begin(), ms_.end());
    auto mid = ms_.begin() + static_cast<std::ptrdiff_t>(ms_.size() / 2);
    // Puts just the middle element in its sorted place, cheaper than a full sort. It shuffles the
    // list, which is cleared right after. An even count takes the upper middle: 1, 2, 3, 4 gives
    // 3.
    std::nth_element(ms_.begin(), mid, ms_.end());
    s.frameMsMedian = *mid;
    ms_.clear();
}

namespace {

template <typename Get>
double Peak(const std::vector<MinuteSample>& c, int from, int to, Get get) {
    double v = 0;
    for (int m = from; m <= to; ++m) v = std::max(v, static_cast<double>(get(c[static_cast<size_t>(m - 1)])));
    return v;
}

template <typename Get>
double Mean(const std::vector<MinuteSample>& c, int from, int to, Get get) {
    double v = 0;
    for (int m = from; m <= to; ++m) v += static_cast<double>(get(c[static_cast<size_t>(m - 1)]));
    return v / (to - from + 1);
}

// Growth from nothing becomes a huge ratio instead of a division by zero, and nothing to nothing
// counts as unchanged.
double Ratio(double late, double early) {
    return early > 0 ? late / early : (late > 0 ? 1e9 : 1);
}

}  // namespace

Verdict Judge(const std::vector<MinuteSample>& curve, const Bounds& b) {
    Verdict v;
    const int n = static_cast<int>(curve.size());
    if (n < 3) return v;
    // The window never exceeds half of the minutes after the first, so the two cannot overlap. 60
    // minutes give w = 9: 2-10 against 52-60. 5 give w = 2: 2-3 against 4-5. 3 give w = 1: 2
    // against 3.
    const int w = std::max(std::min(2, (n - 1) / 2), (n - 1) / 6);
    v.judged = true;
    v.earlyFrom = 2;
    v.earlyTo = 1 + w;
    v.lateFrom = n - w + 1;
    v.lateTo = n;
    // The ratio is only for the report; the test uses the share plus the fixed allowance. An early
    // peak of 100000 KB with 0.05 and 4096 may rise to 109096.
    auto memory = [&](const char* what, auto get, double rel, double abs, double& ratio) {
        const double early = Peak(curve, v.earlyFrom, v.earlyTo, get);
        const double late = Peak(curve, v.lateFrom, v.lateTo, get);
        ratio = Ratio(late, early);
        if (late > early * (1 + rel) + abs) {
            v.ok = false;
            char line[200];
            std::snprintf(line, sizeof line, "%s grew from %.0f to %.0f (bound %.0f)", what, early,
                          late, early * (1 + rel) + abs);
            v.failures.push_back(line);
        }
    };
    memory("resident KB", [](const MinuteSample& s) { return s.rssKb; }, b.memoryRel,
           static_cast<double>(b.rssAbsKb), v.rssRatio);
    memory("live heap KB", [](const MinuteSample& s) { return s.heapKb; }, b.memoryRel,
           static_cast<double>(b.heapAbsKb), v.heapRatio);
    // A build that does not count blocks (the sanitized one) leaves them all 0.
    if (std::any_of(curve.begin(), curve.end(), [](const MinuteSample& s) { return s.liveBlocks > 0; }))
        memory("live new blocks", [](const MinuteSample& s) { return s.liveBlocks; },
               b.memoryRel, static_cast<double>(b.blocksAbs), v.blocksRatio);
    // The objects of a scene are a fixed set: a few more at the end is a leak already.
    memory("live objects", [](const MinuteSample& s) { return s.objects; }, 0,
           static_cast<double>(b.objectsAbs), v.objectsRatio);

    auto median = [](const MinuteSample& s) { return s.frameMsMedian; };
    const double early = Mean(curve, v.earlyFrom, v.earlyTo, median);
    const double late = Mean(curve, v.lateFrom, v.lateTo, median);
    v.frameRatio = Ratio(late, early);
    // Strictly greater, with no fixed allowance: 2 ms to 3 ms is exactly 1.5 and passes.
    if (v.frameRatio > b.frameRatio) {
        v.ok = false;
        char line[200];
        std::snprintf(line, sizeof line,
                      "frame cost grew from %.3f ms to %.3f ms (x%.2f, bound x%.2f)", early, late,
                      v.frameRatio, b.frameRatio);
        v.failures.push_back(line);
    }
    return v;
}

// Passing an earlier result as `hash` continues it over more data; a size of 0 returns it
// unchanged.
uint64_t Fnv1a(const void* data, size_t size, uint64_t hash) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex(uint64_t v) {
    // Sixteen digits and the terminator; zero padding keeps the width fixed.
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(v));
    return s;
}

}  // namespace velkor::soak
