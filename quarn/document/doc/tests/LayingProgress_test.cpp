/*
 * Checks that a laying shows its progress only once it has run for a while, and that Storno ends
 * it. Begin starts the job on the fixture's frame and clock, GoesOn reports the tiles laid so far
 * and answers whether to continue, and End closes it. What the user would have seen gathers in the
 * frame's jobProgress, which is compared whole, so order and missing entries count too.
 */
#include "doc/LayingProgress.h"

#include "doc/tests/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A laying of 100 tiles reported at 25, 50 and 100, the clock running on by
// stepMs at each reading (the first at Begin).
struct ProgressCase
{
    std::string name;
    int64_t stepMs;
    // The report at which the frame answers with Storno; 1000 lies beyond the last report of 100,
    // so such a case is never cancelled.
    int32_t cancelJobAt;
    QStringList shown;
    std::vector<bool> goesOn;
    QString cancelledArea;
};

void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class LayingProgressTest : public testing::TestWithParam<ProgressCase>
{
};

TEST_P(LayingProgressTest, ShowsALayingFeltAndEndsItOnStorno)
{
    const ProgressCase& c = GetParam();
    DocumentFixture f;
    f.clock.stepMs = c.stepMs;
    f.frame.cancelJobAt = c.cancelJobAt;
    LayingProgress progress;
    progress.Begin(f.frame, f.clock, [] { return QStringLiteral("[3 Podlaha]"); }, 100);
    EXPECT_TRUE(progress.IsRunning());
    std::vector<bool> goesOn;
    // Reports go on even after a refusal, to show that a cancelled laying keeps answering false.
    for (const int64_t laid : {25, 50, 100})
        goesOn.push_back(progress.GoesOn(laid));
    progress.End();
    EXPECT_FALSE(progress.IsRunning());
    EXPECT_EQ(f.frame.jobProgress, c.shown);
    EXPECT_EQ(goesOn, c.goesOn);
    EXPECT_EQ(progress.TakeCancelledArea(), c.cancelledArea);
    // The first call took the area's name away, so one Storno cannot be told twice.
    EXPECT_TRUE(progress.TakeCancelledArea().isEmpty());
}

const QString kShown = QStringLiteral("begin Pokládám plochu [3 Podlaha]…");

// With 300 ms a step the report of 25 comes 300 ms after Begin and shows nothing, that of 50 comes
// at 600 ms and opens the display. With 100 ms a step the last report comes at 300 ms, still too
// early.
const ProgressCase kProgressCases[] = {
    {"AShortLayingShowsNothing", 100, 1000, {}, {true, true, true}, {}},
    {"ALongLayingShowsItsShareOnceFelt", 300, 1000, {kShown, "50", "100", "end"}, {true, true, true}, {}},
    {"StornoEndsTheLayingAtOnce", 300, 50, {kShown, "50", "end"}, {true, false, false}, "[3 Podlaha]"},
};

INSTANTIATE_TEST_SUITE_P(Document, LayingProgressTest, testing::ValuesIn(kProgressCases),
                         [](const testing::TestParamInfo<ProgressCase>& info) { return info.param.name; });

// The wall clock set while an area is laid (by the user, the time
// service, a change of summer time): the progress shows once the laying has
// run kShownAfterMs, as without the change.
struct WallClockCase
{
    std::string name;
    int64_t wallChangeSeconds;
};

void PrintTo(const WallClockCase& c, std::ostream* os) { *os << c.name; }

class LayingProgressWallClockTest : public testing::TestWithParam<WallClockCase>
{
};

TEST_P(LayingProgressWallClockTest, ShowsAfterTheLayingsOwnTimeWhateverTheWallClockSays)
{
    DocumentFixture f;
    LayingProgress progress;
    progress.Begin(f.frame, f.clock, [] { return QStringLiteral("[3 Podlaha]"); }, 100);
    // Set after Begin, so the change falls within the laying. Time taken from the wall clock would
    // be wrong both ways: an hour on would show the progress at the first report, an hour back
    // would keep it hidden at the second.
    f.clock.set(f.clock.now().addSecs(GetParam().wallChangeSeconds));
    f.clock.advanceMsecs(LayingProgress::kShownAfterMs - 1);
    EXPECT_TRUE(progress.GoesOn(25));
    EXPECT_TRUE(f.frame.jobProgress.isEmpty()) << f.frame.jobProgress.join(u',').toStdString();
    f.clock.advanceMsecs(1);
    EXPECT_TRUE(progress.GoesOn(50));
    progress.End();
    EXPECT_EQ(f.frame.jobProgress, QStringList({kShown, QStringLiteral("50"), QStringLiteral("end")}));
}

const WallClockCase kWallClockCases[] = {
    {"SetAnHourOn", 3600},
    {"SetAnHourBack", -3600},
    {"SetADayBack", -86400},
    {"SetASecondOn", 1},
};

INSTANTIATE_TEST_SUITE_P(Document, LayingProgressWallClockTest, testing::ValuesIn(kWallClockCases),
                         [](const testing::TestParamInfo<WallClockCase>& info) { return info.param.name; });

} // namespace
