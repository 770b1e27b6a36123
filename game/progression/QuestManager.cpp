/*
 * Sorts the missions into completed, active and locked lists and moves them on as play is
 * reported. InitializeQuests waits for the definitions and does the first sort; CheckActionForTask
 * then adds reported amounts, pays rewards and retires finished missions. CheckUnactiveQuests
 * opens locked ones, and UpdateCurrentQuestsToShow refreshes the screens' list; neither happens by
 * itself after a report. The lists hold Quest copies whose task arrays are shared with the
 * definitions, so progress written through one copy shows in all.
 */
#include "game/progression/QuestManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/platform/Files.h"
#include "game/progression/QuestDefinitions.h"
#include "game/state/GlobalGameController.h"

namespace velkor {

engine::Ref<QuestManager> QuestManager::instance;

namespace {

// Reported amounts come from run statistics and saves that may hold anything; sums are taken in
// 64 bits and kept within int.
int ClampedSum(int a, int b) {
    // Widening one operand makes the whole addition 64-bit: 2147483647 + 1 stays at 2147483647
    // instead of overflowing.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool Holds(const std::vector<Quest>& list, int id) {
    return std::any_of(list.begin(), list.end(), [id](const Quest& q) { return q.id == id; });
}

}  // namespace

void QuestManager::Awake() {
    // A second manager removes itself, so the mission lists stay with the first.
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

int QuestManager::CompletedQuestCount(int fallback) const {
    // Before the lists are sorted the record's own count stands, so an early save never writes 0.
    return questsInitialized ? static_cast<int>(completedQuests.size()) : fallback;
}

void QuestManager::Start() {
    StartCoroutine(&QuestManager::InitializeQuests);
}

engine::Routine QuestManager::InitializeQuests() {
    while (!QuestDefinitions::instance || !QuestDefinitions::instance->questsCreated)
        co_await engine::NextFrame{};

    // Finished tasks are tested before locks, so a completed mission never returns to the locked
    // list. The cap in CheckAllLocks counts the missions already placed, so earlier table entries
    // get the free places first. The loop appends, so the lists must be empty when it starts.
    for (const Quest& quest : QuestDefinitions::instance->quests) {
        if (CheckQuestTasks(quest))
            completedQuests.push_back(quest);
        else if (!quest.locks || CheckAllLocks(quest.locks.get()))
            activeQuests.push_back(quest);
        else
            unactiveQuests.push_back(quest);
    }
    UpdateCurrentQuestsToShow();
    questsInitialized = true;
}

// Does not empty the lists; the caller does that first, as ResetAllQuests does, or each mission
// would be listed twice.
void QuestManager::ReInitializeQuests() {
    questsInitialized = false;
    StartCoroutine(&QuestManager::InitializeQuests);
}

// A mission with no tasks, null or empty, counts as done.
bool QuestManager::CheckQuestTasks(const Quest& quest) const {
    if (!quest.tasks) return true;
    return std::all_of(quest.tasks->begin(), quest.tasks->end(),
                       [](const Task& t) { return t.current >= t.quantity; });
}

// A mission with a lock needs both enough missions done and a free active place. With a lock value
// of 3, two done keeps it closed, and three done still does while the active list is full. A
// mission with no locks passes whatever the cap.
bool QuestManager::CheckAllLocks(const std::vector<QuestLock>* locks) const {
    if (!locks) return true;
    const int done = GlobalGameController::control ? GlobalGameController::control->questsDone : 0;
    for (const QuestLock& lock : *locks) {
        if (lock.type != QuestLock::QUESTSDONE) continue;  // other kinds never block
        if (done < lock.value) return false;
        if (static_cast<int>(activeQuests.size()) >= maxActiveQuests) return false;
    }
    return true;
}

void QuestManager::AssignRewards(const std::vector<QuestReward>* rewards) {
    if (!rewards || !GlobalGameController::control) return;
    GlobalGameController& state = *GlobalGameController::control;
    for (const QuestReward& reward : *rewards) {
        if (reward.type == QuestReward::XP) {
            state.currentXp = ClampedSum(state.currentXp, reward.value);
            // The level check follows each XP reward so that it sees the new total. Reward types
            // other than XP and pixels are passed over.
            state.CheckForNewLvl();
        } else if (reward.type == QuestReward::PIXELS) {
            state.currentMoney = ClampedSum(state.currentMoney, reward.value);
        }
    }
}

// Adds one reported amount to each matching task of the active missions. With a target of 10 and 3
// so far, a report of 4 stores 7, and a report of 8 gives 11, stored as 10. A one-run mission that
// gets 4 of 10 goes back to 0, so it has to reach its target in a single report.
void QuestManager::CheckActionForTask(const std::string& action, const std::string& code,
                                      int quantity) {
    if (!GlobalGameController::control) {
        engine::Log::Warning("Mission report without a game state: " + code);
        return;
    }
    GlobalGameController& state = *GlobalGameController::control;
    // Index walk: a mission that completes is removed and the walk goes on with the one after it,
    // so every active mission hears each report once.
    for (std::size_t i = 0; i < activeQuests.size();) {
        const Quest quest = activeQuests[i];  // shares the task array; survives the erase below
        bool matched = false;
        if (quest.tasks) {
            for (std::size_t j = 0; j < quest.tasks->size(); ++j) {
                Task& task = (*quest.tasks)[j];
                if (task.action != action || task.code != code) continue;
                matched = true;
                const int q = task.quantity;
                const int c = ClampedSum(task.current, quantity);
                if (c > q)
                    task.current = q;
                else if (quest.oneRun && c < q)
                    task.current = 0;  // a run that fell short keeps nothing
                else
                    task.current = c;
                // temp of a one-run mission shows this report alone, so its bar can stand at 4 of
                // 10 while current is back at 0. Other missions add up across reports.
                if (quest.oneRun) task.temp = 0;
                task.temp = std::min(ClampedSum(task.temp, quantity), q);
                // Stored for each matching task, finished or not, so questData and the shared task
                // agree before any reward is paid.
                state.questData[QuestTaskKey(quest.id, static_cast<int>(j))] = task.current;
            }
        }
        // `matched` limits completion to missions this report touched.
        if (matched && CheckQuestTasks(quest)) {
            AssignRewards(quest.rewards.get());
            state.questsDone = ClampedSum(state.questsDone, 1);
            completedQuests.push_back(quest);
            activeQuests.erase(activeQuests.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Each mission opened fills an active place before the next is checked. With a cap of 3 and two
// active, two missions whose counts are met yield one opening, and the second waits for a later
// call. The index stays put after an erase because the next mission has moved into that slot.
void QuestManager::CheckUnactiveQuests() {
    for (std::size_t i = 0; i < unactiveQuests.size();) {
        if (CheckAllLocks(unactiveQuests[i].locks.get())) {
            activeQuests.push_back(unactiveQuests[i]);
            unactiveQuests.erase(unactiveQuests.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Copies the list as it stands: progress still shows through the shared tasks, but missions that
// open or finish later appear here after the next call.
void QuestManager::UpdateCurrentQuestsToShow() {
    currentQuestsToShow = activeQuests;
}

void QuestManager::ResetAllQuests() {
    // Cancels a sort that is still waiting, so it cannot fill the lists alongside the one started
    // at the end.
    StopCoroutine(&QuestManager::InitializeQuests);
    activeQuests.clear();
    unactiveQuests.clear();
    completedQuests.clear();
    currentQuestsToShow.clear();

    // Left by an old save layout; nothing writes it any more.
    const std::string stale = engine::Files::PersistentDataPath() + "/SaveData3.dat";
    if (engine::Files::Exists(stale)) engine::Files::Remove(stale);

    GlobalGameController* state = GlobalGameController::control.get();
    QuestDefinitions* defs = QuestDefinitions::instance.get();
    // Progress is zeroed in questData as well as in the tasks, because the rebuild below reads
    // questData and would bring the old values back. This has to come before the save, which would
    // otherwise store the old progress.
    if (defs) {
        for (Quest& quest : defs->quests) {
            if (!quest.tasks) continue;
            for (std::size_t j = 0; j < quest.tasks->size(); ++j) {
                if (state) state->questData[QuestTaskKey(quest.id, static_cast<int>(j))] = 0;
                (*quest.tasks)[j].current = 0;
            }
        }
    }
    if (state) {
        state->questsDone = 0;
        state->SaveGame(false);
    }
    if (defs) {
        // With the flag down, the new sort waits for the rebuilt table instead of taking missions
        // from the old one.
        defs->questsCreated = false;
        defs->ReCreateQuests();
    }
    questsInitialized = false;
    ReInitializeQuests();
}

// Returns a copy that shares its arrays with the table, so changing its tasks changes the real
// progress. An unknown id logs an error and yields an empty mission with id 0 and null arrays, so
// callers must check before using its tasks.
Quest QuestManager::GetQuestByID(int id) const {
    if (QuestDefinitions::instance) {
        for (const Quest& quest : QuestDefinitions::instance->quests)
            if (quest.id == id) return quest;
    }
    engine::Log::Error("No quest with id: " + std::to_string(id));
    return Quest{};
}

// This and the two lookups below search the sorted lists, so until InitializeQuests has run all
// three return false even for a valid id.
bool QuestManager::IsQuestCompleted(int id) const {
    return Holds(completedQuests, id);
}
bool QuestManager::IsQuestActive(int id) const {
    return Holds(activeQuests, id);
}
bool QuestManager::IsQuestUnactive(int id) const {
    return Holds(unactiveQuests, id);
}

}  // namespace velkor
