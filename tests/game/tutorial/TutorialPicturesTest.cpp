// The README's tutorial pictures: a page with its hint, and the friend page. Kept under
// $VELKOR_TUTORIAL_PICTURE_DIR when it is set (docs/ for the README).
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace velkor::test {
namespace {

int Count(engine::Pixel colour) {
    const engine::Framebuffer& fb = engine::RenderSystem::Get().framebuffer();
    int n = 0;
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x) n += (fb.Get(x, y) | 0xff000000u) == colour;
    return n;
}

// OpenPage jumps the hero from gate to gate, faster than the camera's follow on a slowed page:
// the camera is put where it follows the hero, as after a death.
void SnapCamera(TutorialTest& t) {
    t.cam().transform().SetPosition({t.heroPos().x + 6.33f, 0, -5});
}

// The hint card on show has its picture from the hint sheet.
void ExpectPictured(const engine::Ref<engine::GameObject>& hint) {
    ASSERT_TRUE(hint && hint->activeSelf());
    engine::Transform* pic = hint->transform().Find("Picture");
    ASSERT_NE(pic, nullptr);
    auto* image = pic->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image->sprite, nullptr) << hint->name() << " has no picture";
}

TEST_F(TutorialTest, PictureOfTheJumpPageWithItsHint) {
    Load();
    OpenPage(1);
    SnapCamera(*this);
    runFor(0.6);  // past the page's glitch
    ExpectPictured(gui().jumpTutorials[0]);
    const int cream = Count(engine::PixelFromHex(0xfff4d6));
    const int mint = Count(engine::PixelFromHex(0x5ef2c2));
    EXPECT_GT(mint, 300) << "the hint card's frame";
    EXPECT_GT(cream, 200) << "the hand and the hint's line";
    TakePicture("tutorial_hint.png");
}

TEST_F(TutorialTest, PictureOfTheFriendPage) {
    Load();
    OpenPage(14);
    SnapCamera(*this);
    runFor(0.6);
    ExpectPictured(gui().friendsTutorials[0]);
    EXPECT_GT(Count(engine::PixelFromHex(0x5ef2c2)), 300) << "the hint card's frame";
    TakePicture("tutorial_friend.png");
}

TEST_F(TutorialTest, EveryHintOfEverySchemeHasItsPicture) {
    Load();
    for (auto* list : {&gui().jumpTutorials, &gui().fallTutorials, &gui().shootTutorials,
                       &gui().friendsTutorials})
        for (const auto& hint : *list) {
            hint->SetActive(true);
            ExpectPictured(hint);
            hint->SetActive(false);
        }
}

}  // namespace
}  // namespace velkor::test
