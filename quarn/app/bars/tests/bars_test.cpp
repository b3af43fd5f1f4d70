/*
 * Tests the tool bars through their real widgets: what a field reads and shows afterwards, how the
 * focus moves, what the pattern label refuses, and how combos and list entries behave. Most tests
 * build a bar with MakeBar, which loads a list of button ids and then runs Setup, so the list must
 * hold the id of each control the bar places. The actions belong to a Buttons object that the test
 * declares before the bar, so they outlive it.
 */
#include "CCoordStackBar.h"
#include "CDatabaseBar.h"
#include "CNumericBar.h"
#include "CPatternBar.h"
#include "CQuickBar.h"
#include "CommandIds.h"
#include "records/CCoords.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <ostream>

namespace {

// The bars' buttons as the frame gives them: one action per command.
class Buttons {
public:
    // The id is stored as the action's data because ReplaceButton compares that data with the
    // command id to find the button.
    QAction* operator()(int id)
    {
        auto action = std::make_unique<QAction>(QString::number(id));
        action->setData(id);
        m_actions.push_back(std::move(action));
        return m_actions.back().get();
    }

private:
    std::vector<std::unique_ptr<QAction>> m_actions;
};

// std::ref is needed because Buttons holds unique_ptrs and cannot be copied into the std::function
// that LoadButtons takes; it also keeps the created actions in the test's own object. The EXPECT
// checks do not stop a test, so a failed Setup still returns the bar.
template <typename Bar>
std::unique_ptr<Bar> MakeBar(const QList<int>& buttons, Buttons& actions)
{
    auto bar = std::make_unique<Bar>();
    EXPECT_TRUE(bar->LoadButtons(buttons, std::ref(actions)));
    EXPECT_TRUE(bar->Setup(QFont()));
    return bar;
}

// 32825, 32827, 32829 and 32831 are the ids the four fields replace; a 0 makes a separator.
const QList<int> kNumericButtons = {32823, 0, 32824, 32825, 0, 32826, 32827, 0, 32828, 32829, 0, 32830, 32831};

struct FieldCase {
    const char* name;
    int field;          // command id of the numeric bar's field
    const char* text;
    double value;       // what reading gives
    const char* shown;  // the field's text afterwards
};

// GoogleTest finds this function by the type of its argument and prints the case's name in place
// of the struct's raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

// Evaluated operations and plain input are paired here: "90/4" comes back as "22.500" with the
// angle's three decimals, while "45" keeps its text. Letters read as 0, yet "abc" stays in the
// field.
const FieldCase kFieldCases[] = {
    {"EmptyXReadsZeroAndStaysEmpty", cmd::kNumericX, "", 0, ""},
    {"ProductIsWrittenBack", cmd::kNumericX, "12*3", 36, "36"},
    {"NegativeNumberIsKept", cmd::kNumericX, "-5", -5, "-5"},
    {"SumInY", cmd::kNumericY, "100+20", 120, "120"},
    {"AngleQuotientWithThreeDecimals", cmd::kNumericAngle, "90/4", 22.5, "22.500"},
    {"PlainAngleIsNotRewritten", cmd::kNumericAngle, "45", 45, "45"},
    {"LengthIsWrittenWithSixDecimals", cmd::kNumericLength, "1.5*2", 3, "3.000000"},
    {"LettersReadZero", cmd::kNumericX, "abc", 0, "abc"},
};

class NumericBarFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(NumericBarFieldTest, ReadsAndShows)
{
    const FieldCase& c = GetParam();
    Buttons actions;
    auto bar = MakeBar<CNumericBar>(kNumericButtons, actions);
    bar->Field(c.field)->setText(QString::fromUtf8(c.text));
    double value = 0;
    // The getter has to run before the text is compared, since reading is what writes a result
    // back. Integer results widen to double, so one expected value serves both kinds of field.
    switch (c.field) {
    case cmd::kNumericX: value = bar->GetX(); break;
    case cmd::kNumericY: value = bar->GetY(); break;
    case cmd::kNumericAngle: value = bar->GetAngle(); break;
    default: value = bar->GetLength(); break;
    }
    EXPECT_DOUBLE_EQ(value, c.value);
    EXPECT_EQ(bar->Field(c.field)->text(), QString::fromUtf8(c.shown));
}

// The generator turns each case's name into part of the test's name, so the names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Bars, NumericBarFieldTest, ::testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumericBarTest, SetupFailsWhenAFieldHasNoButton)
{
    Buttons actions;
    CNumericBar bar;
    // The id of the length field, 32831, is left out: Setup places the first three fields and
    // fails on the fourth.
    ASSERT_TRUE(bar.LoadButtons({32823, 32825, 32827, 32829}, std::ref(actions)));
    EXPECT_FALSE(bar.Setup(QFont()));
}

TEST(NumericBarTest, ValuesAreShownInTheirFormats)
{
    Buttons actions;
    auto bar = MakeBar<CNumericBar>(kNumericButtons, actions);
    bar->SetX(-12);
    bar->SetAngle(22.5f);
    // 0.1f widened to double is about 0.1000000015; six decimals round that to "0.100000".
    bar->SetLength(0.1f);
    EXPECT_EQ(bar->Field(cmd::kNumericX)->text(), QStringLiteral("-12"));
    EXPECT_EQ(bar->Field(cmd::kNumericAngle)->text(), QStringLiteral("22.500"));
    // The single-precision value widened to double.
    EXPECT_EQ(bar->Field(cmd::kNumericLength)->text(), QStringLiteral("0.100000"));
}

TEST(NumericBarTest, CycleFocusGoesRoundAndSelectsTheWholeText)
{
    Buttons actions;
    auto bar = MakeBar<CNumericBar>(kNumericButtons, actions);
    bar->show();
    // QApplication::focusWidget reports a widget of the active window, so the bar is shown and
    // activated before its field gets the focus.
    QApplication::setActiveWindow(bar.get());
    QLineEdit* x = bar->Field(cmd::kNumericX);
    QLineEdit* length = bar->Field(cmd::kNumericLength);
    x->setText(QStringLiteral("250"));
    // Starting at the last field checks the wrap from the length back to X as well as the
    // selection.
    length->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), length);

    EXPECT_TRUE(bar->CycleFocus());
    EXPECT_EQ(QApplication::focusWidget(), x);
    EXPECT_EQ(x->selectedText(), QStringLiteral("250"));

    // The focus now lies in another window, in none of the bar's fields, so CycleFocus must return
    // false and leave it there.
    QLineEdit outside;
    outside.show();
    QApplication::setActiveWindow(&outside);
    outside.setFocus();
    EXPECT_FALSE(bar->CycleFocus());
    EXPECT_EQ(QApplication::focusWidget(), &outside);
}

TEST(QuickBarTest, MarginsFollowTheNumericRules)
{
    Buttons actions;
    // 32995 and 32996 are the margin ids; the other two ids stay ordinary buttons around them.
    auto bar = MakeBar<CQuickBar>({32771, 32995, 0, 32996, 32997}, actions);
    bar->MarginX()->setText(QStringLiteral("10*3"));
    bar->MarginY()->setText(QString());
    EXPECT_EQ(bar->GetX(), 30);
    EXPECT_EQ(bar->MarginX()->text(), QStringLiteral("30"));
    EXPECT_EQ(bar->GetY(), 0);
    EXPECT_TRUE(bar->MarginY()->text().isEmpty());
}

const QList<int> kPatternButtons = {32866, 32868, 32871, 32872, 32889, 32876, 32877};

TEST(PatternBarTest, FieldsArePlainIntegersNeverRewritten)
{
    Buttons actions;
    auto bar = MakeBar<CPatternBar>(kPatternButtons, actions);
    bar->Field(cmd::kPatternStepX)->setText(QStringLiteral("abc"));
    // The same text that the numeric bar would evaluate to 36 gives 12 here, because reading ends
    // at the asterisk and the field is left as it was.
    bar->Field(cmd::kPatternStepY)->setText(QStringLiteral("12*3"));
    bar->Field(cmd::kPatternGap)->setText(QStringLiteral(" 7mm"));
    EXPECT_EQ(bar->GetGridStepX(), 0);
    EXPECT_EQ(bar->GetGridStepY(), 12);
    EXPECT_EQ(bar->Field(cmd::kPatternStepY)->text(), QStringLiteral("12*3"));
    EXPECT_EQ(bar->GetGapWidth(), 7);
    bar->SetGridStepX(250);
    EXPECT_EQ(bar->Field(cmd::kPatternStepX)->text(), QStringLiteral("250"));
}

// Typing stops at the last letter the rule takes: here 4 bytes of UTF-8.
TEST(PatternBarTest, TheLabelTakesNoLetterBeyondItsRule)
{
    Buttons actions;
    auto bar = MakeBar<CPatternBar>(kPatternButtons, actions);
    // The second argument is left out, so this also covers refusals with no callback to tell. The
    // first three letters of the word take 2 + 1 + 1 = 4 bytes, and the last one would make 5.
    bar->SetLabelRule([](const QString& name) { return name.toUtf8().size() <= 4; });
    QLineEdit& label = *bar->Field(cmd::kPatternLabel);
    for (const QChar letter : QStringLiteral("řeka")) {
        // The key code is 0, so the line edit has only the event's text to insert.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(&label, &press);
    }
    EXPECT_EQ(bar->GetLabel(), QStringLiteral("řek"));
}

// What the rule refuses, typed or pasted with the real keys, is told: once
// per refused key, once for a refused paste, never for what fits.
TEST(PatternBarTest, WhatTheLabelRefusesIsTold)
{
    Buttons actions;
    auto bar = MakeBar<CPatternBar>(kPatternButtons, actions);
    int told = 0;
    bar->SetLabelRule([](const QString& name) { return name.toUtf8().size() <= 4; }, [&told] { ++told; });
    QLineEdit& label = *bar->Field(cmd::kPatternLabel);

    // The fourth letter would make 5 bytes and the fifth 6, both counted from the 4 bytes already
    // held, so two keys are refused.
    for (const QChar letter : QStringLiteral("řekař"))
        QTest::sendKeyEvent(QTest::Click, &label, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    EXPECT_EQ(bar->GetLabel(), QStringLiteral("řek"));
    EXPECT_EQ(told, 2);

    label.clear();
    // The count starts again for the pastes, which are offered as one text and so reported once
    // each.
    told = 0;
    QGuiApplication::clipboard()->setText(QStringLiteral("dlouhý"));
    QTest::keySequence(&label, QKeySequence::Paste);
    EXPECT_EQ(bar->GetLabel(), QString()) << "a paste too long is refused whole";
    EXPECT_EQ(told, 1);

    QGuiApplication::clipboard()->setText(QStringLiteral("kříž"));
    QTest::keySequence(&label, QKeySequence::Paste);
    EXPECT_EQ(bar->GetLabel(), QString()) << "6 bytes";
    // 1 + 2 + 1 = 4 bytes fit exactly, so this paste is taken and the count stays at the two
    // earlier refusals.
    QGuiApplication::clipboard()->setText(QStringLiteral("křa"));
    QTest::keySequence(&label, QKeySequence::Paste);
    EXPECT_EQ(bar->GetLabel(), QStringLiteral("křa"));
    EXPECT_EQ(told, 2);
}

// The combo ids stand between ordinary buttons and a separator, which lets the tests check
// positions as well as contents.
const QList<int> kDatabaseButtons = {32780, 32772, 32899, 32773, 32779, 0, 32914};

TEST(DatabaseBarTest, ResetFiltersPutsTheAllEntriesAndDisablesTheCombos)
{
    Buttons actions;
    auto bar = MakeBar<CDatabaseBar>(kDatabaseButtons, actions);
    bar->AddItem(CDatabaseBar::kDatabase, QStringLiteral("dlazby"));
    // The database combo still counts one entry afterwards, while the three filter combos, empty
    // after Setup, get one entry each and have it selected.
    bar->ResetFilters();
    for (int combo = CDatabaseBar::kDatabase; combo <= CDatabaseBar::kBrand; ++combo)
        EXPECT_FALSE(bar->ComboBox(combo)->isEnabled()) << combo;
    EXPECT_EQ(bar->ComboBox(CDatabaseBar::kDatabase)->count(), 1);
    for (int combo : {CDatabaseBar::kProgram, CDatabaseBar::kSeries, CDatabaseBar::kBrand}) {
        EXPECT_EQ(bar->ComboBox(combo)->count(), 1) << combo;
        EXPECT_EQ(bar->ComboBox(combo)->currentIndex(), 0) << combo;
    }
}

TEST(DatabaseBarTest, AddItemOutsideOneToFourChangesNothing)
{
    Buttons actions;
    auto bar = MakeBar<CDatabaseBar>(kDatabaseButtons, actions);
    // 0 and 5 lie just outside the accepted numbers on either side. The valid call that follows
    // shows that AddItem does work, so the zero counts below mean something.
    bar->AddItem(0, QStringLiteral("x"));
    bar->AddItem(5, QStringLiteral("x"));
    bar->AddItem(CDatabaseBar::kBrand, QStringLiteral("Značka"));
    for (int combo = CDatabaseBar::kDatabase; combo <= CDatabaseBar::kSeries; ++combo)
        EXPECT_EQ(bar->ComboBox(combo)->count(), 0) << combo;
    EXPECT_EQ(bar->ComboBox(CDatabaseBar::kBrand)->itemText(0), QStringLiteral("Značka"));
}

TEST(DatabaseBarTest, CombosTakeThePlacesOfTheirButtons)
{
    Buttons actions;
    auto bar = MakeBar<CDatabaseBar>(kDatabaseButtons, actions);
    EXPECT_EQ(bar->Control(cmd::kBrandCombo), bar->ComboBox(CDatabaseBar::kBrand));
    const QList<QAction*> all = bar->actions();
    // Replacing a button inserts one action and removes one, so seven ids, the separator among
    // them, still give seven actions, and 32899 keeps index 2.
    ASSERT_EQ(all.size(), 7);
    EXPECT_EQ(all[0]->data().toInt(), 32780);
    EXPECT_EQ(bar->widgetForAction(all[2]), bar->ComboBox(CDatabaseBar::kBrand));
    EXPECT_EQ(all[6]->data().toInt(), 32914);
}

// Gives each test a fresh coordinate bar with its own actions.
class CoordStackBarTest : public ::testing::Test {
protected:
    void SetUp() override { bar = MakeBar<CCoordStackBar>({32883, 32884, 32885, 32886, 32900, 32901}, actions); }

    static CCoords Entry(int x, int y, const QString& note = {})
    {
        CCoords entry;
        entry.x = x;
        entry.y = y;
        entry.SetNote(note);
        return entry;
    }

    // Declared before the bar because members are destroyed in reverse order: the bar goes first,
    // then the actions it shows.
    Buttons actions;
    std::unique_ptr<CCoordStackBar> bar;
};

TEST_F(CoordStackBarTest, EntriesAreListedWithTheirNotesAndTheFirstIsSelected)
{
    // Two entries with equal coordinates, one without a note, show that the brackets appear only
    // with a note and that duplicates are both listed.
    bar->FillList({Entry(100, -20, QStringLiteral("roh")), Entry(100, -20)});
    ASSERT_EQ(bar->List()->count(), 2);
    EXPECT_EQ(bar->List()->itemText(0), QStringLiteral("100,-20 [roh]"));
    EXPECT_EQ(bar->List()->itemText(1), QStringLiteral("100,-20"));
    EXPECT_EQ(bar->List()->currentIndex(), 0);
}

TEST_F(CoordStackBarTest, ReplaceSelectedWithoutSelectionOnlyEmptiesTheNote)
{
    bar->FillList({Entry(1, 2)});
    // -1 clears the selection that FillList made on the first entry.
    bar->List()->setCurrentIndex(-1);
    bar->Note()->setText(QStringLiteral("poznámka"));
    bar->ReplaceSelected(QStringLiteral("new"));
    EXPECT_EQ(bar->List()->itemText(0), QStringLiteral("1,2"));
    EXPECT_EQ(bar->List()->currentIndex(), -1);
    EXPECT_TRUE(bar->Note()->text().isEmpty());
}

TEST_F(CoordStackBarTest, ReplaceSelectedKeepsThePlace)
{
    bar->FillList({Entry(1, 2), Entry(3, 4), Entry(5, 6)});
    // The middle of three entries is chosen so that a replacement put at either end, or one that
    // changed the count, would be noticed.
    bar->List()->setCurrentIndex(1);
    bar->Note()->setText(QStringLiteral("roh"));
    EXPECT_EQ(bar->GetEditText(), QStringLiteral("roh"));
    bar->ReplaceSelected(QStringLiteral("3,4 [roh]"));
    EXPECT_EQ(bar->List()->itemText(1), QStringLiteral("3,4 [roh]"));
    EXPECT_EQ(bar->List()->count(), 3);
    EXPECT_EQ(bar->List()->currentIndex(), 1);
    EXPECT_TRUE(bar->Note()->text().isEmpty());
}

} // namespace
