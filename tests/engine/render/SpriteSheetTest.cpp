/*
 * Tests the path from pixel-map text to sprites: first the parser alone on strings in memory, then
 * loading by resource path from a temporary art directory, then the shipped hero art. The loader
 * tests write a plain sheet, a skin that recolours it and a skin of that skin, and look at what
 * each load returns and logs. The resource root is shared static state, so tests that load sheets
 * set it first, and the temporary one is replaced afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteSheet.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {
// Sprite one is 3x2 and sprite two is 2x1. The eight-digit colour carries its alpha in the last
// two digits, and sprite two leaves out its pivot to exercise the default.
const char* kSheet = R"(# two sprites
sheet test
ppu 12
palette
. transparent
o #0b0a1f
m #e93d82
h #ffffff80

sprite one pivot 0.5 0
.o.
omo
sprite two
hh
)";
}

TEST(SpriteSheet, ParsesSpritesPaletteAndPivot) {
    std::vector<std::string> errors;
    auto sheet = SpriteSheet::Parse(kSheet, "test", &errors);
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(sheet->sprites().size(), 2u);
    auto one = sheet->Find("one");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->rect.width, 3);
    EXPECT_EQ(one->rect.height, 2);
    EXPECT_EQ(one->pivot, Vector2(0.5f, 0));
    EXPECT_EQ(one->pixelsPerUnit, 12);
    const Framebuffer& tex = *one->texture;
    // Row 0 is the first text row: "omo" puts m at x + 1 in row 1, and ".o." puts a transparent 0
    // at x + 0 in row 0. The y values are absolute, so this also expects the sprite at the top
    // edge of the texture.
    EXPECT_EQ(tex.Get(one->rect.x + 1, 1), PixelFromHex(0xe93d82));
    EXPECT_EQ(tex.Get(one->rect.x, 0), 0u);
    auto two = sheet->Find("two");
    ASSERT_TRUE(two);
    // Without a pivot in the text a sprite is anchored at its centre.
    EXPECT_EQ(two->pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(tex.Get(two->rect.x, two->rect.y), PackRGBA(255, 255, 255, 0x80));
    EXPECT_EQ(sheet->Find("three"), nullptr);
}

TEST(SpriteSheet, ReportsBrokenMapsAndKeepsTheRest) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text has one defect, such as a colour of five digits instead of six, or a second row of
    // one pixel under a first of two.
    const Case cases[] = {
        {"palette\no #000000\nsprite a\noz\n", "colour 'z' is not in the palette"},
        {"palette\no #000000\nsprite a\noo\no\n", "rows of different lengths"},
        {"palette\no #00000\nsprite a\no\n", "expected: <character>"},
        {"palette\no #000000\nsprite a pivot x 0\no\n", "bad pivot"},
        {"ppu -3\npalette\no #000000\nsprite a\no\n", "ppu needs a positive number"},
        {"palette\no #000000\nsprite a\n", "has no rows"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        auto sheet = SpriteSheet::Parse(c.text, "bad", &errors);
        // Even a broken map yields a sheet object; the problems come back through errors, and the
        // first one must name the defect.
        ASSERT_TRUE(sheet) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
    }
}

class ResourcesTest : public velkor::test::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        root_ = velkor::test::MakeTempDir("art");
        // An ofstream does not create directories, so the folder has to exist before the first
        // Write.
        Files::EnsureDirectory(root_ + "/PlayerSkins");
        Resources::SetRoot(root_);
        Write("PlayerSkins/hero.pxm", kSheet);
        // Redefines m alone; o and h have to come from the base sheet. The loop sheet below names
        // this skin as its base, which the loader must refuse.
        Write("PlayerSkins/hero_gold.pxm", "base Art/PlayerSkins/hero\npalette\nm #ffd23f\n");
        Write("PlayerSkins/loop.pxm", "base Art/PlayerSkins/hero_gold\n");
    }
    void TearDown() override {
        // The root outlives the fixture, so it goes back to the shipped art for whatever test runs
        // next.
        Resources::SetRoot(std::string(VELKOR_SOURCE_ASSETS) + "/art");
        HeadlessTest::TearDown();
    }
    void Write(const std::string& rel, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test loads it.
        std::ofstream(root_ + "/" + rel) << text;
    }
    std::string root_;
};

TEST_F(ResourcesTest, SkinIsAPaletteSwapWithTheSameNames) {
    auto base = Resources::LoadAllSprites("Art/PlayerSkins/hero");
    auto skin = Resources::LoadAllSprites("Art/PlayerSkins/hero_gold");
    ASSERT_EQ(base.size(), 2u);
    ASSERT_EQ(skin.size(), 2u);
    EXPECT_EQ(skin[0]->name, "one");
    EXPECT_EQ(skin[0]->texture->Get(skin[0]->rect.x + 1, 1), PixelFromHex(0xffd23f));
    EXPECT_EQ(skin[0]->texture->Get(skin[0]->rect.x + 1, 0), PixelFromHex(0x0b0a1f))
        << "colours the skin leaves alone stay";
    EXPECT_EQ(Resources::LoadSheet("Art/PlayerSkins/hero"),
              Resources::LoadSheet("Art/PlayerSkins/hero"))
        << "sheets are cached";
    EXPECT_EQ(Resources::LoadSprite("Art/PlayerSkins/hero_gold/two")->name, "two");
}

TEST_F(ResourcesTest, MissingBrokenAndEscapingPathsLoadEmpty) {
    // This error belongs to the loop sheet loaded further down; the missing sheet logs just a
    // warning.
    ExpectLoggedError("needs a plain base sheet");
    EXPECT_TRUE(Resources::LoadAllSprites("Art/PlayerSkins/nobody").empty());
    EXPECT_TRUE(log().Contains("no sheet at 'Art/PlayerSkins/nobody'", LogLevel::Warning));
    EXPECT_TRUE(Resources::LoadAllSprites("Art/PlayerSkins/loop").empty())
        << "a skin of a skin is refused";
    // In turn: a parent step, an empty segment, an absolute path, an empty name and a prefix other
    // than Art.
    for (const char* p : {"Art/../../etc/passwd", "Art//x", "/etc/passwd", "Art/", "Sound/x"})
        EXPECT_EQ(Resources::FilePath(p), "") << p;
    // The Art/ prefix stands for the root, and the extension passed in is appended.
    EXPECT_EQ(Resources::FilePath("Art/Animations/run", ".anim"), root_ + "/Animations/run.anim");
    EXPECT_EQ(Resources::LoadSprite("Art/PlayerSkins/hero/nothing"), nullptr);
}

TEST(ShippedArt, EveryHeroSkinHasEveryDefaultSprite) {
    Resources::SetRoot(std::string(VELKOR_SOURCE_ASSETS) + "/art");
    LogCapture log;
    auto base = Resources::LoadSheet("Art/PlayerSkins/player_spritesheet_0");
    auto skin = Resources::LoadSheet("Art/PlayerSkins/player_spritesheet_1");
    ASSERT_GE(base->sprites().size(), 5u);
    for (const auto& s : base->sprites()) {
        auto twin = skin->Find(s->name);
        ASSERT_TRUE(twin) << s->name;
        // Compares the whole rectangle, position included, so both sheets must also be laid out
        // alike.
        EXPECT_EQ(twin->rect, s->rect);
        // Hero about 1.5 units tall with feet on the pivot.
        EXPECT_NEAR(s->size().y, 1.5f, 0.1f) << s->name;
        EXPECT_EQ(s->pivot.y, 0.0f);
    }
    for (const auto& r : log.records()) EXPECT_NE(r.level, LogLevel::Error) << r.message;
}
