// The apartment's furniture across level boundaries: what the last visit left shown at once,
// what a visit unlocks with its animation, when it is celebrated, and the stored visit level.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "game/hub/AptFurnitureManager.h"
#include "game/state/GlobalGameController.h"
#include "game/ui/UIConfetti.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

constexpr int kPieces = 4;  // levels 2 to 5: enough to cross the last piece

class AptFurnitureManagerTest : public HeadlessTest {
  protected:
    // The room as the hub makes it: hidden pieces with their animators, the confetti.
    void Make(std::optional<int> storedLevel, int currentLevel) {
        engine::Settings::DeleteAll();
        if (storedLevel)
            engine::Settings::SetInt(AptFurnitureManager::kVisitLevelKey, *storedLevel);
        record = engine::GameObject::Create("Record")->AddComponent<GlobalGameController>();
        record->currentLevel = currentLevel;
        auto ctl = std::make_shared<engine::AnimatorController>();
        ctl->parameters.push_back({"justUnlocked", engine::ParameterType::Bool, 0});
        ctl->states.push_back({"Idle", {}, 1});
        room = engine::GameObject::Create("ApartmentView");
        manager = room->AddComponent<AptFurnitureManager>();
        for (int i = 0; i < kPieces; ++i) {
            engine::GameObject* piece =
                engine::GameObject::Create("Piece" + std::to_string(i), &room->transform());
            piece->AddComponent<engine::Animator>()->SetController(ctl);
            piece->SetActive(false);
            manager->stuffToUnlock.emplace_back(piece);
        }
        engine::GameObject* confettiObject =
            engine::GameObject::Create("LvlUpConfetti", &room->transform());
        confetti = confettiObject->AddComponent<UIConfetti>();
        confetti->count = 3;
        manager->lvlUpConfetti = confettiObject;
        tick();  // the start step
    }
    // 'a' animating in, 's' shown still, '.' hidden: one letter per piece.
    std::string Pieces() const {
        std::string out;
        for (const auto& p : manager->stuffToUnlock) {
            if (!p->activeSelf())
                out += '.';
            else
                out += p->GetComponent<engine::Animator>()->GetBool("justUnlocked") ? 'a' : 's';
        }
        return out;
    }

    engine::GameObject* room = nullptr;
    GlobalGameController* record = nullptr;
    AptFurnitureManager* manager = nullptr;
    UIConfetti* confetti = nullptr;
};

TEST_F(AptFurnitureManagerTest, UnlocksAcrossLevelBoundaries) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        int current;
        const char* atCreation;
        const char* afterUpdate;
        bool celebrated;
    };
    const Case cases[] = {
        {"first visit at level 1", std::nullopt, 1, "....", "....", false},
        {"first visit at level 2", std::nullopt, 2, "....", "a...", true},
        {"first visit at level 4", std::nullopt, 4, "....", "aaa.", true},
        {"level 2 to 5 between visits", 2, 5, "s...", "saaa", true},
        {"one level gained", 3, 4, "ss..", "ssa.", true},
        {"no level gained", 4, 4, "sss.", "sss.", false},
        {"back at level 1", 1, 1, "....", "....", false},
        {"1 to 2", 1, 2, "....", "a...", true},
        {"past the last piece", 5, 7, "ssss", "ssss", true},
        {"all pieces, no gain", 9, 9, "ssss", "ssss", false},
        // A stored level of 0 or below indexes no piece below the first.
        {"stored 0", 0, 3, "....", "aa..", true},
        {"stored negative", -6, 2, "....", "a...", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Make(c.stored, c.current);
        EXPECT_EQ(Pieces(), c.atCreation);
        EXPECT_FALSE(confetti->isPlaying());
        manager->UpdateAptFurniture();
        EXPECT_EQ(Pieces(), c.afterUpdate);
        EXPECT_EQ(confetti->isPlaying(), c.celebrated);
        EXPECT_EQ(engine::Settings::GetInt(AptFurnitureManager::kVisitLevelKey, -100), c.current);
        engine::Destroy(room);
        engine::Destroy(&record->gameObject());
        tick();
    }
}

TEST_F(AptFurnitureManagerTest, TheStoredLevelIsWrittenToTheFileAndShownOnTheNextVisit) {
    Make(std::nullopt, 3);
    manager->UpdateAptFurniture();
    engine::Settings::Reload();  // what the file holds, not just memory
    ASSERT_TRUE(engine::Settings::HasKey(AptFurnitureManager::kVisitLevelKey));
    EXPECT_EQ(engine::Settings::GetInt(AptFurnitureManager::kVisitLevelKey), 3);
    // A second update in the same visit neither animates again nor celebrates.
    runFor(3);
    EXPECT_FALSE(confetti->isPlaying());
    manager->UpdateAptFurniture();
    EXPECT_FALSE(confetti->isPlaying());
}

}  // namespace
}  // namespace velkor::test
