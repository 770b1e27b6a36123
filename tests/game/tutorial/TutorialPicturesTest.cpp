// The README's tutorial pictures: a page with its hint, and the friend page. Kept under
// $VELKOR_TUTORIAL_PICTURE_DIR when it is set (docs/ for the README).
#include "engine/render/Camera.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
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

// Each hint lies beside the hero, never over it: the hero stands on the top row on the drop page,
// where a card across the top of the screen would hide it.
TEST_F(TutorialTest, NoHintHidesTheHero) {
    using Hints = std::vector<engine::Ref<engine::GameObject>> TutorialGUIManager::*;
    const std::pair<int, Hints> pages[] = {{1, &TutorialGUIManager::jumpTutorials},
                                           {3, &TutorialGUIManager::fallTutorials},
                                           {4, &TutorialGUIManager::shootTutorials},
                                           {14, &TutorialGUIManager::friendsTutorials}};
    Load();
    for (const auto& [page, hints] : pages) {
        OpenPage(page);
        runFor(0.6);  // the page's placements done
        SnapCamera(*this);
        tick();
        const engine::Camera* cam = engine::Camera::main();
        auto* sprite = hero().GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(cam && sprite);
        const engine::Rect b = sprite->bounds();
        const engine::Vector3 lo = cam->WorldToScreenPoint({b.x, b.y, 0});
        const engine::Vector3 hi = cam->WorldToScreenPoint({b.x + b.width, b.y + b.height, 0});
        const engine::Rect onScreen{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        int shown = 0;
        for (const engine::Ref<engine::GameObject>& hint : gui().*hints) {
            if (!hint || !hint->activeInHierarchy()) continue;
            ++shown;
            engine::Vector3 c[4];
            engine::RectTransform::Of(*hint).GetWorldCorners(c);
            const engine::Rect card{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
            EXPECT_FALSE(card.Overlaps(onScreen))
                << hint->name() << " on page " << page << " covers the hero at (" << onScreen.x
                << ", " << onScreen.y << ")";
        }
        EXPECT_EQ(shown, 1) << "page " << page << " shows its scheme's one hint";
    }
}

}  // namespace
}  // namespace velkor::test
