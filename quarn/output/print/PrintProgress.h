#pragma once

#include <QString>

#include <cstdint>

// The pages a job prints: from its first page in steps of +1 or -1 until
// end (not printed), count of them.
struct PageRun
{
    int32_t first = 1;
    int32_t step = 1;
    int32_t end = 2;
    int32_t count = 1;
};

// The pages asked for, each clamped into [minPage, maxPage]; a range given
// backwards prints backwards. The open end 65535 stays as it is.
PageRun PageRunOf(int32_t fromPage, int32_t toPage, int32_t minPage, int32_t maxPage);

// The time left before the k-th of count pages, from the average time a page
// took so far: "2 min, 15 s" above a minute, "40 s" below, empty for none
// left or a one-page job.
QString RemainingTimeText(int32_t k, int32_t count, int64_t averageMsPerPage);
