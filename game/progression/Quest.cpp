/*
 * Builds progress keys with 1-based task numbers: mission 7, index 1 gives quest7task2.
 */
#include "game/progression/Quest.h"

namespace velkor {

std::string QuestTaskKey(int id, int taskIndex) {
    return "quest" + std::to_string(id) + "task" + std::to_string(taskIndex + 1);
}

}  // namespace velkor
