// Only web, mail and store links reach the desktop's handler; the rest are refused and logged.
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include "tests/support/HeadlessFixture.h"

namespace {

using engine::UrlOpener;

class UrlOpenerTest : public velkor::test::HeadlessTest {};

// The check works on the text alone, so no opener is needed. A scheme is matched in lower case and
// must have something after it; a blank or newline anywhere refuses the whole link, even when its
// beginning is fine.
TEST_F(UrlOpenerTest, AcceptsOnlyWebMailAndStoreLinks) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://velkor.game/", true},
        {"http://velkor.game/x?y=1", true},
        {"mailto:feedback@velkor.game?subject=Hi%20there", true},
        {"market://details?id=com.velkor.game", true},
        {"https://", false},                       // a scheme and nothing else
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},                         // would read as the handler's own option
        {"https://velkor.game/ ; rm -rf ~", false},  // blanks never pass
        {"https://velkor.game/\nx", false},
        {"HTTPS://velkor.game/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlOpener::Acceptable(c.url), c.ok) << c.url;
}

TEST_F(UrlOpenerTest, RecordsWhatItOpensAndRefusesTheRest) {
    UrlOpener opener;
    // With launching off, accepted links are recorded without starting the desktop's handler.
    opener.SetLaunch(false);
    EXPECT_TRUE(opener.Open("https://velkor.game/"));
    EXPECT_FALSE(opener.Open(""));
    EXPECT_TRUE(log().Contains("no address set", engine::LogLevel::Warning));
    // Announced before the call that causes it, since a refused link is logged as an error. An
    // empty address is just a warning and needs no announcement.
    ExpectLoggedError("refused a link");
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    ASSERT_EQ(opener.opened().size(), 1u);
    EXPECT_EQ(opener.opened()[0], "https://velkor.game/");
}

// A space becomes %20, not a plus sign. Ü is two bytes in UTF-8, 0xC3 and 0x9C, and each byte is
// escaped separately.
TEST_F(UrlOpenerTest, EncodesASubjectForAQuery) {
    EXPECT_EQ(UrlOpener::Encode("Velkor feedback & more?"), "Velkor%20feedback%20%26%20more%3F");
    EXPECT_EQ(UrlOpener::Encode("Ü"), "%C3%9C");
}

}  // namespace
