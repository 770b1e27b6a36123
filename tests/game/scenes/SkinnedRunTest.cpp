/*
 * Plays the run scene with chosen skins and checks which sheet the drawn sprites come from, by
 * comparing a renderer's sprite with the one of the same name in the expected sheet. Skins are
 * chosen through the `SkinManager` before the run scene loads, either by `LoadWearing` or by way
 * of the start scene and a save. Sheets come from the shared `Resources` cache, so a test sheet
 * has to be registered there before a skin asks for it, and the cache is emptied after each test.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Files.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/companions/DogController.h"
#include "game/progression/ReSkin.h"
#include "game/progression/SkinManager.h"
#include "game/run/LaserIndicatorsManager.h"
#include "game/scenes/SkinFigures.h"
#include "tests/game/run/RunSceneFixture.h"

namespace velkor::test {
namespace {

using engine::SpriteSheetPtr;

class SkinnedRunTest : public RunSceneTest {
  protected:
    void TearDown() override {
        // A registered variant sits under the path of a real skin sheet, so leaving it in the
        // cache would hand the recoloured art to a later test.
        engine::Resources::ClearCache();
        RunSceneTest::TearDown();
    }
    // A palette variant of a default sheet under a skin's name: same names, other pixels.
    static SpriteSheetPtr Variant(const char* base, const std::string& skinSheet) {
        // The sheet is text in which characters stand for pixels, so new colours for 'm' and 'c'
        // recolour it and leave the sprite names alone. If the file can't be read, the expectation
        // fails and an empty text is parsed.
        auto text = engine::Files::ReadFile(engine::Resources::FilePath(base));
        EXPECT_TRUE(text.has_value());
        std::map<char, engine::Pixel> palette{{'m', engine::PackRGBA(255, 210, 63)},
                                              {'c', engine::PackRGBA(94, 242, 194)}};
        auto sheet = engine::SpriteSheet::Parse(text.value_or(""), skinSheet, nullptr, &palette);
        engine::Resources::Register(std::string(kSkinSheetFolder) + skinSheet, sheet);
        return sheet;
    }
    // The skins as the first scene leaves them, the hero in `heroSkin`, then the run scene.
    void LoadWearing(int heroSkin, int dogSkin) {
        auto* g = engine::GameObject::Create("GlobalGameController");
        auto* record = g->AddComponent<GlobalGameController>();
        // Marks the skin data as already loaded and set up, so no save is needed before the
        // catalogue is built.
        record->skinDataLoaded = record->skinsSetUp = true;
        BuildSkinCatalogue(nullptr);
        tick(3);
        // A failed ASSERT leaves this helper but not the test that called it, which would go on
        // without a loaded run.
        ASSERT_TRUE(SkinManager::instance && SkinManager::instance->skinsInitialized());
        SkinManager::instance->SetCurrentPlayerSkinById(heroSkin);
        SkinManager::instance->SetCurrentDogSkinById(dogSkin);
        Load();
    }
    engine::SpriteRenderer& heroView() { return *hero().GetComponent<engine::SpriteRenderer>(); }
    engine::SpriteRenderer& dogView() {
        return *engine::FindObjectOfType<DogController>()->GetComponent<engine::SpriteRenderer>();
    }
    // The hero's frames through a seeded stretch of running and jumping.
    std::vector<engine::SpritePtr> Frames() {
        // 240 frames with a jump at frames 20, 80, 140 and 200. The sprite is read after the tick,
        // so entry i is what frame i shows.
        StartRun();
        std::vector<engine::SpritePtr> shown;
        for (int i = 0; i < 240; ++i) {
            if (i % 60 == 20) hero().Jump();
            tick();
            shown.push_back(heroView().sprite);
        }
        return shown;
    }
};

TEST_F(SkinnedRunTest, ANonDefaultHeroIsDrawnFrameForFrameOverTheSameAnimation) {
    LoadWearing(1001, 2001);
    const auto plain = Frames();
    restartRuntime();
    // Reseeded because the two recordings can be compared frame by frame only if both runs play
    // out alike.
    engine::Random::InitState(1234);
    SpriteSheetPtr ghost = Variant("Art/Hero/hero", "player_spritesheet_11");
    LoadWearing(1011, 2001);
    const auto dressed = Frames();

    ASSERT_EQ(plain.size(), dressed.size());
    std::set<std::string> names;
    SpriteSheetPtr own = engine::Resources::LoadSheet("Art/Hero/hero");
    for (std::size_t i = 0; i < plain.size(); ++i) {
        ASSERT_TRUE(plain[i] && dressed[i]) << "frame " << i;
        EXPECT_EQ(dressed[i]->name, plain[i]->name) << "frame " << i;
        // Equal names would also hold for the default art; comparing the sprite itself proves it
        // comes from the variant.
        EXPECT_EQ(dressed[i], ghost->Find(plain[i]->name)) << "frame " << i;
        EXPECT_EQ(plain[i], own->Find(plain[i]->name)) << "the default art, frame " << i;
        names.insert(plain[i]->name);
    }
    EXPECT_GE(names.size(), 4u) << "running and jumping frames both seen";
}

TEST_F(SkinnedRunTest, ShotIndicatorsWearTheTripleSheetOnlyWhileTripleBulletsRun) {
    Load();
    StartRun();
    auto* pips = engine::FindObjectOfType<LaserIndicatorsManager>();
    ASSERT_NE(pips, nullptr);
    engine::Image* pip = pips->firstShotFull.get();
    ASSERT_NE(pip, nullptr);
    ASSERT_NE(pip->GetComponent<ReSkinShotIndicators>(), nullptr);
    SpriteSheetPtr triple =
        engine::Resources::LoadSheet("Art/" + kSkinFigures.shotIndicatorsSheet);
    SpriteSheetPtr controls = engine::Resources::LoadSheet("Art/UI/controls");
    ASSERT_FALSE(triple->sprites().empty());
    tick();
    EXPECT_EQ(pip->sprite, controls->Find(pip->sprite->name));
    // The flag is set directly on the record, and a single tick must be enough for the indicator
    // to change sheets, in both directions.
    rec().tripleBulletsActive = true;
    tick();
    EXPECT_EQ(pip->sprite, triple->Find(pip->sprite->name));
    EXPECT_NE(pip->sprite, controls->Find(pip->sprite->name));
    rec().tripleBulletsActive = false;
    tick();
    EXPECT_EQ(pip->sprite, controls->Find(pip->sprite->name)) << "the frame after they end";
}

TEST_F(SkinnedRunTest, ASkinWornSurvivesARestartOfTheApp) {
    // First launch: no save; wear two skins and save as the store does.
    InstallSceneTable();
    runtime().LoadSceneNow(kSceneStart);
    // Waits up to 600 frames for the skins and stops as soon as they are ready. The instance is
    // tested first because it may not exist yet.
    for (int i = 0; i < 600 && !(SkinManager::instance && SkinManager::instance->skinsInitialized());
         ++i)
        tick();
    ASSERT_TRUE(SkinManager::instance->skinsInitialized());
    SkinManager::instance->SetCurrentPlayerSkinById(1005);
    SkinManager::instance->SetCurrentDogSkinById(2021);
    // Saved before the restart, which is what carries the two ids over to the second launch.
    rec().SaveGame(false);
    tick(10);

    restartRuntime();
    // The game's own skin art.
    SpriteSheetPtr heroSkin = engine::Resources::LoadSheet("Art/PlayerSkins/player_spritesheet_05");
    SpriteSheetPtr dogSkin = engine::Resources::LoadSheet("Art/PlayerSkins/dog_spritesheet_21");
    InstallSceneTable();
    runtime().LoadSceneNow(kSceneStart);
    for (int i = 0; i < 600 && !(SkinManager::instance && SkinManager::instance->skinsInitialized());
         ++i)
        tick();
    ASSERT_TRUE(SkinManager::instance->skinsInitialized());
    EXPECT_EQ(SkinManager::instance->GetCurrentPlayerSkinId(), 1005);
    EXPECT_EQ(SkinManager::instance->GetCurrentDogSkinId(), 2021);
    Load();
    // Follows the id to the picture: 1005 gives sheet 05, 2021 gives sheet 21, and the sprite
    // drawn must belong to that sheet.
    EXPECT_EQ(hero().GetComponent<ReSkinAnimation>()->spriteSheetName, "player_spritesheet_05");
    EXPECT_EQ(heroView().sprite, heroSkin->Find(heroView().sprite->name));
    EXPECT_EQ(dogView().GetComponent<ReSkinAnimation>()->spriteSheetName, "dog_spritesheet_21");
    EXPECT_EQ(dogView().sprite, dogSkin->Find(dogView().sprite->name));
    StartRun();
    runFor(1.5);
    EXPECT_EQ(heroView().sprite, heroSkin->Find(heroView().sprite->name)) << "still, running";
    TakePicture("skinned_run.png", "VELKOR_SKINNED_RUN_PICTURE");
}

}  // namespace
}  // namespace velkor::test
