// A small pixel map must not ask for a huge texture: one very wide row and one very tall sprite
// would otherwise be laid side by side into gigabytes.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteSheet.h"

namespace {

TEST(SheetSize, SpritesThatWouldMakeTheTextureHugeAreRefusedAndTheRestKept) {
    const std::string text = "palette\nx #ffffff\nsprite dot\nx\nsprite wide\n" +
                             std::string(30000, 'x') + "\nsprite tall\n" + [] {
                                 std::string rows;
                                 for (int i = 0; i < 15000; ++i) rows += "x\n";
                                 return rows;
                             }();
    std::vector<std::string> errors;
    auto sheet = engine::SpriteSheet::Parse(text, "bomb", &errors);
    ASSERT_EQ(sheet->sprites().size(), 2u);
    EXPECT_EQ(sheet->sprites()[0]->name, "dot");
    EXPECT_EQ(sheet->sprites()[1]->name, "wide");
    EXPECT_LE(int64_t{sheet->texture()->width()} * sheet->texture()->height(),
              engine::SpriteSheet::kMaxSheetPixels);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sprite 'tall' would make the sheet larger"), std::string::npos)
        << errors[0];
}

}  // namespace
