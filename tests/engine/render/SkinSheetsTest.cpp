// The shipped skins: every skin sheet re-dresses its kind's default sprite for sprite, so the
// re-skinners never meet a missing name, and every skin but the first looks different.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteSheet.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// A family of numbered skins held against one default sheet. Adding a skin means raising count,
// since the test below loads exactly 1 to count.
struct Kind {
    const char* prefix;       // sheet name before the two-digit number
    int count;                // sheets 01..count
    const char* defaultSheet; // what sheet 01 copies and the others recolour
};

const Kind kKinds[] = {
    {"player_spritesheet_", 24, "Art/Hero/hero"},
    {"dog_spritesheet_", 21, "Art/Companions/dog"},
};

// Pads the number to two digits: the dog kind with n = 7 gives Art/PlayerSkins/dog_spritesheet_07.
std::string SheetPath(const Kind& k, int n) {
    char num[8];
    std::snprintf(num, sizeof num, "%02d", n);
    return std::string("Art/PlayerSkins/") + k.prefix + num;
}

// Copies the sprite's rectangle out of its sheet row by row, so the result does not depend on
// where the sprite sits in the texture. The shape is not part of the result: a 2x3 and a 3x2
// sprite of one colour compare equal, so sizes need their own check.
std::vector<Pixel> PixelsOf(const Sprite& s) {
    std::vector<Pixel> out;
    for (int y = s.rect.y; y < s.rect.y + s.rect.height; ++y)
        for (int x = s.rect.x; x < s.rect.x + s.rect.width; ++x) out.push_back(s.texture->Get(x, y));
    return out;
}

// Every pixel of every sprite, in the default sheet's order of names.
std::vector<Pixel> PixelsOf(const SpriteSheet& sheet, const SpriteSheet& order) {
    std::vector<Pixel> out;
    for (const auto& s : order.sprites()) {
        auto twin = sheet.Find(s->name);
        // A missing name just shortens the result. The skin test asserts that each name exists
        // before it calls this.
        if (!twin) continue;
        auto p = PixelsOf(*twin);
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

class SkinSheets : public ::testing::Test {
  protected:
    // The root is set through a static call and ResourcesTest points it at a temporary directory,
    // so it is set again before each test here.
    void SetUp() override { Resources::SetRoot(std::string(VELKOR_SOURCE_ASSETS) + "/art"); }
    void ExpectNoErrors() {
        for (const auto& r : log_.records()) EXPECT_NE(r.level, LogLevel::Error) << r.message;
    }
    // gtest builds a new fixture object for each test, so this exists before SetUp and before the
    // first sheet is loaded.
    LogCapture log_;
};

}  // namespace

TEST_F(SkinSheets, EverySkinHoldsEveryDefaultSpriteAndOnlyTheFirstLooksLikeTheDefault) {
    for (const Kind& kind : kKinds) {
        auto base = Resources::LoadSheet(kind.defaultSheet);
        ASSERT_TRUE(base) << kind.defaultSheet;
        ASSERT_FALSE(base->sprites().empty()) << kind.defaultSheet;
        const std::vector<Pixel> basePixels = PixelsOf(*base, *base);
        // Looks already seen within this kind; the player and dog skins are not compared with each
        // other.
        std::set<std::vector<Pixel>> looks;
        for (int n = 1; n <= kind.count; ++n) {
            const std::string path = SheetPath(kind, n);
            auto skin = Resources::LoadSheet(path);
            ASSERT_TRUE(skin) << path;
            // The walk goes over the default's sprites, so extra sprites in a skin go unnoticed.
            // Equal size, pivot and pixels per unit mean a swapped sprite covers the same area at
            // the same anchor.
            for (const auto& s : base->sprites()) {
                auto twin = skin->Find(s->name);
                ASSERT_TRUE(twin) << path << " lacks " << s->name;
                EXPECT_EQ(twin->rect.width, s->rect.width) << path << " " << s->name;
                EXPECT_EQ(twin->rect.height, s->rect.height) << path << " " << s->name;
                EXPECT_EQ(twin->pivot, s->pivot) << path << " " << s->name;
                EXPECT_EQ(twin->pixelsPerUnit, s->pixelsPerUnit) << path << " " << s->name;
            }
            // Both vectors follow the default's order of names, so a skin that lists its sprites
            // in another order still lines up pixel for pixel.
            const std::vector<Pixel> pixels = PixelsOf(*skin, *base);
            if (n == 1)
                // The very sprites, so a re-skin to the default puts back what the animation set.
                EXPECT_EQ(skin, base) << path << " should be the default art unchanged";
            else
                EXPECT_NE(pixels, basePixels) << path << " looks like the default";
            // insert() reports false in second for a duplicate. Sheet 01 goes in first, so skin 5
            // fails here if it equals any of 01 to 04.
            EXPECT_TRUE(looks.insert(pixels).second) << path << " looks like an earlier skin";
        }
    }
    ExpectNoErrors();
}

// The triple-floppies pips stand in for the plain ones by name, at the same size.
TEST_F(SkinSheets, TripleFloppiesReplaceThePlainPips) {
    auto plain = Resources::LoadSheet("Art/UI/controls");
    auto triple = Resources::LoadSheet("Art/triple_floppies");
    ASSERT_TRUE(plain);
    ASSERT_TRUE(triple);
    for (const char* name : {"pip_full", "pip_empty"}) {
        auto a = plain->Find(name);
        auto b = triple->Find(name);
        ASSERT_TRUE(a) << name;
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->rect.width, a->rect.width) << name;
        EXPECT_EQ(b->rect.height, a->rect.height) << name;
        EXPECT_EQ(b->pivot, a->pivot) << name;
    }
    // The dereferences rely on the loop above, which has already asserted that both names exist in
    // both sheets. The triple pip has to differ from the plain one, and its full state from its
    // empty one.
    EXPECT_NE(PixelsOf(*triple->Find("pip_full")), PixelsOf(*plain->Find("pip_full")));
    EXPECT_NE(PixelsOf(*triple->Find("pip_full")), PixelsOf(*triple->Find("pip_empty")));
    ExpectNoErrors();
}

// Checks the names that must exist in the upgrades sheet and that no two of them share the same
// pixels, as an icon copied but not yet redrawn would.
TEST_F(SkinSheets, UpgradeIconsAndBothLevelMarksAreThere) {
    auto sheet = Resources::LoadSheet("Art/UI/upgrades");
    ASSERT_TRUE(sheet);
    std::set<std::vector<Pixel>> looks;
    for (const char* name : {"upgrade_freeze_enemies", "upgrade_dog_shield", "upgrade_money_magnet",
                             "upgrade_triple_bullets", "upgrade_double_coins",
                             "upgrade_triple_coins", "upgrade_mark_off", "upgrade_mark_on"}) {
        auto s = sheet->Find(name);
        ASSERT_TRUE(s) << name;
        EXPECT_TRUE(looks.insert(PixelsOf(*s)).second) << name << " looks like another icon";
    }
    ExpectNoErrors();
}
