#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The update-mode import finds a stored name by its case folding where it
// once compared each row's name without case. The two agree when, for every
// character, folding keeps its length, the folded character compares equal
// to it, and characters that compare equal fold alike: names then compare
// equal exactly when they fold to the same text.
TEST(CatalogNameIndexTest, FoldingAgreesWithTheComparisonWithoutCaseForEveryCharacter)
{
    std::vector<QString> characters;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        characters.push_back(QString::fromUcs4(&code, 1));
    }
    for (const QString& character : characters) {
        const QString folded = character.toCaseFolded();
        ASSERT_EQ(folded.size(), character.size()) << character.toStdString();
        ASSERT_EQ(QString::compare(folded, character, Qt::CaseInsensitive), 0) << character.toStdString();
    }
    std::sort(characters.begin(), characters.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    for (size_t i = 1; i < characters.size(); ++i) {
        if (QString::compare(characters[i - 1], characters[i], Qt::CaseInsensitive) == 0) {
            ASSERT_EQ(characters[i - 1].toCaseFolded(), characters[i].toCaseFolded()) << characters[i].toStdString();
        }
    }
}

} // namespace
