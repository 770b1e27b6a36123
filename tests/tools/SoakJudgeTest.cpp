// The soak's judgement of its curve: what counts as growth and what is left to noise.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/soak/SoakMeter.h"

namespace velkor::soak {
namespace {

// A flat curve of `minutes`, then `change` applied to each minute's sample.
std::vector<MinuteSample> Curve(int minutes, const std::function<void(MinuteSample&)>& change) {
    // The base values never vary, so a failure can come only from change. Minutes count from 1,
    // and minute is set before change runs so that it can shape the curve over time.
    std::vector<MinuteSample> c;
    for (int m = 1; m <= minutes; ++m) {
        MinuteSample s;
        s.minute = m;
        s.frames = 3600;
        s.frameMsMedian = 1.0;
        s.rssKb = 60000;
        s.heapKb = 40000;
        s.liveBlocks = 20000;
        s.objects = 1600;
        change(s);
        c.push_back(s);
    }
    return c;
}

// One curve and the verdict it must get. A bad case should disturb a single measure, because the
// test expects exactly one failure line.
struct Case {
    const char* what;
    int minutes;
    std::function<void(MinuteSample&)> change;
    bool ok;
    const char* failure;  // part of the failure line, when not ok
};

TEST(SoakJudge, HoldsTheLateMinutesToTheEarlyOnes) {
    // The growth cases scale with the minute: 100 KB a minute takes the heap from 40000 to 46000
    // KB by minute 60. The levelling case stops rising at minute 8 with 2400 KB added, inside the
    // early window of 2 to 10.
    const std::vector<Case> cases = {
        {"flat", 60, [](MinuteSample&) {}, true, ""},
        {"start-up cost and memory in minute 1 only", 60,
         [](MinuteSample& s) {
             // Minute 1 is in neither window. If it counted, its smaller heap would make the later
             // minutes look like growth.
             if (s.minute == 1) {
                 s.frameMsMedian = 5;
                 s.heapKb = 20000;
             }
         },
         true, ""},
        {"a heap that grows 100 KB a minute", 60,
         [](MinuteSample& s) { s.heapKb += 100L * s.minute; }, false, "live heap"},
        {"resident memory that grows 200 KB a minute", 60,
         [](MinuteSample& s) { s.rssKb += 200L * s.minute; }, false, "resident"},
        {"blocks that are never freed, 500 a minute", 60,
         [](MinuteSample& s) { s.liveBlocks += 500L * s.minute; }, false, "new blocks"},
        {"objects piling up, one a minute (one a run)", 60,
         [](MinuteSample& s) { s.objects += s.minute; }, false, "live objects"},
        {"memory that levels off after the first minutes", 60,
         [](MinuteSample& s) { s.heapKb += 300L * std::min(s.minute, 8); }, true, ""},
        {"frame cost that doubles by the end", 60,
         [](MinuteSample& s) { s.frameMsMedian = 1.0 + s.minute / 60.0; }, false, "frame cost"},
        {"one slow late minute among nine", 60,
         [](MinuteSample& s) {
             // Minute 58 is one of the nine late minutes, 52 to 60, and must not decide the
             // verdict alone.
             if (s.minute == 58) s.frameMsMedian = 2.0;
         },
         true, ""},
        {"five minutes: the slowing last two are judged", 5,
         [](MinuteSample& s) {
             // Five minutes give windows 2 to 3 and 4 to 5, so both late samples are 1.7 against
             // an early 1.0.
             if (s.minute >= 4) s.frameMsMedian = 1.7;
         },
         false, "frame cost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Verdict v = Judge(Curve(c.minutes, c.change), Bounds{});
        ASSERT_TRUE(v.judged);
        EXPECT_EQ(v.ok, c.ok);
        if (!c.ok) {
            // Also shows that the untouched measures raise nothing, and guards the index below.
            ASSERT_EQ(v.failures.size(), 1u);
            EXPECT_NE(v.failures[0].find(c.failure), std::string::npos) << v.failures[0];
        }
    }
}

TEST(SoakJudge, WindowsLeaveOutMinuteOneAndScaleWithTheCurve) {
    struct W {
        int minutes, earlyFrom, earlyTo, lateFrom, lateTo;
    };
    // Three minutes leave one minute to a window, five leave two, and sixty give nine.
    for (const W& w : {W{3, 2, 2, 3, 3}, W{5, 2, 3, 4, 5}, W{60, 2, 10, 52, 60}}) {
        const Verdict v = Judge(Curve(w.minutes, [](MinuteSample&) {}), Bounds{});
        EXPECT_EQ(v.earlyFrom, w.earlyFrom) << w.minutes;
        EXPECT_EQ(v.earlyTo, w.earlyTo) << w.minutes;
        EXPECT_EQ(v.lateFrom, w.lateFrom) << w.minutes;
        EXPECT_EQ(v.lateTo, w.lateTo) << w.minutes;
    }
    // Without minute 1 a single sample is left, too few for two windows.
    EXPECT_FALSE(Judge(Curve(2, [](MinuteSample&) {}), Bounds{}).judged);
}

}  // namespace
}  // namespace velkor::soak
