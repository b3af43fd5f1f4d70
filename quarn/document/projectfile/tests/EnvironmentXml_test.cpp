/*
 * Checks how the pave and pattern environments (raster, helper lines and coordinate stack) are
 * written to XML and read back. The fixture holds one environment and one stack of each kind.
 * WriteBoth turns them into a document, while ReadBoth parses bytes into two separate content
 * objects and applies these to the fixture only after both reads have passed. The tests compare
 * results as plain values through LinesOf and EntriesOf, and tables of cases cover host lines,
 * raster steps and the limits beyond which a read is refused.
 */
#include "projectfile/EnvironmentXml.h"

#include "area/tests/FakeSnapSources.h"
#include "environment/CHLine.h"
#include "environment/CPatternEnvironment.h"
#include "environment/CPaveEnvironment.h"
#include "records/CCoords.h"

#include "projectfile/tests/XmlTestSupport.h"
#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

namespace {

using projectfile_test::Parse;
using platform::XmlDocument;
using platform::XmlElement;

CCoords Entry(int32_t x, int32_t y, const QString& note = {})
{
    CCoords entry;
    entry.x = x;
    entry.y = y;
    entry.SetNote(note);
    return entry;
}

// Helper line copied out by value. The defaulted comparison covers each field, so whole vectors of
// lines can be checked with a single EXPECT_EQ.
struct Line {
    QPoint a;
    QPoint b;
    int32_t type;
    bool isDomal;
    bool operator==(const Line&) const = default;
};

// Copies the lines in list order. Lines() yields pointers, and comparing those would compare
// addresses instead of content.
std::vector<Line> LinesOf(const CDrawEnvironment& hlines)
{
    std::vector<Line> lines;
    for (const auto& line : hlines.Lines())
        lines.push_back({line->a, line->b, line->type, line->isDomal});
    return lines;
}

// Turns the stack into tuples of x, y and note in stack order, so a lost, swapped or altered entry
// makes the comparison fail.
std::vector<std::tuple<int32_t, int32_t, QString>> EntriesOf(const std::list<CCoords>& stack)
{
    std::vector<std::tuple<int32_t, int32_t, QString>> entries;
    for (const CCoords& entry : stack)
        entries.emplace_back(entry.x, entry.y, entry.GetNote());
    return entries;
}

class EnvironmentXml : public testing::Test
{
protected:
    void AddLine(CDrawEnvironment& hlines, QPoint a, QPoint b, int32_t type, bool isDomal)
    {
        auto line = std::make_unique<CHLine>(a, b, type);
        line->isDomal = isDomal;
        hlines.AddHLine(std::move(line));
    }

    XmlDocument WriteBoth()
    {
        XmlDocument document = XmlDocument::create(QStringLiteral("QuarnDoc"));
        XmlElement root = document.root();
        WritePaveEnvironmentXml(root, pave, paveStack);
        WritePatternEnvironmentXml(root, pattern, patternStack);
        return document;
    }

    // Applies both environments when neither was refused.
    LoadRefusal::Reason ReadBoth(const QByteArray& xml, bool wallsFromFile)
    {
        const XmlDocument document = Parse(xml);
        // Content is collected here first and reaches the environments only further down, so a
        // refusal in the second read also leaves the result of the first one unapplied.
        EnvironmentContent paveContent;
        EnvironmentContent patternContent;
        LoadRefusal refusal = ReadPaveEnvironmentXml(document.root(), wallsFromFile, paveContent);
        // The pattern is read only when the pave read passed, so the reason returned is that of
        // the first refusal.
        if (!refusal)
            refusal = ReadPatternEnvironmentXml(document.root(), patternContent);
        if (refusal)
            return refusal.reason;
        ApplyPaveEnvironment(std::move(paveContent), pave, paveStack);
        ApplyPatternEnvironment(std::move(patternContent), pattern, patternStack);
        return refusal.reason;
    }

    // Reading and writing the environments asks nothing of the document.
    SnappingRoles host;
    // Both environments are constructed with host, so host has to stay declared before them:
    // members are initialised in the order of their declaration.
    CPaveEnvironment pave{host};
    CPatternEnvironment pattern{host};
    std::list<CCoords> paveStack;
    std::list<CCoords> patternStack;
};

TEST_F(EnvironmentXml, EnvironmentsSurviveAWriteAndRead)
{
    pave.raster = RasterGrid{250, 125, 20, -40};
    AddLine(pave.hlines, QPoint(20, 20), QPoint(120, 20), CHLine::kHorizontal, false);
    AddLine(pave.hlines, QPoint(-5, 7), QPoint(-5, 107), CHLine::kVertical, true);
    // The entries mix a note with non-ASCII letters, an entry at the origin without a note and a
    // negative coordinate. Their order counts in the comparison.
    paveStack = {Entry(120, 45, QStringLiteral("roh u okna")), Entry(0, 0), Entry(-3, 9, QStringLiteral("žluťoučký"))};
    pattern.raster = RasterGrid{10, 20, 5, 6};
    AddLine(pattern.hlines, QPoint(1, 2), QPoint(3, 4), CHLine::kThroughTwoPoints, false);
    patternStack = {Entry(7, 8)};
    const std::vector<Line> paveLines = LinesOf(pave.hlines);
    const std::vector<Line> patternLines = LinesOf(pattern.hlines);
    const auto paveEntries = EntriesOf(paveStack);
    const QByteArray bytes = WriteBoth().toBytes();
    // Zero coordinates and an empty note have to be written out as attributes, not dropped.
    EXPECT_TRUE(bytes.contains(R"(<Coords x="0" y="0" note=""/>)")) << bytes.constData();

    // Fresh objects take the result, so values left in the fixture cannot make the comparisons
    // pass. ReadBoth would apply to the fixture's own members, hence its steps are spelled out
    // here.
    CPaveEnvironment readPave{host};
    CPatternEnvironment readPattern{host};
    std::list<CCoords> readPaveStack;
    std::list<CCoords> readPatternStack;
    const XmlDocument document = Parse(bytes);
    EnvironmentContent paveContent;
    EnvironmentContent patternContent;
    // The flag has to be true: the vertical line above is marked isDomal, and with false it would
    // be left out and the lines would no longer match paveLines.
    ASSERT_FALSE(ReadPaveEnvironmentXml(document.root(), true, paveContent));
    ASSERT_FALSE(ReadPatternEnvironmentXml(document.root(), patternContent));
    ApplyPaveEnvironment(std::move(paveContent), readPave, readPaveStack);
    ApplyPatternEnvironment(std::move(patternContent), readPattern, readPatternStack);

    EXPECT_EQ(readPave.raster.stepX, 250);
    EXPECT_EQ(readPave.raster.stepY, 125);
    EXPECT_EQ(readPave.raster.refX, 20);
    EXPECT_EQ(readPave.raster.refY, -40);
    EXPECT_EQ(LinesOf(readPave.hlines), paveLines);
    EXPECT_EQ(EntriesOf(readPaveStack), paveEntries);
    EXPECT_EQ(readPattern.raster.stepX, 10);
    EXPECT_EQ(readPattern.raster.refY, 6);
    EXPECT_EQ(LinesOf(readPattern.hlines), patternLines);
    EXPECT_EQ(EntriesOf(readPatternStack), EntriesOf(patternStack));
}

TEST_F(EnvironmentXml, EmptyEnvironmentWritesItsThreeChildrenAndReadingItBackClearsLinesAndStack)
{
    XmlDocument document = WriteBoth();
    const XmlElement element = document.root().firstChild(QStringLiteral("PaveEnvironment"));
    QStringList children;
    for (const XmlElement& child : element.children())
        children.append(child.name());
    EXPECT_EQ(children, (QStringList{"Raster", "HLineList", "CoordsList"}));
    EXPECT_TRUE(element.firstChild(QStringLiteral("HLineList")).children().isEmpty());
    EXPECT_TRUE(element.firstChild(QStringLiteral("CoordsList")).children().isEmpty());

    // The document was written while everything was still empty. Filling the lines and stacks now
    // means that the empty result below can only come from the read clearing them.
    AddLine(pave.hlines, QPoint(0, 0), QPoint(1, 1), CHLine::kThroughTwoPoints, false);
    AddLine(pattern.hlines, QPoint(0, 0), QPoint(1, 1), CHLine::kThroughTwoPoints, false);
    paveStack = {Entry(1, 2)};
    patternStack = {Entry(3, 4)};
    ReadBoth(document.toBytes(), true);
    EXPECT_EQ(pave.hlines.Count(), 0);
    EXPECT_EQ(pattern.hlines.Count(), 0);
    EXPECT_TRUE(paveStack.empty());
    EXPECT_TRUE(patternStack.empty());
}

// Without a Raster element the pattern environment is not reset: its steps, reference point and
// one line stay, and the line from the file is added behind it, giving two. RasterStepTest shows
// the other case, where a Raster clears the lines of the pave environment.
TEST_F(EnvironmentXml, PatternEnvironmentWithoutRasterKeepsItsRasterAndLinesAndAppendsTheFilesLines)
{
    pattern.raster = RasterGrid{30, 40, 1, 2};
    AddLine(pattern.hlines, QPoint(0, 0), QPoint(9, 9), CHLine::kThroughTwoPoints, false);
    ReadBoth(R"(<QuarnDoc><PatternEnvironment><HLineList>
                  <HLine aX="5" aY="6" bX="7" bY="8" type="7" isDomal="1"/>
                </HLineList></PatternEnvironment></QuarnDoc>)",
             false);
    EXPECT_EQ(pattern.raster.stepX, 30);
    EXPECT_EQ(pattern.raster.refY, 2);
    // A pattern-design line never comes from the host, whatever the file says.
    EXPECT_EQ(LinesOf(pattern.hlines), (std::vector<Line>{{QPoint(0, 0), QPoint(9, 9), 6, false},
                                                          {QPoint(5, 6), QPoint(7, 8), 7, false}}));
}

// One pave line read from a file. The field kept tells whether the line is in the environment
// afterwards, and flag is its expected isDomal, which is not looked at when kept is false.
struct HostLineCase {
    const char* name;
    const char* isDomal; // attribute text, null for none
    bool wallsFromFile;
    bool kept;
    bool flag;
};

// The text "1" marks a line as the host's, and such a line is dropped when wallsFromFile is false.
// The word "true" or a missing attribute counts as unset, so those lines stay even with
// wallsFromFile false.
const HostLineCase kHostLineCases[] = {
    {"HostLineKeptWhenTheUserOpensTheFile", "1", true, true, true},
    {"HostLineLeftOutWhenTheWallsComeFromTheHost", "1", false, false, false},
    {"WordTrueIsNotSet", "true", false, true, false},
    {"NoAttributeIsNotSet", nullptr, false, true, false},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in its
// messages instead of a dump of the struct's bytes.
void PrintTo(const HostLineCase& c, std::ostream* os) { *os << c.name; }

// EnvironmentXml already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class HostLineTest : public EnvironmentXml, public testing::WithParamInterface<HostLineCase> {};

TEST_P(HostLineTest, Reads)
{
    const HostLineCase& c = GetParam();
    // A null isDomal leaves the attribute out altogether, which is a different input from an empty
    // value.
    const QByteArray flag = c.isDomal ? QByteArray(" isDomal=\"") + c.isDomal + "\"" : QByteArray();
    ReadBoth("<QuarnDoc><PaveEnvironment><HLineList><HLine aX=\"1\" type=\"9\"" + flag +
                 "/></HLineList></PaveEnvironment></QuarnDoc>",
             c.wallsFromFile);
    ASSERT_EQ(pave.hlines.Count(), c.kept ? 1 : 0);
    if (c.kept) {
        EXPECT_EQ(pave.hlines.Lines().front()->isDomal, c.flag);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostLineTest, testing::ValuesIn(kHostLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The raster field holds the step attributes as XML text; stepX and stepY are the steps expected
// after the read.
struct StepCase {
    const char* name;
    const char* raster;
    int32_t stepX;
    int32_t stepY;
};

// Read into a laying raster of 100 x 100 through (120, 120).
const StepCase kStepCases[] = {
    {"PositiveStepsAreTaken", R"(stepX="50" stepY="25")", 50, 25},
    {"ZeroStepKeepsThePreviousStep", R"(stepX="0" stepY="25")", 100, 25},
    {"NegativeStepKeepsThePreviousStep", R"(stepX="40" stepY="-5")", 40, 100},
    {"MissingStepsKeepThePreviousSteps", "", 100, 100},
    {"StepsAtTheLimitAreTaken", R"(stepX="100000" stepY="1")", 100000, 1},
    {"StepsBeyondTheLimitKeepThePreviousSteps", R"(stepX="100001" stepY="2147483648")", 100, 100},
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class RasterStepTest : public EnvironmentXml, public testing::WithParamInterface<StepCase> {};

// Each step is judged on its own: 1 to 100000 is taken, and other values leave the earlier step.
// So stepX="40" stepY="-5" over 100 x 100 gives 40 x 100. The reference point has no such
// fallback: refY is missing from the file and becomes 0, not the earlier 120.
TEST_P(RasterStepTest, ReadsTheReferencePointAndOnlyDrawableSteps)
{
    const StepCase& c = GetParam();
    AddLine(pave.hlines, QPoint(0, 0), QPoint(1, 1), CHLine::kThroughTwoPoints, false);
    ReadBoth(QByteArray("<QuarnDoc><PaveEnvironment><Raster refX=\"7\" ") + c.raster +
                 "/></PaveEnvironment></QuarnDoc>",
             true);
    EXPECT_EQ(pave.raster.stepX, c.stepX);
    EXPECT_EQ(pave.raster.stepY, c.stepY);
    EXPECT_EQ(pave.raster.refX, 7);
    EXPECT_EQ(pave.raster.refY, 0);
    EXPECT_EQ(pave.hlines.Count(), 0); // the raster resets the environment
}

INSTANTIATE_TEST_SUITE_P(Cases, RasterStepTest, testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The y text " -3x" has to read as -3, so a leading blank is skipped and trailing characters are
// ignored. The first and last x, 0 and 24, show that the entries keep the order of the file.
TEST_F(EnvironmentXml, StackIsReadInFullWhateverItsLength)
{
    QByteArray entries;
    for (int i = 0; i < 25; ++i)
        entries += "<Coords x=\"" + QByteArray::number(i) + "\" y=\" -3x\"/>";
    ReadBoth("<QuarnDoc><PatternEnvironment><CoordsList>" + entries + "</CoordsList></PatternEnvironment></QuarnDoc>",
             true);
    ASSERT_EQ(patternStack.size(), 25u);
    EXPECT_EQ(patternStack.front().x, 0);
    EXPECT_EQ(patternStack.back().x, 24);
    EXPECT_EQ(patternStack.back().y, -3);
    EXPECT_TRUE(patternStack.back().GetNote().isEmpty());
}

// Every point of an environment keeps to the coordinate limit and an
// environment to the helper-line limit; beyond either the file is refused and
// nothing of it is applied.
struct RefusedCase {
    const char* name;
    QByteArray xml;
    LoadRefusal::Reason reason;
};

// Builds lines that differ only in aX, which stays far below the coordinate limit, so the count
// alone decides the outcome: 250 lines pass and 251 are refused.
QByteArray HelperLines(int32_t count)
{
    QByteArray lines;
    for (int32_t i = 0; i < count; ++i)
        lines += "<HLine aX=\"" + QByteArray::number(i) + "\" type=\"9\"/>";
    return "<QuarnDoc><PatternEnvironment><HLineList>" + lines + "</HLineList></PatternEnvironment></QuarnDoc>";
}

// Coordinates of 100000 either way pass and 100001 is refused, unlike a raster step, which falls
// back to its earlier value. The row with -2147483648 matters because that number has no positive
// counterpart in int32_t, so a limit check on a 32-bit absolute value would go wrong there.
const RefusedCase kRefusedCases[] = {
    {"PointsAtTheLimit",
     R"(<QuarnDoc><PaveEnvironment><Raster refX="-100000" refY="100000"/><HLineList>)"
     R"(<HLine aX="100000" aY="-100000" bX="0" bY="100000"/></HLineList>)"
     R"(<CoordsList><Coords x="100000" y="-100000"/></CoordsList></PaveEnvironment></QuarnDoc>)",
     LoadRefusal::Reason::None},
    {"RasterReferenceBeyondTheLimit",
     R"(<QuarnDoc><PaveEnvironment><Raster refX="100001"/></PaveEnvironment></QuarnDoc>)",
     LoadRefusal::Reason::OutOfRange},
    {"HelperLineAtTheEndOfThirtyTwoBits",
     R"(<QuarnDoc><PaveEnvironment><HLineList><HLine aX="-2147483648" bX="2147483647"/>)"
     R"(</HLineList></PaveEnvironment></QuarnDoc>)",
     LoadRefusal::Reason::OutOfRange},
    {"StackEntryBeyondTheLimit",
     R"(<QuarnDoc><PatternEnvironment><CoordsList><Coords x="0" y="-100001"/>)"
     R"(</CoordsList></PatternEnvironment></QuarnDoc>)",
     LoadRefusal::Reason::OutOfRange},
    {"HelperLinesAtTheLimit", HelperLines(250), LoadRefusal::Reason::None},
    {"OneHelperLineTooMany", HelperLines(251), LoadRefusal::Reason::TooManyHelperLines},
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class EnvironmentLimitTest : public EnvironmentXml, public testing::WithParamInterface<RefusedCase> {};

TEST_P(EnvironmentLimitTest, RefusesOrApplies)
{
    const RefusedCase& c = GetParam();
    // State that has to come through a refused read untouched. It is set on both environments,
    // whichever of the two the refused element belongs to.
    pave.raster = RasterGrid{30, 40, 1, 2};
    paveStack = {Entry(1, 2)};
    AddLine(pattern.hlines, QPoint(0, 0), QPoint(9, 9), CHLine::kThroughTwoPoints, false);

    ASSERT_EQ(ReadBoth(c.xml, true), c.reason);
    // Accepted rows end here, because the checks below hold only when nothing of the file was
    // applied.
    if (c.reason == LoadRefusal::Reason::None)
        return;
    EXPECT_EQ(pave.raster.stepX, 30);
    EXPECT_EQ(pave.raster.refX, 1);
    EXPECT_EQ(EntriesOf(paveStack), EntriesOf({Entry(1, 2)}));
    EXPECT_EQ(pattern.hlines.Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnvironmentLimitTest, testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
