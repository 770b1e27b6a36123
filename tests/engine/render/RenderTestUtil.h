/*
 * Two helpers for image tests: one builds the path of a committed fixture, the other uses it to
 * find the golden image and compares a framebuffer with it pixel by pixel. On a mismatch the
 * rendered image goes to the test temp directory under the golden's name with "actual_" in front,
 * so both can be viewed side by side.
 */
#pragma once
// Shared helpers for the drawing tests: fixture paths and golden-image comparison.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Framebuffer.h"

namespace velkor::test {

inline std::string RenderFixture(const std::string& name) {
    return std::string(VELKOR_SOURCE_ASSETS) + "/../tests/fixtures/render/" + name;
}

// Compares with a committed PNG, exactly. VELKOR_UPDATE_GOLDEN=1 rewrites the file instead.
inline ::testing::AssertionResult MatchesGolden(const engine::Framebuffer& fb,
                                                const std::string& name) {
    std::string path = RenderFixture(name);
    // Just the exact text 1 rewrites; unset, empty or "0" goes on to the comparison.
    if (const char* u = std::getenv("VELKOR_UPDATE_GOLDEN"); u && std::string(u) == "1") {
        if (!fb.SavePNG(path)) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "rewrote " << path;
    }
    auto golden = engine::Framebuffer::LoadPNG(path);
    if (!golden) return ::testing::AssertionFailure() << "no golden image " << path;
    // Sizes must match before the loop, which reads both images at the same coordinates.
    if (golden->width() != fb.width() || golden->height() != fb.height())
        return ::testing::AssertionFailure() << "size differs from " << path;
    int diff = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x)
            if (fb.Get(x, y) != golden->Get(x, y)) {
                if (diff++ == 0) firstX = x, firstY = y;
            }
    if (diff == 0) return ::testing::AssertionSuccess();
    fb.SavePNG(::testing::TempDir() + "actual_" + name);
    return ::testing::AssertionFailure()
           << diff << " pixels differ from " << path << ", first at (" << firstX << ", " << firstY
           << "); actual written to " << ::testing::TempDir() << "actual_" << name;
}

}  // namespace velkor::test
