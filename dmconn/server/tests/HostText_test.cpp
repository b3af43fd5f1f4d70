#include "HostText.h"

#include <gtest/gtest.h>

#include <ostream>

namespace dmconn {
namespace {

struct TextCase {
    const char* name;
    QString text;
    QByteArray hostBytes;
};

void PrintTo(const TextCase& textCase, std::ostream* out) { *out << textCase.name; }

class HostTextTest : public ::testing::TestWithParam<TextCase> {};

// The host reads and writes its texts in CP1250, whatever the process's own
// locale says.
TEST_P(HostTextTest, TextsCrossToTheHostInItsCodePageAndBack)
{
    const TextCase& textCase = GetParam();
    EXPECT_EQ(ToHostText(textCase.text), textCase.hostBytes);
    EXPECT_EQ(FromHostText(textCase.hostBytes.constData()), textCase.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, HostTextTest,
    ::testing::Values(TextCase{"Ascii", QStringLiteral("Obklad 20x25"), QByteArray("Obklad 20x25")},
                      TextCase{"CzechLetters", QStringLiteral("Kuchyň Žluťoučký"),
                               QByteArray("Kuchy\xf2 \x8elu\x9dou\xe8k\xfd")},
                      TextCase{"EuroSign", QStringLiteral("12 €"), QByteArray("12 \x80")}));

TEST(HostTextEdgeTest, MissingTextsAndLettersTheCodePageLacks)
{
    EXPECT_TRUE(FromHostText(nullptr).isNull());
    EXPECT_EQ(ToHostText(QString()), QByteArray(""));
    EXPECT_FALSE(ToHostText(QString()).isNull());
    // The host's own conversions put '?' for a letter its code page lacks.
    EXPECT_EQ(ToHostText(QStringLiteral("Dlažba 中")), QByteArray("Dla\x9e" "ba ?"));
}

} // namespace
} // namespace dmconn
