#pragma once
// What the soak measures once a minute of game time, and the judgement on the curve: the late
// minutes against the early ones.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velkor::soak {

struct MinuteSample {
    int minute = 0;
    long frames = 0;
    double frameMsMedian = 0, frameMsMean = 0, frameMsMax = 0;
    long rssKb = 0;
    long heapKb = 0;          // live malloc'd bytes of the whole process
    long liveBlocks = 0;      // operator new blocks alive (not counted under the sanitizers)
    long objects = 0, routines = 0, invokes = 0;
    int runs = 0, deaths = 0, restarts = 0;  // so far
};

// Process-wide memory now: resident set, live heap and live operator new blocks.
long ResidentKb();
long LiveHeapKb();
long LiveBlocks();  // 0 unless SoakCount.cpp is linked
// The calling thread's processor time: a frame's cost apart from what else the machine runs.
double ThreadCpuMs();

// Collects one minute's frame times and turns them into a sample.
class FrameTimes {
  public:
    void Add(double ms) { ms_.push_back(ms); }
    size_t size() const { return ms_.size(); }
    // Median, mean and max of the minute; then starts the next minute.
    void TakeInto(MinuteSample& s);

  private:
    std::vector<double> ms_;
};

// The bounds a curve must keep: a late value may exceed the early one by `rel` of it plus
// `abs` (memory), or be at most `frameRatio` times it (frame cost).
struct Bounds {
    double memoryRel = 0.05;
    long rssAbsKb = 4 * 1024;
    long heapAbsKb = 2 * 1024;
    long blocksAbs = 1000;
    long objectsAbs = 40;  // no share of the early peak: objects are a fixed set
    double frameRatio = 1.5;  // one minute of the same play varies by up to 1.6 between two soaks
};

struct Verdict {
    bool judged = false;  // too short a curve has nothing to compare
    bool ok = true;
    int earlyFrom = 0, earlyTo = 0, lateFrom = 0, lateTo = 0;  // minutes, inclusive
    double rssRatio = 0, heapRatio = 0, blocksRatio = 0, objectsRatio = 0, frameRatio = 0;
    std::vector<std::string> failures;
};

// Minute 1 holds the start-up and is left out; the early window is the first sixth of the rest
// (two minutes from five on, one below), the late window as many of the last minutes. Memory is judged by the
// windows' peaks, frame cost by the mean of their per-minute medians.
Verdict Judge(const std::vector<MinuteSample>& curve, const Bounds& bounds);

// 64-bit FNV-1a.
uint64_t Fnv1a(const void* data, size_t size, uint64_t hash = 1469598103934665603ull);
std::string Hex(uint64_t v);

}  // namespace velkor::soak
