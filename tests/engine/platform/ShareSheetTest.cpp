/*
 * These tests send payloads of text, a picture or both through the share sheet and check what
 * comes out. The desktop form writes numbered files into a share folder and puts the text on the
 * clipboard, or in the log when there is no video subsystem. The recording form keeps payloads in
 * memory instead. Send reports success as a bool, and a failure also logs its reason as a warning.
 */
#include "engine/platform/ShareSheet.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/platform/Files.h"
#include "tests/support/HeadlessFixture.h"

namespace velkor::test {
namespace {

using engine::ShareImage;
using engine::SharePayload;
using engine::ShareSheet;

// A 3 x 2 picture with a different colour in each pixel.
std::shared_ptr<const ShareImage> Picture() {
    auto p = std::make_shared<ShareImage>();
    p->width = 3;
    p->height = 2;
    // The top byte keeps each pixel opaque. The largest product, 5 * 0x2a1f13 = 0xd29b5f, stays
    // within the low 24 bits, so the colours remain distinct and do not disturb the alpha.
    for (uint32_t i = 0; i < 6; ++i) p->pixels.push_back(0xff000000u | (i * 0x2a1f13u));
    return p;
}

// Callers pass an empty text or a null image to leave that part out; deciding what such a payload
// means is left to the sheet.
SharePayload Payload(std::string text, std::shared_ptr<const ShareImage> image) {
    SharePayload p;
    p.AddText(std::move(text));
    p.AddImage(std::move(image));
    return p;
}

class ShareSheetTest : public HeadlessTest {
  protected:
    ShareSheet& sheet() { return runtime().Service<ShareSheet>(); }
    std::string Folder() { return dataDir() + "/share"; }
};

TEST_F(ShareSheetTest, DesktopFormWritesThePictureAndTextIntoTheShareFolder) {
    ASSERT_TRUE(sheet().Send(Payload("I scored 12 points", Picture())));
    EXPECT_EQ(engine::Files::ReadFile(Folder() + "/velkor-1.txt"), "I scored 12 points");
    SDL_Surface* png = IMG_Load((Folder() + "/velkor-1.png").c_str());
    ASSERT_NE(png, nullptr);
    // The loader picks a surface format to suit the file, so the picture is converted to a known
    // byte order before its pixels are compared as 32-bit values.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 3);
    EXPECT_EQ(rgba->h, 2);
    const auto want = Picture();
    // The pitch is a row's length in bytes and may include padding, so it is divided by 4 to step
    // in pixels. The expected picture has no padding and uses its width of 3.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(static_cast<const uint32_t*>(rgba->pixels)[y * rgba->pitch / 4 + x],
                      want->pixels[y * 3 + x])
                << x << "," << y;
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    // Headless there is no clipboard: the text is logged instead.
    EXPECT_TRUE(log().Contains("Share text (no clipboard here): I scored 12 points"));
}

// Numbering goes on from the highest number present, here 7, so the shares become 8 and 9. The x9
// name is not a number and must not push it to 10. The second share gets 9 although 8 exists just
// as a picture, so both kinds of file share one sequence.
TEST_F(ShareSheetTest, LaterSharesNeverOverwriteEarlierOnes) {
    ASSERT_TRUE(engine::Files::EnsureDirectory(Folder()));
    ASSERT_TRUE(engine::Files::WriteFileAtomic(Folder() + "/velkor-7.txt", "kept"));
    ASSERT_TRUE(engine::Files::WriteFileAtomic(Folder() + "/velkor-x9.txt", "not a share"));
    ASSERT_TRUE(sheet().Send(Payload("", Picture())));  // a picture alone
    ASSERT_TRUE(sheet().Send(Payload("text alone", nullptr)));
    EXPECT_EQ(engine::Files::ReadFile(Folder() + "/velkor-7.txt"), "kept");
    EXPECT_TRUE(engine::Files::Exists(Folder() + "/velkor-8.png"));
    EXPECT_FALSE(engine::Files::Exists(Folder() + "/velkor-8.txt"));
    EXPECT_EQ(engine::Files::ReadFile(Folder() + "/velkor-9.txt"), "text alone");
    EXPECT_FALSE(engine::Files::Exists(Folder() + "/velkor-9.png"));
}

TEST_F(ShareSheetTest, WithAVideoSubsystemTheTextGoesOnTheClipboard) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    const std::string saved = before ? before : "";
    // The dummy driver gives SDL a video subsystem, and with it a clipboard, without needing a
    // display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_TRUE(sheet().Send(Payload("I scored 3 points", Picture())));
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "I scored 3 points");
    // SDL hands the caller an allocated copy, which must be released with SDL_free.
    SDL_free(clip);
    EXPECT_FALSE(log().Contains("no clipboard here"));
    // The subsystem and the variable belong to the whole process, so both are put back for the
    // tests that follow.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (before)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

TEST_F(ShareSheetTest, FailuresAreReportedAndLoggedWithTheirReason) {
    auto broken = std::make_shared<ShareImage>(*Picture());
    // Leaves 5 pixels in a picture that still claims 3 x 2.
    broken->pixels.pop_back();
    struct Case {
        const char* what;
        SharePayload payload;
        const char* reason;
    };
    const Case cases[] = {
        {"nothing in it", Payload("", nullptr), "nothing to share"},
        {"an empty picture", Payload("", std::make_shared<ShareImage>()), "nothing to share"},
        {"pixels short of the size", Payload("t", broken), "do not match its size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two cases expect the same reason, so the log is emptied to keep one case's line from
        // satisfying the next.
        log().Clear();
        EXPECT_FALSE(sheet().Send(c.payload));
        EXPECT_TRUE(log().Contains(c.reason, engine::LogLevel::Warning));
    }
    EXPECT_FALSE(std::filesystem::exists(Folder() + "/velkor-1.txt"))
        << "a failed share leaves nothing half-written";
    EXPECT_FALSE(std::filesystem::exists(Folder() + "/velkor-1.png"));
}

TEST_F(ShareSheetTest, AFileInTheShareFoldersPlaceFailsTheShare) {
    // A plain file takes the folder's name, so the folder cannot be made. The share must fail
    // without replacing that file.
    ASSERT_TRUE(engine::Files::WriteFileAtomic(Folder(), "in the way"));
    EXPECT_FALSE(sheet().Send(Payload("t", Picture())));
    EXPECT_TRUE(log().Contains("cannot make the share folder", engine::LogLevel::Warning));
    EXPECT_EQ(engine::Files::ReadFile(Folder()), "in the way");
}

TEST_F(ShareSheetTest, TheRecordingFormKeepsPayloadsAndFailsWhenTold) {
    // From here on Send goes to the recorder, which the returned reference lets the test inspect
    // and control.
    engine::RecordingShare& rec = sheet().UseRecording();
    ASSERT_TRUE(sheet().Send(Payload("hello", Picture())));
    ASSERT_EQ(rec.shared.size(), 1u);
    EXPECT_EQ(rec.shared[0].text, "hello");
    EXPECT_EQ(rec.shared[0].image->pixels, Picture()->pixels);
    rec.fail = true;
    EXPECT_FALSE(sheet().Send(Payload("again", Picture())));
    // A share told to fail is not recorded, so the count stays at 1.
    EXPECT_EQ(rec.shared.size(), 1u);
    EXPECT_TRUE(log().Contains("Share failed: told to fail", engine::LogLevel::Warning));
    EXPECT_FALSE(std::filesystem::exists(Folder())) << "nothing reached the desktop form";
}

}  // namespace
}  // namespace velkor::test
