/*
 * Builds the mission list from the static rows and the progress in questData. CreateQuests waits
 * until that data is loaded, fills the whole list and then raises questsCreated, the flag readers
 * wait for. One instance survives scene changes and owns the list.
 */
#include "game/progression/QuestDefinitions.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/progression/QuestTable.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

engine::Ref<QuestDefinitions> QuestDefinitions::instance;

void QuestDefinitions::Awake() {
    // A later duplicate destroys its own object and leaves `instance` on the first.
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void QuestDefinitions::Start() {
    StartCoroutine(&QuestDefinitions::CreateQuests);
}

// Stops a build that may still be waiting, so two never run together. questNum must return to 0
// because a finished build leaves it on the last row, and the next would start there.
void QuestDefinitions::ReCreateQuests() {
    StopCoroutine(&QuestDefinitions::CreateQuests);
    questsCreated = false;
    questNum = 0;
    StartCoroutine(&QuestDefinitions::CreateQuests);
}

engine::Routine QuestDefinitions::CreateQuests() {
    while (!GlobalGameController::control || !GlobalGameController::control->questDataLoaded)
        co_await engine::NextFrame{};

    // The whole table is built within this frame: readers may rely on it once the flag is up.
    auto& questData = GlobalGameController::control->questData;
    const auto rows = QuestTable();
    quests.assign(rows.size(), Quest{});
    for (const QuestRow& row : rows.subspan(static_cast<std::size_t>(questNum))) {
        Quest& q = quests[static_cast<std::size_t>(questNum)];
        q.id = questNum + 1;
        q.name = "Mission " + std::to_string(q.id);
        q.visible = true;
        q.oneRun = row.oneRun;
        // Missions up to the offset keep null locks and are open from the start. The next one
        // needs 1 mission done, the one after it 2, and so on.
        if (q.id > kQuestLockOffset)
            q.locks = std::make_shared<std::vector<QuestLock>>(
                std::vector<QuestLock>{{QuestLock::QUESTSDONE, q.id - kQuestLockOffset}});

        Task task;
        task.name = std::string(row.title);
        task.localizationKey = "obj_" + std::to_string(q.id);
        task.action = Task::COLLECT;
        task.code = std::string(row.code);
        task.quantity = row.quantity;
        // A stored value above the target is kept: the manager then counts the mission done.
        temp = questData.try_emplace(QuestTaskKey(q.id, 0), 0).first->second;
        // try_emplace adds a 0 for a mission with no stored progress and leaves an existing value
        // alone, so each built mission has an entry afterwards.
        task.current = temp;
        q.tasks = std::make_shared<std::vector<Task>>(std::vector<Task>{std::move(task)});

        q.rewards = std::make_shared<std::vector<QuestReward>>(
            std::vector<QuestReward>{{QuestReward::XP, kQuestRewardXp}});

        // Stops at the last row, so questNum remains a valid index when the loop ends: 103 for 104
        // rows.
        if (questNum + 1 < static_cast<int>(rows.size())) ++questNum;
    }
    questsCreated = true;
}

}  // namespace velkor
