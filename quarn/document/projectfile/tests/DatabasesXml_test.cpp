/*
 * Tests reading and writing of the `Databases` section of a project file. A table of small XML
 * fragments pins how odd attribute values are read, a round trip through an in-memory document
 * pins what is written and read back, and a last test tells a missing section from an empty one.
 */
#include "projectfile/DatabasesXml.h"

#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::XmlDocument;
using platform::XmlElement;

// Wraps the fragment in a root element and reads from there. The parse check is an EXPECT because
// gtest's ASSERT macros need a function returning void; a failed parse is reported, but reading
// goes on.
std::optional<DatabasesXml> Read(const std::string& databases)
{
    XmlDocument document;
    EXPECT_TRUE(document.loadFromBytes(QByteArray::fromStdString("<QuarnDoc>" + databases + "</QuarnDoc>")));
    return ReadDatabasesXml(document.root());
}

// One fragment with the values expected from the section and from the filter of its only `DB`. The
// name becomes part of the test's name, so it must be unique and made of letters and digits.
struct ReaderCase
{
    const char* name;
    const char* xml;
    bool filterOn;
    int32_t actDB;
    int32_t mIndex;
    int32_t w2Index;
    int32_t h2Index;
    uint8_t cc;
};

// A filterON of "true" is off because only "1" turns it on. An empty or missing w2Index gives 1
// while an explicit "0" stays 0, and cc="261" gives 5, its low byte (261 - 256).
const ReaderCase kReaderCases[] = {
    {"FilterOnTrueReadsOff", R"(<Databases filterON="true"><DB><filter w2Index="4" h2Index="0"/></DB></Databases>)",
     false, 0, 0, 4, 0, 0},
    {"FilterOnOneReadsOn", R"(<Databases filterON="1" actDB="2"><DB><filter/></DB></Databases>)", true, 2, 0, 1, 1, 0},
    {"MissingSecondComparisonsAreLessThan", R"(<Databases><DB><filter w2Index="" cc="261"/></DB></Databases>)",
     false, 0, 0, 1, 1, 5},
    {"NegativeIndexAndSelectionReadZero", R"(<Databases actDB="-4"><DB><filter mIndex="-3"/></DB></Databases>)",
     false, 0, 0, 1, 1, 0},
};

class DatabasesReaderTest : public testing::TestWithParam<ReaderCase>
{
};

TEST_P(DatabasesReaderTest, AttributesReadByTheirRules)
{
    const ReaderCase& c = GetParam();
    const std::optional<DatabasesXml> section = Read(c.xml);
    // The ASSERTs guard the accesses after them: section, database and filter must exist before
    // they are dereferenced.
    ASSERT_TRUE(section);
    EXPECT_EQ(section->filterOn, c.filterOn);
    EXPECT_EQ(section->actDB, c.actDB);
    ASSERT_EQ(section->databases.size(), 1u);
    ASSERT_TRUE(section->databases[0].filter);
    const CTileFilter& filter = *section->databases[0].filter;
    EXPECT_EQ(filter.mIndex, c.mIndex);
    EXPECT_EQ(filter.w2Index, c.w2Index);
    EXPECT_EQ(filter.h2Index, c.h2Index);
    EXPECT_EQ(filter.cc, c.cc);
}

INSTANTIATE_TEST_SUITE_P(Databases, DatabasesReaderTest, testing::ValuesIn(kReaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DatabasesXmlTest, WrittenSectionReadsBackAndIsAlwaysPresent)
{
    XmlDocument empty = XmlDocument::create("QuarnDoc");
    XmlElement emptyRoot = empty.root();
    // Even a default section writes its element, so reading gives a value with no databases rather
    // than nothing.
    WriteDatabasesXml(emptyRoot, {});
    ASSERT_TRUE(ReadDatabasesXml(emptyRoot));
    EXPECT_TRUE(ReadDatabasesXml(emptyRoot)->databases.empty());

    DatabasesXml section;
    section.actDB = 1;
    section.actManufacturer = 2;
    section.filterOn = true;
    CTileFilter filter;
    filter.wON = true;
    // 300.5 is exact in binary, so it can be compared with EXPECT_EQ after passing through decimal
    // text.
    filter.wValue = 300.5f;
    filter.w2Index = 4;
    filter.cc = 5;
    section.databases.push_back({0, "Sample", "1", "sample", "CZ", "Sample(0)", true, 7, filter});
    section.databases.push_back({5, "Other", "2.1", "", "", "Druhá", false, 0, CTileFilter()});
    XmlDocument document = XmlDocument::create("QuarnDoc");
    XmlElement root = document.root();
    WriteDatabasesXml(root, section);

    const XmlElement db = root.firstChild("Databases").firstChild("DB");
    EXPECT_EQ(db.attribute("dbUsed"), "1");
    EXPECT_EQ(db.attribute("dbRef"), "7");
    EXPECT_EQ(db.firstChild("filter").attribute("wValue"), "300.500000");
    // Pins the count and both ends of the filter's attribute order; adding an attribute to the
    // filter means updating these.
    QStringList order;
    for (const auto& [name, value] : db.firstChild("filter").attributes())
        order << name;
    EXPECT_EQ(order.size(), 28);
    EXPECT_EQ(order.first(), "mON");
    EXPECT_EQ(order.last(), "xyValue");

    const std::optional<DatabasesXml> read = ReadDatabasesXml(root);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->actDB, 1);
    EXPECT_EQ(read->actManufacturer, 2);
    EXPECT_TRUE(read->filterOn);
    ASSERT_EQ(read->databases.size(), 2u);
    EXPECT_EQ(read->databases[1].dbID, 5);
    EXPECT_EQ(read->databases[1].alias, "Druhá");
    EXPECT_EQ(read->databases[0].textures, "sample");
    EXPECT_EQ(read->databases[0].filter->wValue, 300.5f);
    EXPECT_EQ(read->databases[0].filter->w2Index, 4);
    EXPECT_EQ(read->databases[0].filter->cc, 5);
    EXPECT_FALSE(read->databases[0].used) << "recounted, never read";
}

TEST(DatabasesXmlTest, FileWithoutTheSectionGivesNothing)
{
    // The root has another child but no `Databases`, which gives an empty optional.
    EXPECT_FALSE(Read("<TileList/>"));
}

} // namespace
