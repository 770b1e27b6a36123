#pragma once
// What a run reports to the missions when the dead menu opens: one row per statistic code, in the
// order they are sent, with the run's amount and the mode rule that decides whether it is sent.
// Rage sends nothing; normal and hardcore send their own pixel, score and distance codes.
#include <string>
#include <vector>

namespace velkor {

class GlobalGameController;

// The run's own totals, beside what the game-state record holds.
struct RunTotals {
    float scoreCount = 0;
    int moneyCount = 0;
    float distanceRan = 0;
    float shootingAccuracy = 0;
    bool bonusLevelStarted = false;
};

struct MissionReport {
    std::string code;
    int value = 0;
    bool operator==(const MissionReport&) const = default;
};

// The reports for the record's mode, in sending order; empty in rage (and any unknown mode).
// Real numbers are rounded to the nearest whole number, halves to even.
std::vector<MissionReport> MissionReportsFor(const GlobalGameController& record,
                                             const RunTotals& run);

}  // namespace velkor
