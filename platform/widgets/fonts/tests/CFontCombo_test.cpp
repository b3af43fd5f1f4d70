/*
 * Tests the listing rule on plain values, then the real combo box against the fonts installed on
 * the machine. The rule cases need no fonts, while several combo tests look for the Liberation
 * families and fail without them. Drawing is tested by comparing pixels: the delegate paints an
 * item into an image, and a second image is painted directly with the expected font and colours.
 * The last group makes a fresh combo box for each face name and checks which entry SelectFace
 * leaves current.
 */
#include "fonts/CFontCombo.h"

#include "fonts/FontListRule.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

namespace {

struct RuleCase {
    const char* name;
    QStringList formats;
    bool symbol;
    bool listed;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure message
// instead of the raw bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// The mixed family is listed because one accepted format is enough; the empty list stands for a
// family that the format lookup does not know.
const RuleCase kRuleCases[] = {
    {"TrueType", {QStringLiteral("TrueType")}, false, true},
    {"OpenTypeWithPostScriptOutlines", {QStringLiteral("CFF")}, false, true},
    {"TrueTypeSymbolFont", {QStringLiteral("TrueType")}, true, false},
    {"TypeOne", {QStringLiteral("Type 1")}, false, false},
    {"Bitmap", {QStringLiteral("PCF"), QStringLiteral("BDF")}, false, false},
    {"TypeOneAndTrueTypeFaces", {QStringLiteral("Type 1"), QStringLiteral("TrueType")}, false, true},
    {"UnknownToFontconfig", {}, false, false},
};

class FontListRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FontListRuleTest, ListsOnlyTrueTypeAndOpenTypeTextFonts)
{
    const RuleCase& c = GetParam();
    EXPECT_EQ(platform::IsListedFontFamily(c.formats, c.symbol), c.listed);
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, FontListRuleTest, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CFontComboTest : public ::testing::Test {
protected:
    // Gives -1 when the family is not listed; findText matches the whole name and its case by
    // default.
    int Row(const char* family) const { return m_combo.findText(QString::fromUtf8(family)); }

    // Item row as the drop-down list draws it.
    QImage DrawItem(int row, bool selected) const
    {
        QImage image(200, CFontCombo::kItemHeight, QImage::Format_RGB32);
        // Magenta shows up as a difference in the comparisons if the delegate leaves part of the
        // item unpainted.
        image.fill(Qt::magenta);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.state = selected ? QStyle::State_Selected : QStyle::State_None;
        QPainter painter(&image);
        m_combo.itemDelegate()->paint(&painter, option, m_combo.model()->index(row, 0));
        return image;
    }

    // The same name drawn straight in the given face, as the item should be.
    QImage DrawReference(const QString& text, const QFont& font) const
    {
        QImage image(200, CFontCombo::kItemHeight, QImage::Format_RGB32);
        image.fill(m_combo.palette().color(QPalette::Base));
        QPainter painter(&image);
        painter.setPen(m_combo.palette().color(QPalette::Text));
        painter.setFont(font);
        // Alignment and flags have to match those in the delegate's paint, or the images differ
        // even with the right font.
        painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        return image;
    }

    CFontCombo m_combo;
};

TEST_F(CFontComboTest, ListsTheInstalledOutlineFontsSorted)
{
    EXPECT_GE(Row("Liberation Sans"), 0);
    EXPECT_GE(Row("Liberation Serif"), 0);
    EXPECT_GE(Row("Liberation Mono"), 0);
    QStringList names;
    for (int i = 0; i < m_combo.count(); ++i)
        names.append(m_combo.itemText(i));
    // Sorting a copy without regard to case and finding it unchanged proves the order.
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, sorted);
}

TEST_F(CFontComboTest, ListsNoSymbolFonts)
{
    for (int i = 0; i < m_combo.count(); ++i)
        EXPECT_FALSE(QFontDatabase::writingSystems(m_combo.itemText(i)).contains(QFontDatabase::Symbol))
            << m_combo.itemText(i).toStdString();
}

TEST_F(CFontComboTest, FillingAgainReplacesTheList)
{
    const int count = m_combo.count();
    // An empty list would pass the comparison below without showing anything.
    ASSERT_GT(count, 0);
    m_combo.FillFontList();
    EXPECT_EQ(m_combo.count(), count);
}

TEST_F(CFontComboTest, EachItemIsFourteenPixelsHighWithItsFaceAtNinePoints)
{
    const int row = Row("Liberation Serif");
    ASSERT_GE(row, 0);
    const QFont font = m_combo.itemData(row, Qt::FontRole).value<QFont>();
    EXPECT_EQ(font.family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(font.pointSize(), 9);
    EXPECT_EQ(m_combo.view()->sizeHintForRow(row), 14);
}

TEST_F(CFontComboTest, NameIsDrawnInItsOwnFace)
{
    const int row = Row("Liberation Serif");
    ASSERT_GE(row, 0);
    QFont serif(QStringLiteral("Liberation Serif"));
    serif.setPointSize(9);
    QFont sans(QStringLiteral("Liberation Sans"));
    sans.setPointSize(9);
    const QImage item = DrawItem(row, false);
    EXPECT_EQ(item, DrawReference(QStringLiteral("Liberation Serif"), serif));
    // The same text in another face must differ, which shows that the comparison above can tell
    // faces apart.
    EXPECT_NE(item, DrawReference(QStringLiteral("Liberation Serif"), sans));
}

TEST_F(CFontComboTest, SelectedItemHasTheHighlightColours)
{
    const QImage selected = DrawItem(0, true);
    const QImage plain = DrawItem(0, false);
    const QPoint background(199, 0); // right of any name
    EXPECT_EQ(selected.pixelColor(background), m_combo.palette().color(QPalette::Highlight));
    EXPECT_EQ(plain.pixelColor(background), m_combo.palette().color(QPalette::Base));
}

struct FaceCase {
    const char* name;
    const char* face;
    const char* selected; // null: the first entry
};

class FontFaceSelectionTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(FontFaceSelectionTest, SelectsTheFaceItsPrefixOrItsStandIn)
{
    CFontCombo combo;
    ASSERT_GE(combo.findText(QStringLiteral("Liberation Sans")), 0) << "the test needs fonts-liberation";
    // Starts on the last entry, so that a SelectFace that does nothing is not mistaken for one
    // that chose the first.
    combo.setCurrentIndex(combo.count() - 1);
    combo.SelectFace(QString::fromUtf8(GetParam().face));
    EXPECT_EQ(combo.currentText(), GetParam().selected ? QString::fromUtf8(GetParam().selected) : combo.itemText(0));
}

INSTANTIATE_TEST_SUITE_P(Cases, FontFaceSelectionTest,
                         ::testing::Values(FaceCase{"ExactInAnyCase", "liberation serif", "Liberation Serif"},
                                           FaceCase{"Prefix", "Liberation M", "Liberation Mono"},
                                           FaceCase{"StandIn", "Arial", "Liberation Sans"},
                                           FaceCase{"Unknown", "Xyzzy Grotesk", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
