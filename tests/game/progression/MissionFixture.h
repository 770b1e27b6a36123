#pragma once
// A headless world with the three persistent mission objects: the game state, the table owner
// and the manager. Saves are only counted.
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/progression/Quest.h"
#include "game/progression/QuestDefinitions.h"
#include "game/progression/QuestManager.h"
#include "game/state/GlobalGameController.h"
#include "game/state/SaveWriter.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {

// Counts save requests (true: with the cloud upload forced) instead of writing.
class SaveCounter : public SaveWriter {
  public:
    explicit SaveCounter(std::vector<bool>& saves) : saves_(saves) {}
    void Save(GlobalGameController&, bool forceCloud) override { saves_.push_back(forceCloud); }

  private:
    std::vector<bool>& saves_;
};

class MissionTest : public HeadlessTest {
  protected:
    GlobalGameController& MakeState() {
        state = engine::GameObject::Create("GlobalGameController")
                    ->AddComponent<GlobalGameController>();
        state->saveWriter = std::make_shared<SaveCounter>(saves);
        return *state;
    }
    QuestDefinitions& MakeDefinitions() {
        defs = engine::GameObject::Create("QuestDefinitions")->AddComponent<QuestDefinitions>();
        return *defs;
    }
    QuestManager& MakeManager() {
        manager = engine::GameObject::Create("QuestManager")->AddComponent<QuestManager>();
        return *manager;
    }

    // A launch whose load brought `saved` (and `questsDone`), run until the lists are sorted.
    void Launch(const std::map<std::string, int>& saved = {}, int questsDone = 0) {
        MakeState();
        MakeDefinitions();
        MakeManager();
        state->questData = saved;
        state->questsDone = questsDone;
        state->questDataLoaded = true;
        tick(2);
        ASSERT_TRUE(manager->questsInitialized);
    }

    static std::vector<int> Ids(const std::vector<Quest>& list) {
        std::vector<int> ids;
        for (const Quest& q : list) ids.push_back(q.id);
        return ids;
    }
    static std::vector<int> Range(int first, int last) {
        std::vector<int> ids;
        for (int id = first; id <= last; ++id) ids.push_back(id);
        return ids;
    }
    // The one task of a mission as the table holds it.
    Task& TaskOf(int id) { return defs->quests.at(static_cast<std::size_t>(id - 1)).tasks->at(0); }

    GlobalGameController* state = nullptr;
    QuestDefinitions* defs = nullptr;
    QuestManager* manager = nullptr;
    std::vector<bool> saves;  // forceCloud of each requested save
};

}  // namespace velkor::test
