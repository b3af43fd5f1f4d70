/*
 * Checks the page range and remaining time calculations with fixed numbers; each row of kRunCases
 * runs as a test of its own, named by its first field.
 */
#include "PrintProgress.h"

#include "tables/tests/ProgramTexts.h"

#include <gtest/gtest.h>

namespace {

struct RunCase
{
    const char* name;
    int32_t from, to, minPage, maxPage;
    // The expected PageRun; end is the first page no longer printed.
    int32_t first, step, end, count;
};

class PageRuns : public ::testing::TestWithParam<RunCase>
{
};

TEST_P(PageRuns, ClampTheAskedPagesIntoTheJob)
{
    const RunCase& c = GetParam();
    const PageRun run = PageRunOf(c.from, c.to, c.minPage, c.maxPage);
    EXPECT_EQ(run.first, c.first);
    EXPECT_EQ(run.step, c.step);
    EXPECT_EQ(run.end, c.end);
    EXPECT_EQ(run.count, c.count);
}

// With a last page of 5 the end 65535 is clamped like any other number; it stays open only when
// maxPage is 65535 too. Pages 7 to 9 both clamp to 5 and leave a single page.
const RunCase kRunCases[] = {
    {"AllOfFive", 1, 65535, 1, 5, 1, 1, 6, 5},
    {"SecondToThird", 2, 3, 1, 5, 2, 1, 4, 2},
    {"Backwards", 4, 2, 1, 5, 4, -1, 1, 3},
    {"BeyondTheLastPage", 7, 9, 1, 5, 5, 1, 6, 1},
    {"OpenEndStays", 1, 65535, 1, 65535, 1, 1, 65535, 65534},
};

INSTANTIATE_TEST_SUITE_P(Print, PageRuns, ::testing::ValuesIn(kRunCases),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; });

TEST(RemainingTime, ShowsMinutesAboveAMinuteAndNothingForOnePage)
{
    ProgramTexts texts;
    // Ten pages of 15 s each: before the second, nine remain.
    EXPECT_EQ(RemainingTimeText(2, 10, 15000), "2 min, 15 s");
    // Pages 9 and 10 remain, twice 15 s.
    EXPECT_EQ(RemainingTimeText(9, 10, 15000), "30 s");
    EXPECT_EQ(RemainingTimeText(1, 10, 0), "");
    // A one-page job has no average before its page.
    EXPECT_EQ(RemainingTimeText(1, 1, 0), "");
}

} // namespace
