/*
 * Checks how command-line arguments become options: a full headless line, faulty lines that must
 * leave an error, and the help and version flags. The lists hold the arguments alone, without a
 * program name.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"

TEST(AppOptions, HeadlessRunWithFramesSeedAndScreenshot) {
    AppOptions o = ParseOptions({"--headless", "--frames", "600", "--seed", "42", "--screenshot",
                                 "a.png", "--input", "run.input", "--event", "halloween"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    // Stops the test here when no seed was parsed, since the next line dereferences the optional.
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.input, "run.input");
    EXPECT_EQ(o.event, "halloween");
    EXPECT_EQ(ParseOptions({}).event, "") << "no event unless asked";
}

TEST(AppOptions, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        // A fragment the error must contain, so the wording around it can change without breaking
        // the case.
        const char* mentions;
    } cases[] = {
        {{"--headless", "--frames"}, "--frames needs a value"},
        {{"--headless", "--frames", "ten"}, "whole number"},
        {{"--headless", "--frames", "-1"}, "whole number"},
        {{"--headless", "--seed", "99999999999"}, "--seed"},
        {{"--frames", "10"}, "go with --headless"},
        {{"--input", "run.input"}, "go with --headless"},
        {{"--headless", "--input"}, "--input needs a value"},
        {{"--event"}, "--event needs a value"},
        {{"--fast"}, "unknown option '--fast'"},
    };
    for (const auto& c : cases) {
        AppOptions o = ParseOptions(c.args);
        // An empty error contains none of the fragments, so a bad line that is accepted fails here
        // too. The printed error shows which message came instead.
        EXPECT_NE(o.error.find(c.mentions), std::string::npos) << o.error;
    }
}

TEST(AppOptions, HelpAndVersion) {
    EXPECT_TRUE(ParseOptions({"--help"}).help);
    EXPECT_TRUE(ParseOptions({"-h"}).help);
    EXPECT_TRUE(ParseOptions({"--version"}).version);
    EXPECT_NE(UsageText("/data").find("--headless"), std::string::npos);
}
