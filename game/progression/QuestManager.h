#pragma once
// Mission progress: sorts the table into completed, active (at most three) and locked missions,
// applies the end-of-run reports, pays rewards and unlocks the next missions. Completion is never
// stored; it is derived again from the saved progress at every start-up.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progression/Quest.h"
#include "game/state/CompletedQuests.h"

namespace velkor {

class QuestManager : public CompletedQuests {
  public:
    static engine::Ref<QuestManager> instance;

    // Copies that share their task arrays with the table.
    std::vector<Quest> activeQuests;    // in the order they became active
    std::vector<Quest> unactiveQuests;  // locked, in id order
    std::vector<Quest> completedQuests;
    std::vector<Quest> currentQuestsToShow;  // active missions as they were when the run began
    bool questsInitialized = false;
    int maxActiveQuests = 3;

    void Awake() override;
    void Start() override;
    int CompletedQuestCount(int fallback) const override;

    // One end-of-run report: `quantity` is the amount the run reached, not the target.
    void CheckActionForTask(const std::string& action, const std::string& code, int quantity);
    // One unlocking pass over the locked missions.
    void CheckUnactiveQuests();
    void UpdateCurrentQuestsToShow();
    // Erases all mission progress, saves, and rebuilds and re-sorts the table.
    void ResetAllQuests();
    void ReInitializeQuests();

    // A copy of the table's mission, or an empty record (logged) when no mission has that id.
    Quest GetQuestByID(int id) const;
    bool IsQuestCompleted(int id) const;
    bool IsQuestActive(int id) const;
    bool IsQuestUnactive(int id) const;

    bool CheckQuestTasks(const Quest& quest) const;
    bool CheckAllLocks(const std::vector<QuestLock>* locks) const;
    void AssignRewards(const std::vector<QuestReward>* rewards);

    engine::Routine InitializeQuests();
};

}  // namespace velkor
