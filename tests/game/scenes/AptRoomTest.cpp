// The hub room as its builder makes it from a hand-made hand-over: the parts it hands on, every
// piece of the furniture list drawn where the list puts it, and a picture of the apartment at
// level 1 and at the top level (kept under VELKOR_LOOKS_DIR when set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/hub/AptFurnitureManager.h"
#include "game/hub/CreditsManager.h"
#include "game/hub/MainMenuKITTController.h"
#include "game/hub/MainMenuMovingMenusController.h"
#include "game/progression/ReSkin.h"
#include "game/scenes/AptBuild.h"
#include "game/scenes/AptTuning.h"
#include "game/state/GlobalGameController.h"
#include "game/ui/UIConfetti.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

// Both shots start from this same clear colour, so a pixel that differs between them was drawn
// differently by the interface.
constexpr engine::Pixel kClear = engine::PixelFromHex(0x000000);

// Builds the hub room alone, without loading the hub scene. BuildAptRoom reads its input from
// build and leaves the finished parts in it, so the tests look at build after calling Build. build
// keeps a pointer to tuning, so the two must live equally long.
class AptRoomTest : public HeadlessTest {
  protected:
    // The cache is emptied before the base teardown, so art loaded by one test is not carried into
    // the next.
    void TearDown() override {
        engine::Resources::ClearCache();
        HeadlessTest::TearDown();
    }
    // The room at `level`, the last visit having been at `level` too, the view slid in.
    void Build(int level) {
        // Wiping comes first, as the other order would erase the visit level written next.
        engine::Settings::DeleteAll();
        // Equal to the record's level, so the room does not open as a level-up visit. The confetti
        // test raises the level afterwards to get one.
        engine::Settings::SetInt(AptFurnitureManager::kVisitLevelKey, level);
        record = engine::GameObject::Create("Record")->AddComponent<GlobalGameController>();
        record->currentLevel = level;
        build.tuning = &tuning;
        build.record = record;
        build.canvas = engine::DefaultControls::CreateCanvas("HubCanvas");
        BuildAptRoom(build);
        // The new components get two frames to start before the slide is put in its end position
        // by hand, which spares the tests from playing the slide itself.
        tick(2);
        engine::RectTransform::Of(*build.movingMenus)
            .SetAnchoredPosition({0, tuning.slide.endPositionUp.y});
        tick();
    }
    // Draws the interface straight into a 640 by 360 picture and returns it by value, so it can be
    // compared pixel by pixel even after the runtime is restarted. A failed save is reported as a
    // test failure, but the picture is still returned.
    engine::Framebuffer Shot(const std::string& name) {
        engine::Framebuffer fb(640, 360, kClear);
        runtime().Service<engine::UISystem>().DrawInto(fb);
        if (const char* dir = std::getenv("VELKOR_LOOKS_DIR")) {
            EXPECT_TRUE(fb.SavePNG(std::string(dir) + "/" + name + ".png"));
        }
        return fb;
    }

    AptTuning tuning;
    AptBuild build;
    // Belongs to the runtime's Record object, not to the fixture. After restartRuntime it must not
    // be used until Build has set it again.
    GlobalGameController* record = nullptr;
};

TEST_F(AptRoomTest, TheRoomHandsOnItsPartsWithTheirTuning) {
    Build(1);
    // Asserted rather than expected, since the checks below dereference these parts.
    ASSERT_TRUE(build.slide && build.kitt && build.furniture && build.confetti && build.credits);
    ASSERT_TRUE(build.mainButtons && build.apartmentView && build.creditsMenu);
    EXPECT_EQ(build.mainButtons->transform().parent(), &build.movingMenus->transform())
        << "the main buttons ride on the slide";
    // One value out of a tuning block stands for the whole block here and in the next check.
    EXPECT_EQ(build.slide->tuning.setPositionUp.y, tuning.slide.setPositionUp.y);
    EXPECT_EQ(build.kitt->tuning.timeForDrive, tuning.kitt.timeForDrive);
    EXPECT_EQ(engine::RectTransform::Of(build.kitt->gameObject()).anchoredPosition().x,
              tuning.kitt.endPosition.x)
        << "the car rests off screen until its first drive";
    EXPECT_EQ(build.furniture->stuffToUnlock.size(), tuning.furniture.size());
    EXPECT_EQ(build.furniture->lvlUpConfetti.get(), &build.confetti->gameObject());
    ASSERT_TRUE(build.heroApartment && build.dogApartment);
    EXPECT_EQ(build.heroApartment->whomToReskin, ReSkinner::kWhomPlayer);
    EXPECT_EQ(build.dogApartment->whomToReskin, ReSkinner::kWhomDog);
    EXPECT_TRUE(build.heroApartment->autoUpdateOnStart && build.dogApartment->autoUpdateOnStart);
    EXPECT_FALSE(build.creditsMenu->activeSelf());
    // No tick follows, so the page text must be in place as soon as the menu is switched on.
    build.creditsMenu->SetActive(true);
    EXPECT_EQ(build.credits->currentPageText->text, "1/3");
}

// Index i has to mean the same piece in stuffToUnlock and in the tuning list. The pieces start
// hidden at level 1, so each one is switched on by hand and its unlock animation is played apart
// from any level change.
TEST_F(AptRoomTest, EveryPieceHasItsArtAndItsUnlockAnimation) {
    Build(1);
    for (size_t i = 0; i < tuning.furniture.size(); ++i) {
        SCOPED_TRACE(tuning.furniture[i].sprite);
        engine::GameObject& piece = *build.furniture->stuffToUnlock[i];
        EXPECT_FALSE(piece.activeSelf()) << "nothing shown at level 1";
        auto* image = piece.GetComponent<engine::Image>();
        ASSERT_TRUE(image && image->sprite);
        auto* animator = piece.GetComponent<engine::Animator>();
        ASSERT_TRUE(animator);
        piece.SetActive(true);
        // Set before the tick so that this one frame already takes the animator into Unlock, where
        // the image carries another sprite. Within the next second it must reach Shown with the
        // listed sprite back.
        animator->SetBool("justUnlocked", true);
        tick();
        EXPECT_EQ(animator->currentState(), "Unlock");
        EXPECT_NE(image->sprite->name, tuning.furniture[i].sprite) << "the flash frame";
        runFor(1);
        EXPECT_EQ(animator->currentState(), "Shown") << "played once";
        EXPECT_EQ(image->sprite->name, tuning.furniture[i].sprite);
    }
}

// Compares a picture of the bare room with one of the fully furnished room, and counts the changed
// pixels inside each piece's rectangle. A piece that is missing or drawn elsewhere leaves too few
// changes there.
TEST_F(AptRoomTest, AtTheTopLevelEveryPieceDrawsWhereTheListPutsIt) {
    Build(1);
    const engine::Framebuffer empty = Shot("apartment_level_1");
    restartRuntime();
    // Drops what the hand-over still holds from the room before the restart, so the second Build
    // fills an empty one.
    build = {};
    Build(29);
    const engine::Framebuffer full = Shot("apartment_level_29");
    for (size_t i = 0; i < tuning.furniture.size(); ++i) {
        const AptTuning::FurniturePiece& p = tuning.furniture[i];
        SCOPED_TRACE(p.sprite);
        EXPECT_TRUE(build.furniture->stuffToUnlock[i]->activeSelf());
        // Inside the piece's rectangle (framebuffer y grows downwards; the room is drawn at
        // twice its pixels, the piece's foot at its bottom centre).
        const engine::RectInt art =
            build.furniture->stuffToUnlock[i]->GetComponent<engine::Image>()->sprite->rect;
        int changed = 0;
        for (int ry = 0; ry < art.height; ++ry)
            for (int rx = -art.width / 2; rx < art.width / 2; ++rx) {
                // Each art pixel covers two by two screen pixels, and one of the four is sampled.
                // For a piece at x 100, y 20, the art pixel rx -3, ry 4 gives x = 97 * 2 + 1 = 195
                // and y = 360 - 48 - 1 = 311.
                const int x = static_cast<int>((p.x + rx) * 2) + 1;
                const int y = 360 - static_cast<int>((p.y + ry) * 2) - 1;
                // Art beyond the screen edge is skipped here but still counts in the area below,
                // so a piece that is partly out of view needs more change in the part that shows.
                // Art of 40 by 30 needs more than 240 changed pixels.
                if (x >= 0 && x < 640 && y >= 0 && y < 360)
                    changed += empty.Get(x, y) != full.Get(x, y);
            }
        // At least a fifth of it shows (the rest may be see-through or behind a nearer piece).
        EXPECT_GT(changed, art.width * art.height / 5);
    }
}

TEST_F(AptRoomTest, ALevelUpVisitThrowsConfettiOverTheRoomThatSettles) {
    Build(1);
    // Now above the stored visit level of 1, which makes the next furniture update a level-up
    // visit.
    record->currentLevel = 3;
    build.furniture->UpdateAptFurniture();
    runFor(0.5);
    // Counts the confetti images whose first corner lies inside the 640 by 360 view. It reads
    // positions, not pixels, so a piece hidden behind another still counts.
    auto onScreen = [&] {
        int n = 0;
        for (auto* image : build.confetti->gameObject().GetComponentsInChildren<engine::Image>()) {
            engine::Vector3 corners[4];
            engine::RectTransform::Of(image->gameObject()).GetWorldCorners(corners);
            n += corners[0].x >= 0 && corners[0].x < 640 && corners[0].y >= 0 && corners[0].y < 360;
        }
        return n;
    };
    EXPECT_GT(onScreen(), build.confetti->count / 2) << "thrown up into the view";
    Shot("apartment_level_up");
    // With the half second already run, this goes past the full lifetime, so both the pieces and
    // the playing flag must be done.
    runFor(build.confetti->lifetime);
    EXPECT_EQ(onScreen(), 0) << "none left once it has settled";
    EXPECT_FALSE(build.confetti->isPlaying());
}

}  // namespace
}  // namespace velkor::test
