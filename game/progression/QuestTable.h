#pragma once
// The 104 missions as data, one row each, and the statistic codes the end-of-run screen reports.
// QuestDefinitions turns the rows into Quest records.
#include <span>
#include <string_view>

namespace velkor {

struct QuestRow {
    int id;
    std::string_view title;
    std::string_view code;
    int quantity;
    bool oneRun;
};

// In id order: row i has id i + 1.
std::span<const QuestRow> QuestTable();

// The 44 codes, each reported once per run (those that apply to the mode) with action "collect".
std::span<const std::string_view> QuestCodes();

// Every mission but the first three unlocks once this many missions are done.
constexpr int kQuestLockOffset = 3;
constexpr int kQuestRewardXp = 250;

}  // namespace velkor
