#pragma once
// A fresh runtime with the record on a first-scene object. Run scenes for these tests are built in
// code and wire the record as the run scene's builder does.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/state/GlobalGameController.h"
#include "game/state/SaveWriter.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {

// Counts save requests instead of writing.
class CountingSaveWriter : public SaveWriter {
  public:
    int saves = 0;
    bool lastForced = false;
    void Save(GlobalGameController&, bool forceCloud) override {
        ++saves;
        lastForced = forceCloud;
    }
};

class RecordTest : public HeadlessTest {
  protected:
    // Scene 0 holds the record (at y 2, z 3 so markers show which coordinates come from it).
    GlobalGameController& LoadRecord(std::vector<engine::SceneDefinition> more = {}) {
        std::vector<engine::SceneDefinition> table{{"Start", [] {
                                                        auto* g = engine::GameObject::Create(
                                                            "GlobalGameController");
                                                        g->transform().SetPosition({0, 2, 3});
                                                        g->AddComponent<GlobalGameController>();
                                                    }}};
        for (auto& d : more) table.push_back(std::move(d));
        engine::SceneManager::SetBuildTable(std::move(table));
        runtime().LoadSceneNow(0);
        return *GlobalGameController::control;
    }
};

}  // namespace velkor::test
