/*
 * Checks how a pattern's name becomes part of a file path and how long it may be. PatternFilePath
 * joins a prefix, the cleaned name and a suffix. PatternNameBytesLeft tells how many bytes a
 * prefix leaves for the name, and PatternFileNameFits decides whether a name keeps within them.
 * Both tests run over tables whose rows also supply the test names.
 */
#include "projectfile/PatternFileName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct NameCase
{
    std::string name;
    QString patternName;
    QString file;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class PatternFileNames : public testing::TestWithParam<NameCase> {};

TEST_P(PatternFileNames, NameIsOneComponentInTheProjectsFolder)
{
    EXPECT_EQ(PatternFilePath(QStringLiteral("/home/tiler/bath_"), GetParam().patternName, QStringLiteral(".xml")),
              QStringLiteral("/home/tiler/bath_") + GetParam().file);
}

// Slashes, backslashes and control characters each become one underscore, and so does each dot in
// a run of two or more, while a single dot stays. So "../../etc/x" starts with six underscores:
// two dots, a slash, two dots and a slash.
const NameCase kNameCases[] = {
    {"PlainNameStays", QStringLiteral("Vzor 1"), QStringLiteral("Vzor 1.xml")},
    {"CzechLettersStay", QStringLiteral("Kříž"), QStringLiteral("Kříž.xml")},
    {"SingleDotStays", QStringLiteral("v1.2"), QStringLiteral("v1.2.xml")},
    {"SeparatorsReplaced", QStringLiteral("../../etc/x"), QStringLiteral("______etc_x.xml")},
    {"BackslashReplaced", QStringLiteral("a\\b"), QStringLiteral("a_b.xml")},
    {"DotRunReplaced", QStringLiteral("a...b"), QStringLiteral("a___b.xml")},
    {"ControlCharactersReplaced", QStringLiteral("a\nb\tc") + QChar(0x7f), QStringLiteral("a_b_c_.xml")},
    {"EmptyName", QString(), QStringLiteral(".xml")},
};
INSTANTIATE_TEST_SUITE_P(Cases, PatternFileNames, testing::ValuesIn(kNameCases),
                         [](const auto& info) { return info.param.name; });

// What is left of the 255 bytes beside the project's name is the limit a
// name is held to: a name of exactly that many bytes fits, one byte more
// does not.
struct RoomCase
{
    std::string name;
    QString prefix;
    qsizetype bytesLeft;
};

void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

class PatternNameRoom : public testing::TestWithParam<RoomCase> {};

TEST_P(PatternNameRoom, ANameFitsUpToTheBytesLeft)
{
    const RoomCase& c = GetParam();
    ASSERT_EQ(PatternNameBytesLeft(c.prefix), c.bytesLeft);
    if (c.bytesLeft == 0) {
        EXPECT_TRUE(PatternFileNameFits(c.prefix, QString()));
        EXPECT_FALSE(PatternFileNameFits(c.prefix, QStringLiteral("a")));
        return;
    }
    // The letter ř takes two bytes in UTF-8, so 249 bytes left give 124 letters (248 bytes) plus
    // one 'a', only 125 characters. A check that counted characters would accept the longer names
    // below.
    const QString czech(c.bytesLeft / 2, QChar(u'ř'));
    const QString fitting = c.bytesLeft % 2 ? czech + u'a' : czech;
    EXPECT_TRUE(PatternFileNameFits(c.prefix, fitting));
    EXPECT_FALSE(PatternFileNameFits(c.prefix, fitting + u'a'));
    EXPECT_FALSE(PatternFileNameFits(c.prefix, czech + u'ř' + u'ř'));
}

// A project name that already exceeds the 255 bytes gives 0, not a negative number.
const RoomCase kRoomCases[] = {
    // "Bez názvu_" and ".xml": 10 + 1 + 4 bytes.
    {"UntitledProject", QStringLiteral("/tmp/Bez názvu_"), 240},
    {"OnlyTheFileNameCounts", QStringLiteral("/a/very/long/folder/name/p_"), 249},
    {"NoRoomLeft", QStringLiteral("/tmp/") + QString(250, u'p') + u'_', 0},
    {"LessThanNothingLeft", QStringLiteral("/tmp/") + QString(300, u'p') + u'_', 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, PatternNameRoom, testing::ValuesIn(kRoomCases),
                         [](const auto& info) { return info.param.name; });

} // namespace
