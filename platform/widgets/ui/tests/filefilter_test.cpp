/*
 * Checks that NameFiltersFromPipes turns a string of descriptions and patterns, split by bars,
 * into the list of name filters Qt's file dialogs take, one test per row of the table.
 */
#include "ui/FileFilter.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

struct FilterCase {
    // Becomes part of the test's name, so it has to be unique and hold no spaces.
    const char* name;
    const char* filter;
    std::vector<const char*> expected;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

// A description that already shows its patterns is not given them twice, and *.* turns into *.
// Otherwise the patterns are added in brackets, with spaces for semicolons. A description with no
// pattern part yields no filter.
const std::vector<FilterCase> kFilterCases = {
    {"DescriptionWithItsPatterns", "QUARN projekt (*.xml)|*.xml||", {"QUARN projekt (*.xml)"}},
    {"DescriptionWithoutPatterns", "Obrázky|*.bmp;*.jpg||", {"Obrázky (*.bmp *.jpg)"}},
    {"EveryFileMatchesNamesWithoutADot", "Všechny soubory (*.*)|*.*||", {"Všechny soubory (*)"}},
    {"Several", "Databáze (*.mdb)|*.mdb|Vše (*.*)|*.*||", {"Databáze (*.mdb)", "Vše (*)"}},
    {"WithoutTheClosingBars", "Text|*.txt", {"Text (*.txt)"}},
    {"DescriptionWithoutPatternList", "Lone||", {}},
    {"Empty", "", {}},
};

class FileFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilterTest, GivesQtNameFilters)
{
    const FilterCase& c = GetParam();
    QStringList expected;
    for (const char* filter : c.expected)
        expected.append(QString::fromUtf8(filter));
    EXPECT_EQ(NameFiltersFromPipes(QString::fromUtf8(c.filter)), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileFilterTest, ::testing::ValuesIn(kFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform
