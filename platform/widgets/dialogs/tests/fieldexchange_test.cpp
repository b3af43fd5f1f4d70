/*
 * Checks both directions of the field exchange on real widgets, with ScriptedUiServices recording
 * the message ids instead of a user reading them. The table-driven test sends one text through one
 * FieldReader method and then reads a second field that is bound to be refused, so the recorded
 * messages show whether the reader was still reading. The other test sets controls of a
 * CFieldDialog by name and watches which signals and state changes follow.
 */
#include "dialogs/FieldExchange.h"
#include "ui/ScriptedUiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr int kField = 1134;
constexpr int kOther = 1135;

// One row serves all three kinds because a double holds each 32-bit integer exactly, so the bounds
// can be cast back without loss. The expected value is not looked at when refusedWith is set.
struct ReadCase {
    const char* name;
    const char* text;
    enum Kind { Whole, Unsigned, Real } kind;
    double min;
    double max;
    double expected;       // the value read, when accepted
    uint32_t refusedWith;  // the message id, 0 when accepted
};

class FieldReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FieldReaderTest, ReadsOrRefusesWithOneMessageAndKeepsTheValue)
{
    const ReadCase& c = GetParam();
    QWidget dialog;
    // The edits need the dialog as an ancestor, since the reader finds them with findChild; the
    // dialog also deletes them.
    auto* edit = new QLineEdit(QString::fromUtf8(c.text), &dialog);
    edit->setObjectName(ControlName(kField));
    auto* other = new QLineEdit(QStringLiteral("nonsense"), &dialog);
    other->setObjectName(ControlName(kOther));
    ScriptedUiServices ui;
    FieldReader reader(dialog, ui);

    // No accepted case expects these start values, so a target that was not written can be told
    // from one that was.
    int32_t whole = -7;
    uint32_t unsignedValue = 7;
    float real = -7.0f;
    switch (c.kind) {
    case ReadCase::Whole: reader.Whole(kField, whole, int32_t(c.min), int32_t(c.max)); break;
    case ReadCase::Unsigned: reader.Unsigned(kField, unsignedValue, uint32_t(c.min), uint32_t(c.max)); break;
    case ReadCase::Real: reader.Real(kField, real, c.min, c.max); break;
    }
    // A later field is not read once one was refused: still one message.
    int32_t later = 3;
    reader.Whole(kOther, later);

    if (c.refusedWith == 0) {
        // "nonsense" in the second field is refused whenever the reader gets that far. Exactly one
        // whole-number message therefore means that the field under test was accepted without a
        // message of its own.
        EXPECT_TRUE(ui.messageIds().size() == 1 && ui.messageIds().front() == kMsgNotWhole)
            << "the later field is the one refused";
        // The nested conditional has type float, so integers pass through float too. The table's
        // values survive this exactly: 4000000000 is a multiple of 256, the spacing of floats of
        // that size. An accepted case added here must also fit a float.
        const double read = c.kind == ReadCase::Whole ? whole : c.kind == ReadCase::Unsigned ? unsignedValue : real;
        EXPECT_EQ(read, c.expected);
        return;
    }
    EXPECT_FALSE(reader.ok());
    // Comparing the whole list also shows that the second field added no message.
    EXPECT_EQ(ui.messageIds(), QList<uint32_t>{c.refusedWith});
    EXPECT_EQ(whole, -7);
    EXPECT_EQ(unsignedValue, 7u);
    EXPECT_EQ(real, -7.0f);
    EXPECT_EQ(later, 3);
    // Refuse selects the whole text of the field; for the empty text both sides are empty.
    EXPECT_EQ(edit->selectedText(), edit->text());
}

// The bounds matter as much as the texts: 2147483648 is tried with the full int32 range and still
// gets the whole-number message, because it fails the 32-bit check before the range is compared.
// "-360,0" covers the decimal comma and a value equal to its lower bound.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldReaderTest,
    ::testing::Values(
        ReadCase{"WholeWithBlanks", " -12 ", ReadCase::Whole, -100, 100, -12, 0},
        ReadCase{"WholeNotANumber", "12a", ReadCase::Whole, -100, 100, 0, kMsgNotWhole},
        ReadCase{"WholeBeyond32Bits", "2147483648", ReadCase::Whole, -2147483648.0, 2147483647, 0, kMsgNotWhole},
        ReadCase{"WholeAboveRange", "10001", ReadCase::Whole, 0, 10000, 0, kMsgOutOfRange},
        ReadCase{"WholeAtBothEnds", "10000", ReadCase::Whole, 0, 10000, 10000, 0},
        ReadCase{"UnsignedNegative", "-1", ReadCase::Unsigned, 0, 4294967295.0, 0, kMsgNotWhole},
        ReadCase{"UnsignedLarge", "4000000000", ReadCase::Unsigned, 0, 4294967295.0, 4000000000.0, 0},
        ReadCase{"UnsignedBelowRange", "0", ReadCase::Unsigned, 1, 100, 0, kMsgOutOfRange},
        ReadCase{"RealWithComma", "-360,0", ReadCase::Real, -360, 360, -360, 0},
        ReadCase{"RealAboveRange", "360.5", ReadCase::Real, -360, 360, 0, kMsgOutOfRange},
        ReadCase{"RealNotANumber", "abc", ReadCase::Real, -360, 360, 0, kMsgNotReal},
        ReadCase{"RealEmpty", "", ReadCase::Real, -360, 360, 0, kMsgNotReal}),
    [](const auto& info) { return info.param.name; });

TEST(FieldDialogTest, ScriptSetsControlsAsTheUserWould)
{
    ScriptedUiServices ui;
    CFieldDialog dialog(ui, QStringLiteral("CDialogTest"), QStringLiteral("Test"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(ControlName(1));
    auto* check = new QCheckBox(&dialog);
    check->setObjectName(ControlName(2));
    auto* radio = new QRadioButton(&dialog);
    radio->setObjectName(ControlName(3));
    auto* combo = new QComboBox(&dialog);
    combo->setObjectName(ControlName(4));
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    // The casts give the braced list one element type; four different widget pointers would not
    // deduce one.
    for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(check), static_cast<QWidget*>(radio),
                       static_cast<QWidget*>(combo)})
        layout->addWidget(w);
    QString typed;
    QObject::connect(edit, &QLineEdit::textEdited, [&](const QString& text) { typed = text; });
    int clicks = 0;
    QObject::connect(check, &QCheckBox::clicked, [&] { ++clicks; });

    // The number is converted to text for the line edit, and typed is filled only if textEdited
    // was emitted.
    EXPECT_TRUE(dialog.setFieldValue(ControlName(1), 250));
    EXPECT_EQ(typed, QStringLiteral("250"));
    EXPECT_TRUE(dialog.setFieldValue(ControlName(2), true));
    // Setting the same state again must not click, or the box would be toggled off and the count
    // would be 2.
    EXPECT_TRUE(dialog.setFieldValue(ControlName(2), true));
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(dialog.setFieldValue(ControlName(3), true));
    EXPECT_TRUE(radio->isChecked());
    EXPECT_TRUE(dialog.setFieldValue(ControlName(4), 1));
    EXPECT_EQ(combo->currentIndex(), 1);
    // With two entries the last valid position is 1, so 2 is just past the end.
    EXPECT_FALSE(dialog.setFieldValue(ControlName(4), 2));
    EXPECT_FALSE(dialog.setFieldValue(ControlName(99), 1));
    EXPECT_EQ(dialog.dialogName(), QStringLiteral("CDialogTest"));
}

} // namespace
