// Terminus text: glyphs, lines, wrapping, alignment and crisp pixels.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <set>

#include "tests/engine/ui/UITestSupport.h"

namespace velkor::test {
namespace {

using engine::Color;
using engine::DefaultControls;
using engine::Framebuffer;
using engine::Pixel;
using engine::PixelFromColor;
using engine::Text;
using engine::TextAnchor;

constexpr Color kCream = Color::FromHex(0xfff4d6);
// Fills every framebuffer before the UI is drawn. Tests take any pixel of another colour as ink,
// so it must stay different from kCream.
constexpr Pixel kNight = engine::PixelFromHex(0x0b0a1f);

// Builds texts on a fresh canvas and draws the UI alone over a plain background, so that tests can
// judge the result pixel by pixel. No frame needs to be ticked: tests call Layout or draw directly
// with the screen size they want.
class TextTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = DefaultControls::CreateCanvas("C", 0, 1);
    }
    // The rectangle is centred on the canvas. The default 300 by 100 covers x 170 to 470 and y 130
    // to 230 in a 640 by 360 framebuffer.
    Text* make(const std::string& s, engine::Vector2 size = {300, 100},
               TextAnchor a = TextAnchor::UpperLeft) {
        return DefaultControls::CreateText(canvas->transform(), "T", s, 16, kCream, {0, 0}, size,
                                           a);
    }
    Framebuffer draw(int w = 640, int h = 360) {
        Framebuffer fb(w, h, kNight);
        ui().DrawInto(fb);
        return fb;
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(TextTest, TheDefaultFontIsTerminusWithCyrillic) {
    auto font = engine::Font::Default();
    ASSERT_TRUE(font) << "fonts-terminus must be installed";
    // The first letter is left out so that the path matches whether the file name is capitalised
    // or not.
    EXPECT_NE(font->path().find("erminus"), std::string::npos);
    TTF_Font* face = font->At(16);
    ASSERT_NE(face, nullptr);
    // The result is the glyph's index, and 0 means the font lacks it. The letter ё is worth its
    // own check because Unicode places it outside the run from А to я.
    for (uint32_t cp : {U'V', U'ж', U'Я', U'ё'})
        EXPECT_TRUE(TTF_GlyphIsProvided32(face, cp)) << std::hex << cp;
}

TEST_F(TextTest, LatinAndCyrillicDrawDistinctNonEmptyGlyphsInSolidColour) {
    // Holds the pixels of each string drawn so far. VELKOR and ВЕЛКОР have six letters each, so if
    // missing letters were all drawn as one same mark the two could look alike, and insert would
    // report a duplicate.
    std::set<std::vector<Pixel>> seen;
    for (const char* s : {"VELKOR", "ВЕЛКОР", "Привет, мир", "ЖФЩ"}) {
        SCOPED_TRACE(s);
        // The previous string's canvas is switched off first; otherwise its text would be drawn
        // into the same pixels as the new one.
        canvas->gameObject().SetActive(false);
        canvas = DefaultControls::CreateCanvas("C", 0, 1);
        make(s, {300, 40}, TextAnchor::MiddleCenter);
        Framebuffer fb = draw();
        std::vector<Pixel> area;
        int lit = 0;
        // The loops cover exactly the text's 300 by 40 box, centred on 320, 180.
        for (int y = 160; y < 200; ++y)
            for (int x = 170; x < 470; ++x) {
                Pixel p = fb.Get(x, y);
                area.push_back(p);
                if (p == kNight) continue;
                ++lit;
                // Solid rendering: a text pixel is the text's colour, never a blend.
                ASSERT_EQ(p, PixelFromColor(kCream)) << x << "," << y;
            }
        EXPECT_GT(lit, 30);
        EXPECT_TRUE(seen.insert(area).second) << "looks like another string (missing glyphs?)";
        EXPECT_EQ(CountDiffering(fb, {0, 0, 640, 160}, kNight), 0) << "nothing outside";
    }
}

TEST_F(TextTest, LineBreaksWrappingAndTruncation) {
    Text* t = make("PLAY\nQUIT");
    EXPECT_EQ(t->lines(), (std::vector<std::string>{"PLAY", "QUIT"}));
    t->text = "A\\nB";  // the written two characters stay as they are
    EXPECT_EQ(t->lines(), (std::vector<std::string>{"A\\nB"}));

    t->text = "one two three four five six";
    // The new width needs a Layout before lines() is read. Later changes of the text alone are
    // read without one, so they wrap at the width already laid out.
    t->rectTransform().sizeDelta = {60, 200};
    ui().Layout(640, 360);
    ASSERT_GT(t->lines().size(), 2u);
    EXPECT_LE(t->renderedWidth(), 60);
    EXPECT_EQ(t->lines().front(), "one two");

    t->text = "ПЕРЕРАСПРЕДЕЛЕНИЕ";  // one word, wider than the line: split between letters
    EXPECT_GT(t->lines().size(), 1u);
    EXPECT_LE(t->renderedWidth(), 60);
    std::string joined;
    // Putting the pieces together in order must give the word back, so the split may neither drop
    // a letter nor add a hyphen.
    for (const auto& l : t->lines()) joined += l;
    EXPECT_EQ(joined, t->text) << "no letter lost or cut in half";

    t->text = "1\n2\n3\n4\n5";
    // Two lines of 16 pixels take 32 of the 40 units, and a third would need 48, so it is dropped
    // whole.
    t->rectTransform().sizeDelta = {60, 40};
    t->verticalOverflow = engine::VerticalWrapMode::Truncate;
    ui().Layout(640, 360);
    EXPECT_EQ(t->lines().size(), 2u) << "only whole lines that fit in 40 units of 16-pixel text";
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    t->verticalOverflow = engine::VerticalWrapMode::Overflow;
    EXPECT_EQ(t->lines().size(), 5u);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInItsRectangle) {
    struct Case {
        TextAnchor anchor;
        bool left, right, top,
            bottom;  // which rectangle edges the ink reaches (within a glyph's side bearing)
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, true, false, true, false},
        {TextAnchor::LowerRight, false, true, false, true},
        {TextAnchor::MiddleCenter, false, false, false, false},
    };
    for (const auto& c : cases) {
        canvas->gameObject().SetActive(false);
        canvas = DefaultControls::CreateCanvas("C", 0, 1);
        make("HI", {200, 100}, c.anchor);
        Framebuffer fb = draw();
        // The rectangle spans x 220..420, y 130..230 in framebuffer pixels.
        int minX = 640, maxX = -1, minY = 360, maxY = -1;
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 640; ++x)
                if (fb.Get(x, y) != kNight) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        // maxX starts at -1 and keeps that value when nothing is drawn, so a blank frame stops
        // here instead of giving meaningless edges.
        ASSERT_GE(maxX, 0);
        EXPECT_EQ(minX - 220 <= 4, c.left);
        // 419 and 229 are the last pixels inside the rectangle, whose far edges are exclusive. Ink
        // at most 4 pixels from an edge counts as reaching it.
        EXPECT_EQ(419 - maxX <= 4, c.right);
        EXPECT_EQ(minY - 130 <= 4, c.top);
        EXPECT_EQ(229 - maxY <= 4, c.bottom);
        if (c.anchor == TextAnchor::MiddleCenter) {
            EXPECT_NEAR((minX + maxX) / 2.0, 320, 2);
        }
    }
}

TEST_F(TextTest, ScaledCanvasRendersBiggerWholePixelGlyphs) {
    Text* t = make("SCORE 120", {300, 40});
    ui().Layout(640, 360);
    const int h1 = t->renderedHeight();
    ui().Layout(1280, 720);  // scale factor 2
    // The rendered height is measured in screen pixels, not canvas units, so doubling the scale
    // doubles it.
    EXPECT_EQ(t->renderedHeight(), 2 * h1);
    Framebuffer fb = draw(1280, 720);
    std::set<Pixel> colours;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) colours.insert(fb.Get(x, y));
    // Exactly two colours means that scaling made no in-between shades: the larger glyphs are
    // still either fully text or fully background.
    EXPECT_EQ(colours, (std::set<Pixel>{kNight, PixelFromColor(kCream)}));
}

TEST_F(TextTest, EmptyTextAndZeroSizeDrawNothing) {
    make("");
    Text* tiny = make("X", {0, 0});
    // The scale is zero as well as the rectangle, so the letter has no size left to be drawn at.
    tiny->transform().SetLocalScale({0, 0, 1});
    Framebuffer fb = draw();
    EXPECT_EQ(CountDiffering(fb, {0, 0, 640, 360}, kNight), 0);
}

}  // namespace
}  // namespace velkor::test
