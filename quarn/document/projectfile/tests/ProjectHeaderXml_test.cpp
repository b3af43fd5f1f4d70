/*
 * Checks the parts of a project file outside its tiles and areas: the root's attributes, the order
 * and the properties. Each part has a write function that adds to a root element and a read
 * function that takes it back, and the tests pair a round trip or a check of the written names
 * with a table of hand-made files. The parts treat bad input differently. A workspace size out of
 * range refuses the file, a VAT rate that makes no sense leaves the old one, and a property out of
 * range falls back to a fixed value.
 */
#include "projectfile/ProjectHeaderXml.h"

#include "order/COrderInfo.h"

#include "projectfile/tests/XmlTestSupport.h"
#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using projectfile_test::AttributeNames;
using projectfile_test::Parse;
using platform::XmlDocument;
using platform::XmlElement;

TEST(ProjectHeaderXmlTest, RootAttributesAreWrittenInTheirOrder)
{
    XmlDocument document = XmlDocument::create(QStringLiteral("QuarnDoc"));
    XmlElement root = document.root();
    WriteRootAttributes(root, QStringLiteral("QUARN 3.1"), 3040, 2540);
    EXPECT_EQ(AttributeNames(root), (QStringList{"quarn", "width", "height"}));
    EXPECT_TRUE(document.toBytes().contains(R"(<QuarnDoc quarn="QUARN 3.1" width="3040" height="2540")"));
}

struct RootCase {
    const char* name;
    const char* xml;
    bool isDomalProject;
    int32_t width;
    int32_t height;
    // Cases that name no reason expect the root to be accepted.
    LoadRefusal::Reason refusal = LoadRefusal::Reason::None;
};

// The match on the host's name minds upper and lower case. Numbers are read up to the first
// character that does not fit, so " 4040mm" gives 4040 and "x" gives 0. A refusal leaves both
// sizes at 0, even when the other one was proper, as 2540 is in BeyondTheLimit.
const RootCase kRootCases[] = {
    {"ProductOfTheHostMacro", R"(<QuarnDoc quarn="QUARN Domal 3.1" width="3040" height="2540"/>)", true, 3040, 2540},
    {"HostNameInLowerCase", R"(<QuarnDoc quarn="quarn domal 3.1" width="3040" height="2540"/>)", false, 3040, 2540},
    {"NoAttributes", R"(<QuarnDoc/>)", false, 0, 0},
    {"NumbersWithTrailingText", R"(<QuarnDoc quarn="QUARN 3.1" width=" 4040mm" height="x"/>)", false, 4040, 0},
    {"AtTheLimit", R"(<QuarnDoc width="100040" height="100040"/>)", false, 100040, 100040},
    {"BeyondTheLimit", R"(<QuarnDoc width="100041" height="2540"/>)", false, 0, 0,
     LoadRefusal::Reason::OutOfRange},
    {"BeyondThirtyTwoBits", R"(<QuarnDoc width="3040" height="-99999999999"/>)", false, 0, 0,
     LoadRefusal::Reason::OutOfRange},
};

void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }

class RootAttributesTest : public testing::TestWithParam<RootCase> {};

TEST_P(RootAttributesTest, Reads)
{
    const RootCase& c = GetParam();
    const XmlDocument document = Parse(c.xml);
    ProjectRootAttributes read;
    // The sizes are compared after a refusal too, so the reader may not store one before both are
    // checked.
    EXPECT_EQ(ReadRootAttributes(document.root(), read).reason, c.refusal);
    EXPECT_EQ(read.isDomalProject, c.isDomalProject);
    EXPECT_EQ(read.workspaceWidth, c.width);
    EXPECT_EQ(read.workspaceHeight, c.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, RootAttributesTest, testing::ValuesIn(kRootCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectHeaderXmlTest, OrderSurvivesAWriteAndReadUnderACzechLocale)
{
    // A default-constructed QLocale is the current default. It is kept here and put back below,
    // since the setting holds for the whole process and would otherwise reach later tests.
    const QLocale previous;
    // Czech writes a decimal comma. The file must have a point whatever the locale, both when
    // written and when read.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    COrderInfo written;
    written.orderNumber = QStringLiteral("17/2026");
    written.date = QStringLiteral("14.12.2026");
    written.seller = QStringLiteral("Jiří Dvořák");
    written.vatRate = 21.5f;
    written.customerName = QStringLiteral("Stavby s.r.o.");
    // The blank lines in the middle and at the end must survive, as must the spaces around the
    // third information line; the reader may neither trim text nor drop empty lines.
    written.customerLines = {QStringLiteral("Husova 5"), QString(), QStringLiteral("602 00 Brno"), QString()};
    written.informationTitle = QStringLiteral("Poznámka");
    written.informationLines = {QStringLiteral("první řádek"), QString(), QStringLiteral("  třetí  ")};

    XmlDocument document = XmlDocument::create(QStringLiteral("QuarnDoc"));
    XmlElement root = document.root();
    WriteOrderXml(root, written);
    const QByteArray bytes = document.toBytes();
    EXPECT_TRUE(bytes.contains(R"(dph="21.5")")) << bytes.constData();

    // The bytes are parsed anew, so the read sees what a saved file would hold, escaping and
    // encoding included.
    COrderInfo read;
    ReadOrderXml(Parse(bytes.constData()).root(), read);
    QLocale::setDefault(previous);

    EXPECT_EQ(read.orderNumber, written.orderNumber);
    EXPECT_EQ(read.date, written.date);
    EXPECT_EQ(read.seller, written.seller);
    EXPECT_EQ(read.vatRate, 21.5f);
    EXPECT_EQ(read.customerName, written.customerName);
    EXPECT_EQ(read.customerLines, written.customerLines);
    EXPECT_EQ(read.informationTitle, written.informationTitle);
    EXPECT_EQ(read.informationLines, written.informationLines);
}

struct OrderCase {
    const char* name;
    const char* xml;
    float vatRate;
    const char* customerName;
    // All information lines expected after the read, including those kept from before.
    std::vector<const char*> lines;
};

// Read into an order that holds: VAT 20.0, customer "Starý", one line "dříve".
const OrderCase kOrderCases[] = {
    {"VatWithOneDecimal", R"(<QuarnDoc><Order dph="21.5"/></QuarnDoc>)", 21.5f, "Starý", {"dříve"}},
    {"EmptyVatKeepsTheRate", R"(<QuarnDoc><Order dph=""/></QuarnDoc>)", 20.0f, "Starý", {"dříve"}},
    {"VatAboveAHundredKeepsTheRate", R"(<QuarnDoc><Order dph="1e300"/></QuarnDoc>)", 20.0f, "Starý", {"dříve"}},
    {"NegativeVatKeepsTheRate", R"(<QuarnDoc><Order dph="-0.5"/></QuarnDoc>)", 20.0f, "Starý", {"dříve"}},
    {"InfoWithoutLinesKeepsTheLines", R"(<QuarnDoc><Order><Info title="T"/></Order></QuarnDoc>)", 20.0f, "Starý",
     {"dříve"}},
    {"OneEmptyLine", R"(<QuarnDoc><Order><Info><Line/></Info></Order></QuarnDoc>)", 20.0f, "Starý", {""}},
    {"CustomerInsideOrder", R"(<QuarnDoc><Order><Customer name="Nový"/></Order></QuarnDoc>)", 20.0f, "Nový",
     {"dříve"}},
    {"CustomerBelowTheRootIsIgnored", R"(<QuarnDoc><Order/><Customer name="Nový"/></QuarnDoc>)", 20.0f, "Starý",
     {"dříve"}},
    {"NoOrderChangesNothing", R"(<QuarnDoc><Info><Line>x</Line></Info></QuarnDoc>)", 20.0f, "Starý", {"dříve"}},
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

// The order read into gets its customer and line in the test, while the rate of 20.0 is the one a
// new COrderInfo starts with.
class OrderReadTest : public testing::TestWithParam<OrderCase> {};

// Absent and empty differ. An Info without any Line keeps the old lines, but one empty Line
// replaces them with a list of one empty text. Customer and Info count inside Order only; directly
// below the root they are ignored.
TEST_P(OrderReadTest, ReplacesOnlyWhatTheFileCarries)
{
    const OrderCase& c = GetParam();
    COrderInfo order;
    order.customerName = QStringLiteral("Starý");
    order.informationLines = {QStringLiteral("dříve")};
    ReadOrderXml(Parse(c.xml).root(), order);
    EXPECT_EQ(order.vatRate, c.vatRate);
    EXPECT_EQ(order.customerName, QString::fromUtf8(c.customerName));
    QStringList lines;
    for (const char* line : c.lines)
        lines.append(QString::fromUtf8(line));
    EXPECT_EQ(order.informationLines, lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrderReadTest, testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectHeaderXmlTest, PropertiesAreWrittenInTheirOrderAndReadBack)
{
    // The values follow the order of the members, which is also that of the attributes below: 7 is
    // snapTreshold, 12 coordsStack, 30 and 40 are wsX and wsY. They all differ, apart from none
    // being left at its default by accident, so two swapped members show up.
    const ProjectProperties written{7, 1, 2, 12, 8, 3, 0x112233, 30, 40};
    XmlDocument document = XmlDocument::create(QStringLiteral("QuarnDoc"));
    XmlElement root = document.root();
    WritePropertiesXml(root, written);
    // The names are those of the file, spelling included. Correcting snapTreshold would make
    // existing files lose that value on reading.
    EXPECT_EQ(AttributeNames(root.firstChild(QStringLiteral("Properties"))),
              (QStringList{"snapTreshold", "snapType", "snapTarget", "coordsStack", "paveThickness", "gap",
                           "gapColor", "wsX", "wsY"}));

    ProjectProperties read;
    EXPECT_TRUE(ReadPropertiesXml(Parse(document.toBytes().constData()).root(), read));
    EXPECT_EQ(read, written);
}

struct PropertiesCase {
    const char* name;
    const char* xml;
    // Whether a Properties element is there, which is what the reader returns; an element without
    // attributes still counts as found.
    bool found;
    // The full set after reading, so a value the file does not mention is checked to be unchanged.
    ProjectProperties expected;
};

// Read into the values {7, 1, 2, 12, 8, 3, 0x112233, 30, 40}.
const PropertiesCase kPropertiesCases[] = {
    {"NoElementChangesNothing", "<QuarnDoc/>", false, {7, 1, 2, 12, 8, 3, 0x112233, 30, 40}},
    {"AbsentAttributesKeepTheCurrentValues", "<QuarnDoc><Properties/></QuarnDoc>", true,
     {7, 1, 2, 12, 8, 3, 0x112233, 30, 40}},
    {"EmptyAttributeKeepsTheCurrentValue", R"(<QuarnDoc><Properties gap="" gapColor="255"/></QuarnDoc>)", true,
     {7, 1, 2, 12, 8, 3, 255, 30, 40}},
    {"MarginsBelowTwentyGiveTwenty", R"(<QuarnDoc><Properties wsX="5" wsY="-3"/></QuarnDoc>)", true,
     {7, 1, 2, 12, 8, 3, 0x112233, 20, 20}},
    {"ThresholdAndStackThatCannotWorkGiveTheDefaults",
     R"(<QuarnDoc><Properties snapTreshold="0" coordsStack="-1"/></QuarnDoc>)", true,
     {5, 1, 2, 10, 8, 3, 0x112233, 30, 40}},
    {"SnapTypeOutOfRangeGivesZero", R"(<QuarnDoc><Properties snapType="3"/></QuarnDoc>)", true,
     {7, 0, 2, 12, 8, 3, 0x112233, 30, 40}},
    {"ValuesAtTheLimitAreKept",
     R"(<QuarnDoc><Properties snapTreshold="100000" coordsStack="100000" paveThickness="100000" gap="100000" )"
     R"(wsX="100000" wsY="100000" snapTarget="1"/></QuarnDoc>)",
     true, {100000, 1, 1, 100000, 100000, 100000, 0x112233, 100000, 100000}},
    {"ValuesBeyondTheLimitGiveTheDefaults",
     R"(<QuarnDoc><Properties snapTreshold="99999999999" coordsStack="100001" paveThickness="2147483648" )"
     R"(gap="-2147483649" wsX="100001" wsY="99999999999" snapTarget="4"/></QuarnDoc>)",
     true, {5, 1, 3, 10, 5, 5, 0x112233, 20, 20}},
};

// Lets a failure show the case's name instead of raw memory.
void PrintTo(const PropertiesCase& c, std::ostream* os) { *os << c.name; }

class PropertiesReadTest : public testing::TestWithParam<PropertiesCase> {};

// Three results are possible for an attribute: a proper value is taken, an absent or empty one
// keeps what was there, and one out of range gives the default. A gap of -2147483649 thus gives 5,
// not the 3 from before, and a margin of 5 is raised to 20.
TEST_P(PropertiesReadTest, Reads)
{
    const PropertiesCase& c = GetParam();
    ProjectProperties properties{7, 1, 2, 12, 8, 3, 0x112233, 30, 40};
    EXPECT_EQ(ReadPropertiesXml(Parse(c.xml).root(), properties), c.found);
    EXPECT_EQ(properties, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PropertiesReadTest, testing::ValuesIn(kPropertiesCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
