#include "xml/XmlTreeArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

struct GrowthCase {
    const char* name;
    // Records appended at a time.
    qsizetype run;
};

// Past the size at which the array leaves the heap for a mapping of its own,
// and grown again after it.
constexpr qsizetype kRecords = qsizetype(3) << 20;

const GrowthCase kGrowthCases[] = {
    {"OneByOne", 1},
    {"RunsAcrossEveryGrowth", 4093},
    {"OneRunStraightIntoAMapping", kRecords},
};

class TreeArrayGrowth : public testing::TestWithParam<GrowthCase> {};

TEST_P(TreeArrayGrowth, KeepsEveryRecordWhereverItsBytesMove)
{
    std::vector<uint32_t> records(static_cast<size_t>(kRecords));
    for (size_t i = 0; i < records.size(); ++i)
        records[i] = uint32_t(i * 2654435761u);
    XmlTreeArray<uint32_t> array;
    for (qsizetype at = 0; at < kRecords; at += GetParam().run) {
        const qsizetype count = std::min(GetParam().run, kRecords - at);
        if (count == 1)
            array.append(records[size_t(at)]);
        else
            array.append(records.data() + at, count);
    }
    ASSERT_EQ(array.size(), kRecords);
    qsizetype wrong = 0;
    for (qsizetype i = 0; i < kRecords; ++i)
        wrong += array[i] != records[size_t(i)] ? 1 : 0;
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Xml, TreeArrayGrowth, testing::ValuesIn(kGrowthCases),
                         [](const testing::TestParamInfo<GrowthCase>& info) { return info.param.name; });

} // namespace
} // namespace platform
