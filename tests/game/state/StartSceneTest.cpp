// The first scene on its real build: the version migration, the hand-over to the intro, the
// post-processing default and the store objects of the other platform.
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/DeviceRating.h"
#include "engine/platform/Settings.h"
#include "game/scenes/SceneTable.h"
#include "game/state/AutoSetQuality.h"
#include "game/state/GlobalGameController.h"
#include "game/state/LocalizationManager.h"
#include "game/state/StartSceneManager.h"
#include "game/state/StoreHandlerDisabler.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

using engine::Settings;

class StartSceneTest : public HeadlessTest {
  protected:
    void Start() {
        InstallSceneTable();
        runtime().LoadSceneNow(kSceneStart);
        manager = engine::FindObjectOfType<StartSceneManager>();
        ASSERT_NE(manager, nullptr);
    }
    std::string scene() const { return engine::SceneManager::GetActiveScene().name(); }
    StartSceneManager* manager = nullptr;
};

constexpr const char* kRussian = "localizedText_ru.json";

// Every stored version against the two thresholds (1.0.3: the legacy save; 1.1.0: the language
// chosen afresh), the version always stored and written to disk.
TEST_F(StartSceneTest, TheMigrationTableAndTheVersionAlwaysStored) {
    // A game at 1.0.x would mark its own plain saves as legacy on the next update and lose them.
    const std::string app = engine::Device::AppVersion();
    ASSERT_GE(StartSceneManager::VersionNumber(app), StartSceneManager::kLanguageChoiceVersion);
    struct Case {
        const char* stored;  // nullptr: first launch ever
        double number;       // 0: not computed (no migration)
        bool pre103;
        bool languageDeleted;
    };
    const Case cases[] = {
        {nullptr, 0, false, false},
        {"1.0.2", 1000002, true, true},
        {"1.0.3", 1000003, false, true},
        {"1.0.9", 1000009, false, true},
        {"1.0.999", 1000999, false, true},
        {app.c_str(), 0, false, false},  // this version: nothing to do
        {"99.2.0", 99002000, false, false},
        // Four parts at a boundary: single precision has no room for the thousandths here.
        {"1.0.3.5", 1000003, false, true},
        {"1.0.2.9", 1000002, true, true},
        {"1.0.2.999", 1000003, false, true},
        {"1.0.2.9.7", 1000002, true, true},  // five parts: the fourth is ignored
        {"1", 1000000, true, true},          // too few parts: the missing ones count 0
        {"1.0", 1000000, true, true},
        {"1.x.3", 1000003, false, true},  // a part that is not a number counts 0
        {"1.0.2a", 1000000, true, true},
        {"garbage", 0, true, true},
        {"", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        restartRuntime();
        Settings::DeleteAll();
        if (c.stored) Settings::SetString("LastLaunchedVersion", c.stored);
        Settings::SetString("LanguageFile", kRussian);
        Settings::Save();
        Start();
        tick();
        EXPECT_EQ(manager->lastLaunchedVersion, c.number);
        EXPECT_EQ(Settings::HasKey("Pre103SaveSystem"), c.pre103);
        EXPECT_EQ(Settings::GetInt("Pre103SaveSystem"), c.pre103 ? 1 : 0);
        EXPECT_EQ(Settings::HasKey("LanguageFile"), !c.languageDeleted);
        // The migration runs before the language is chosen, so a deleted choice is not used.
        ASSERT_TRUE(LocalizationManager::instance);
        EXPECT_EQ(LocalizationManager::instance->currentFileName() == kRussian, !c.languageDeleted);
        EXPECT_EQ(manager->ppversion, c.stored ? c.stored : "");
        EXPECT_EQ(manager->currentversion, app);
        Settings::Reload();
        EXPECT_EQ(Settings::GetString("LastLaunchedVersion"), app) << "written to disk";
    }
    log().Clear();
}

TEST_F(StartSceneTest, VersionNumbersAreComputedStepByStepInSinglePrecision) {
    EXPECT_EQ(StartSceneManager::VersionNumber("1.0.3"), 1000003);
    EXPECT_EQ(StartSceneManager::VersionNumber("1.1.0"), 1001000);
    EXPECT_EQ(StartSceneManager::VersionNumber("0.0.1.5"), 1.005);  // small: thousandths kept
    EXPECT_EQ(StartSceneManager::VersionNumber("2.3.4.5"), 2003004);
}

// The intro takes over on the first frame that has both the show's time and a ready language
// table, never before either; without a table the first scene holds.
TEST_F(StartSceneTest, TheIntroComesInOnlyOnceTheShowsTimeHasPassedAndTheLanguageIsReady) {
    Start();
    runFor(7.9, 1.0 / 30);
    EXPECT_EQ(scene(), "StartScene");
    ASSERT_TRUE(manager->introLoad()) << "the intro loads in the background after 1 s";
    EXPECT_FLOAT_EQ(manager->introLoad()->progress, 0.9f);
    while (scene() == "StartScene" && manager->timeSinceStart < 9) tick(1, 1.0 / 30);
    EXPECT_EQ(scene(), "IntroScene");

    restartRuntime();
    Start();
    runFor(5, 1.0 / 30);
    GlobalGameController* record = Record();
    ASSERT_TRUE(record && LocalizationManager::instance);
    engine::Destroy(LocalizationManager::instance.get());
    runFor(6, 1.0 / 30);
    EXPECT_EQ(scene(), "StartScene") << "no language table: the first scene holds";
    record->gameObject().AddComponent<LocalizationManager>();
    tick(3, 1.0 / 30);
    EXPECT_EQ(scene(), "IntroScene");
}

// Four seconds after the start the post-processing default is chosen once: a stored setting is
// copied; otherwise the device's rating decides at each threshold and is stored.
TEST_F(StartSceneTest, ThePostProcessingDefaultAtItsThresholdsAndAStoredSettingCopied) {
    struct Case {
        int stored;  // -1: none
        float score, mhz;
        bool iPhone;
        int expected;
    };
    const Case cases[] = {
        {-1, 2.9f, 0, false, 1},       {-1, 2.89f, 0, false, 0},
        {-1, 0, 2400, false, 0},       {-1, 0, 2401, false, 1},
        {-1, 2.8f, 0, true, 1},        {-1, 2.79f, 0, true, 0},
        {-1, 2.8f, 0, false, 0},       {0, 5, 4000, false, 0},
        {1, 0, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.score << " " << c.mhz << " "
                                        << c.iPhone);
        restartRuntime();
        Settings::DeleteAll();
        if (c.stored >= 0) Settings::SetInt("PostProcessing", c.stored);
        Start();
        auto* rating = engine::FindObjectOfType<engine::DeviceRating>();
        ASSERT_NE(rating, nullptr);
        rating->averageScore = c.score;
        rating->processorFrequencyMHz = c.mhz;
        rating->iPhonePlatform = c.iPhone;
        Record()->postProcessingActive = 1 - c.expected;
        runFor(3.9, 1.0 / 30);
        EXPECT_EQ(Record()->postProcessingActive, 1 - c.expected) << "not before 4 s";
        runFor(0.2, 1.0 / 30);
        EXPECT_EQ(Record()->postProcessingActive, c.expected);
        EXPECT_EQ(Settings::GetInt("PostProcessing", -1), c.expected);
    }
}

// The store objects wait for the platform, then the other platform's goes.
TEST_F(StartSceneTest, StoreObjectsWaitForThePlatformAndTheOtherPlatformsGoes) {
    Start();
    Record()->platform.clear();
    tick(5);
    EXPECT_EQ(engine::FindObjectsOfType<StoreHandlerDisabler>().size(), 2u);
    Record()->platform = "ios";
    tick(2);
    auto left = engine::FindObjectsOfType<StoreHandlerDisabler>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0]->iOS);
    EXPECT_EQ(left[0]->gameObject().name(), "AppStoreHandler");
}

TEST(DeviceRating, TheFastestCoreOfACpuinfoTextCounts) {
    EXPECT_FLOAT_EQ(engine::DeviceRating::ParseCpuInfoMHz(
                        "processor\t: 0\ncpu MHz\t\t: 1800.250\nprocessor\t: 1\ncpu MHz\t\t: 2995.5\n"),
                    2995.5f);
    EXPECT_FLOAT_EQ(engine::DeviceRating::ParseCpuInfoMHz("processor : 0\nBogoMIPS : 50\n"), 0);
    EXPECT_FLOAT_EQ(engine::DeviceRating::ParseCpuInfoMHz("cpu MHz : fast\n"), 0);
}

}  // namespace
}  // namespace velkor::test
