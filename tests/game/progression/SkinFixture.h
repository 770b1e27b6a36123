#pragma once
// A headless world with the skin catalogue's persistent objects and the game state; saves are
// only counted. Sheets named like the skins' are made in code, so no art file is needed.
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteSheet.h"
#include "game/progression/SkinDefinitions.h"
#include "game/progression/SkinManager.h"
#include "game/state/GlobalGameController.h"
#include "game/state/SaveData.h"
#include "tests/game/progression/MissionFixture.h"

namespace velkor::test {

class SkinTest : public HeadlessTest {
  protected:
    void TearDown() override {
        engine::Resources::ClearCache();
        HeadlessTest::TearDown();
    }

    // The game state, the catalogue and the manager, as the first scene makes them.
    void Make() {
        state = engine::GameObject::Create("GlobalGameController")
                    ->AddComponent<GlobalGameController>();
        state->saveWriter = std::make_shared<SaveCounter>(saves);
        defs = engine::GameObject::Create("SkinDefinitions")->AddComponent<SkinDefinitions>();
        manager = engine::GameObject::Create("SkinManager")->AddComponent<SkinManager>();
        manager->onCheckSkinsAchievement.Connect(*manager, [this] { ++achievementChecks; });
    }
    // A launch without a save: every readiness flag is raised at once.
    void Launch(const std::string& event = "", const std::string& lastEvent = "") {
        Make();
        state->currentEvent = event;
        state->eventOnLastLaunch = lastEvent;
        state->skinDataLoaded = true;
        state->skinsSetUp = true;
        state->fullyInitialized = true;
        tick(3);
        ASSERT_TRUE(manager->skinsInitialized());
    }

    // A sheet of one-pixel sprites with the given names, registered under `path`.
    static engine::SpriteSheetPtr Sheet(const std::string& path,
                                        const std::vector<std::string>& names) {
        std::string text = "palette\n. transparent\nm #e93d82\n";
        for (const auto& n : names) text += "sprite " + n + "\nm\n\n";
        auto sheet = engine::SpriteSheet::Parse(text, path.substr(path.rfind('/') + 1));
        engine::Resources::Register(path, sheet);
        return sheet;
    }

    GlobalGameController* state = nullptr;
    SkinDefinitions* defs = nullptr;
    SkinManager* manager = nullptr;
    std::vector<bool> saves;
    int achievementChecks = 0;
};

}  // namespace velkor::test
