// A player's loop through the run menus on the real run scene, by taps: die, buy a boost, run
// again with it, die, and leave for the hub; the save then holds what the player did.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/ScreenCapture.h"
#include "game/state/GlobalSceneController.h"
#include "game/state/SaveData.h"
#include "tests/game/screens/ScreensFixture.h"

namespace velkor::test {
namespace {

// Keeps the bytes of the last save, as the save routine would write them.
class SaveKeeper : public SaveWriter {
  public:
    explicit SaveKeeper(std::vector<uint8_t>& bytes, int& count) : bytes_(bytes), count_(count) {}
    void Save(GlobalGameController& record, bool) override {
        bytes_ = record.BuildSaveData().ToBytes();
        ++count_;
    }

  private:
    std::vector<uint8_t>& bytes_;
    int& count_;
};

class GameManagerLoopTest : public ScreensTest {
  protected:
    engine::Ref<engine::GameObject> Button(const std::string& path) {
        engine::Transform* t = rec().theCanvas->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? &t->gameObject() : nullptr;
    }
    // A run played for a few seconds, then the hero dies and the dead menu walks to its last
    // stage by its buttons.
    void PlayAndDie(double seconds) {
        Tap(Button("StartMenu/StartButton"));
        runFor(0.6);
        ASSERT_TRUE(rec().gameStarted);
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            if (f % 78 == 0) hero().MoveUp();
            tick();
        }
        DieAndOpenDeadMenu();
        runFor(2.6);
        Tap(gui().deadScreenNextButton);
        runFor(1.0);
        Tap(gui().deadScreenNextFinalButton);
        runFor(1.6);
        ASSERT_TRUE(Shown(gui().deadScreenFinalRestartButton));
    }
    std::optional<SaveData> LastSave() { return SaveData::FromBytes(bytes); }

    std::vector<uint8_t> bytes;
    int saveCount = 0;
};

TEST_F(GameManagerLoopTest, DieBuyRunAgainWithTheBoostDieAndGoHome) {
    GlobalGameController& r = MakeRecord();
    r.saveWriter = std::make_shared<SaveKeeper>(bytes, saveCount);
    engine::GameObject::Create("GlobalSceneController")->AddComponent<GlobalSceneController>();
    r.currentLevel = 3;
    r.currentMoney = 900;
    r.cheatTutorialShown = true;
    r.lastBoostsReminder = 1000;
    r.lastUpgradesReminder = 1000;
    Load();

    PlayAndDie(4);
    ASSERT_EQ(rec().timesPlayed, 1);
    const int banked = rec().currentMoney;
    ASSERT_GE(banked, 900);

    // The boosts menu, open on the last stage.
    Tap(Button("DeadMenu/DeadPanel/DeadScreenFinal/Boosts/AllBoostsButton"));
    tick(30);
    ASSERT_TRUE(Shown(gui().deadScreenAllBoostsScreen));
    {
        std::string path = dataDir() + "/dead-menu-boosts.png";
        if (const char* keep = std::getenv("VELKOR_BOOSTS_SHOT")) path = keep;
        engine::ScreenCapture::CaptureScreenshot(path);
        tick();
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
    Tap(Button("DeadScreenAllBoostsScreen/BuyFOUR FLOPPIES"));
    tick(20);
    EXPECT_EQ(rec().currentMoney, banked - 650);
    ASSERT_TRUE(rec().fourFloppiesActive);
    Tap(Button("BoostBoughtMenu/ContinueButton"));
    tick(20);
    EXPECT_TRUE(LastSave() && LastSave()->fourFloppiesActive);

    // Run again: the boost is in play, and used up when this run ends.
    Tap(gui().deadScreenFinalRestartButton);
    tick(3);
    ASSERT_TRUE(gm().beforeStart);
    PlayAndDie(3);
    ASSERT_TRUE(rec().thePlayer);
    EXPECT_EQ(rec().thePlayer->laserEnergySet(), PlayerController::kLaserEnergyFourFloppies);
    EXPECT_FALSE(rec().fourFloppiesActive);
    const int afterSecond = rec().currentMoney;

    // Home.
    Tap(Button("DeadMenu/DeadPanel/DeadScreenFinal/GoToApartmentButton"));
    tick(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "LoadingScene");
    runFor(2.5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Apartment_1");

    std::optional<SaveData> saved = LastSave();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->timesPlayed, 2);
    EXPECT_EQ(saved->currentMoney, afterSecond);
    EXPECT_FALSE(saved->fourFloppiesActive);
    EXPECT_FALSE(saved->tripleJumpActive || saved->floppyRestoreActive ||
                 saved->startWithAFriendActive || saved->spawnMoreDashActive);
    EXPECT_EQ(saved->newLifetimeScore, rec().lifetimeScore);
    EXPECT_GT(saved->newLifetimeScore, 0);
}

}  // namespace
}  // namespace velkor::test
