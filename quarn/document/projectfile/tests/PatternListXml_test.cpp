/*
 * Checks the list of patterns a project file carries: ids, names and which pattern is active,
 * without any areas. ReadPatternListXml replaces the contents of a CPatternList and returns a map
 * from the ids it had to change to the new ones. WritePatternListXml appends a PatternList element
 * to the root it is given. The active pattern goes through the file as a position in the list, not
 * as an id.
 */
#include "projectfile/PatternListXml.h"

#include "pattern/CPattern.h"

#include "host/tests/FakeEngineRoles.h"

#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::XmlDocument;
using platform::XmlElement;

struct ReadCase
{
    std::string name;
    std::string list; // the PatternList element, or nothing
    // Ids after reading, in file order, with the renumbering already applied.
    std::vector<int32_t> ids;
    std::vector<QString> names;
    int32_t active; // list position, -1 for none
    // Old id to new id, for ids outside the pool. A repeated id is not entered, because it still
    // names the first pattern that had it.
    PatternIdMap renumbered;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class PatternListRead : public testing::TestWithParam<ReadCase>
{
protected:
    FakeEngineRoles host;
    // Built from host, which therefore has to stay declared above it.
    CPatternList list{host};
};

TEST_P(PatternListRead, NamedEmptyPatternsWithTheActiveOne)
{
    const ReadCase& c = GetParam();
    // Must be gone after the read, also when the file has no PatternList at all.
    list.Add(9, QStringLiteral("from before"), true);
    XmlDocument document;
    ASSERT_TRUE(document.loadFromBytes(QByteArray::fromStdString("<QuarnDoc>" + c.list + "</QuarnDoc>")));

    EXPECT_EQ(ReadPatternListXml(document.root(), list), c.renumbered);

    std::vector<int32_t> ids;
    std::vector<QString> names;
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        ids.push_back(list.GetAt(i)->id);
        names.push_back(list.GetAt(i)->name);
        EXPECT_TRUE(list.GetAt(i)->areas.IsEmpty());
    }
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(list.IndexOf(list.Active()), c.active);
}

const std::string kThree = R"(<Pattern id="1" name="A"/><Pattern id="2" name="B"/><Pattern id="3" name="C"/>)";

std::string ManyPatterns(int32_t count)
{
    std::string patterns;
    for (int32_t i = 1; i <= count; ++i)
        patterns += "<Pattern id=\"" + std::to_string(i) + "\" name=\"P\"/>";
    return "<PatternList>" + patterns + "</PatternList>";
}

std::vector<int32_t> OneTo(int32_t last)
{
    std::vector<int32_t> ids;
    for (int32_t i = 1; i <= last; ++i)
        ids.push_back(i);
    return ids;
}

// In IdOutsideThePoolRenumberedAndMapped the third pattern keeps its valid id 1, so 40 becomes 2
// and 0 becomes 3: free ids are given out only after the valid ones are known. An active index
// past the list gives none, while a missing one gives the first.
const ReadCase kReadCases[] = {
    {"NoSectionNoPatterns", "", {}, {}, -1, {}},
    {"SecondActive", R"(<PatternList activePatternIndex="1">)" + kThree + "</PatternList>", {1, 2, 3},
     {"A", "B", "C"}, 1, {}},
    {"MissingIndexMakesTheFirstActive", "<PatternList>" + kThree + "</PatternList>", {1, 2, 3}, {"A", "B", "C"}, 0,
     {}},
    {"IndexPastTheListNoneActive", R"(<PatternList activePatternIndex="5">)" + kThree + "</PatternList>", {1, 2, 3},
     {"A", "B", "C"}, -1, {}},
    {"MinusOneNoneActive", R"(<PatternList activePatternIndex="-1">)" + kThree + "</PatternList>", {1, 2, 3},
     {"A", "B", "C"}, -1, {}},
    {"RepeatedIdRenumbered",
     R"(<PatternList activePatternIndex="-1"><Pattern id="2" name="A"/><Pattern id="2" name="B"/></PatternList>)",
     {2, 1}, {"A", "B"}, -1, {}},
    {"IdOutsideThePoolRenumberedAndMapped",
     R"(<PatternList><Pattern id="40" name="A"/><Pattern id="0" name="B"/><Pattern id="1" name="C"/></PatternList>)",
     {2, 3, 1}, {"A", "B", "C"}, 0, {{0, 3}, {40, 2}}},
    {"AtMostThirtyOne", ManyPatterns(40), OneTo(31), std::vector<QString>(31, "P"), 0, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, PatternListRead, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return info.param.name; });

TEST(PatternListWrite, IdsNamesAndTheActivePosition)
{
    FakeEngineRoles host;
    CPatternList list(host);
    XmlDocument document = XmlDocument::create(QStringLiteral("QuarnDoc"));
    XmlElement root = document.root();
    // The first write happens on an empty list and shows that the element is written even then,
    // with -1 for no active pattern.
    WritePatternListXml(root, list);
    list.Add(4, QStringLiteral("Vzor 4"), false);
    // Added second and active: the file must say position 1, which here equals its id by chance,
    // and keep 4 before 1 unsorted.
    list.Add(1, QStringLiteral("Kříž"), true);
    WritePatternListXml(root, list);

    EXPECT_EQ(document.toBytes().toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<QuarnDoc><PatternList activePatternIndex=\"-1\"/>"
              "<PatternList activePatternIndex=\"1\"><Pattern id=\"4\" name=\"Vzor 4\"/>"
              "<Pattern id=\"1\" name=\"Kříž\"/></PatternList></QuarnDoc>\n");
}

} // namespace
