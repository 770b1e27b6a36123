#pragma once
// Owner of the mission table. Builds the 104 missions once the saved progress is in the game
// state, merging each task's stored progress into it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progression/Quest.h"

namespace velkor {

class QuestDefinitions : public engine::Component {
  public:
    static engine::Ref<QuestDefinitions> instance;

    std::vector<Quest> quests;  // in id order once questsCreated
    bool questsCreated = false;
    int temp = 0;      // stored progress of the mission being built
    int questNum = 0;  // index of the mission being built

    void Awake() override;
    void Start() override;

    // Builds the table again into new arrays; copies held elsewhere keep the old ones.
    void ReCreateQuests();

    engine::Routine CreateQuests();
};

}  // namespace velkor
