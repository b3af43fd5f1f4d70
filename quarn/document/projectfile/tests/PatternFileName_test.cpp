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

} // namespace
