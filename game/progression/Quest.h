#pragma once
// The mission records. A Quest is a small value; its three arrays are shared, so every copy of a
// mission (the table entry, the manager's lists, a screen's snapshot) sees the same progress.
#include <memory>
#include <string>
#include <vector>

namespace velkor {

struct Task {
    static constexpr const char* COLLECT = "collect";

    std::string name;             // English title, shown by the debug overlay
    std::string localizationKey;  // "obj_" + mission id: the title the player sees
    std::string action;
    std::string code;  // the statistic that feeds the objective
    int quantity = 0;  // target
    int current = 0;   // progress so far; saved in questData
    int temp = 0;      // bar target left by the last end-of-run report; not saved
};

struct QuestLock {
    static constexpr const char* QUEST = "quest";
    static constexpr const char* LEVEL = "level";
    static constexpr const char* QUESTSDONE = "questsdone";

    std::string type;
    int value = 0;
};

struct QuestReward {
    static constexpr const char* PIXELS = "pixels";
    static constexpr const char* XP = "xp";
    static constexpr const char* GOLD = "gold";
    static constexpr const char* ITEM = "item";

    std::string type;
    int value = 0;
};

struct Quest {
    int id = 0;
    std::string name;
    bool visible = false;
    bool oneRun = false;
    // Null means "no locks at all", which is not the same as an empty array to the screens.
    std::shared_ptr<std::vector<QuestLock>> locks;
    std::shared_ptr<std::vector<Task>> tasks;
    std::shared_ptr<std::vector<QuestReward>> rewards;
};

// The progress key of task `taskIndex` (0-based) of mission `id` in questData: quest12task1.
std::string QuestTaskKey(int id, int taskIndex);

}  // namespace velkor
