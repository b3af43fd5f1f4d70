// The offer's preview lists and information lines in the dialog's controls.
#include "offer/OrderInfoControls.h"

#include "order/COrderInfo.h"

#include <QListWidget>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

CImageRecord Preview(const char* caption)
{
    CImageRecord record;
    record.caption = QString::fromUtf8(caption);
    return record;
}

struct ListCase
{
    const char* name;
    std::vector<int32_t> stored;
    std::vector<int32_t> shownSelected;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

// The list has three previews, so positions 0 to 2 exist. Reading goes row by row, which turns 2,
// 0 into 0, 2; of 1, 3, 7 only 1 is left.
const ListCase kListCases[] = {
    {"NothingSelected", {}, {}},
    {"StoredOutOfOrder", {2, 0}, {0, 2}},
    {"PositionsBeyondTheEndAreDropped", {1, 3, 7}, {1}},
};

class PreviewListTest : public ::testing::TestWithParam<ListCase> {};

// The first and second lists behave alike, each with its own selection.
TEST_P(PreviewListTest, TheSelectionGoesIntoTheListAndComesBackAscending)
{
    const ListCase& c = GetParam();
    COrderInfo order;
    order.previews = {Preview("pohled 1"), Preview("pohled 2"), Preview("pohled 3")};
    order.selection = c.stored;
    // One preview against three in the first list, so mixing up the two lists would show in the
    // counts.
    order.previews2 = {Preview("2D")};
    order.selection2 = {0};
    QListWidget first;
    QListWidget second;
    // A list widget starts with single selection, which could not hold the two rows of the second
    // case.
    first.setSelectionMode(QAbstractItemView::MultiSelection);
    second.setSelectionMode(QAbstractItemView::MultiSelection);
    FillListBox(order, &first);
    FillListBox2(order, &second);
    ASSERT_EQ(first.count(), 3);
    EXPECT_EQ(first.item(1)->text(), "pohled 2");
    EXPECT_EQ(second.selectedItems().size(), 1);

    ReadListSelection(order, &first);
    EXPECT_EQ(order.selection, c.shownSelected);
    // Only the second list is cleared: its empty selection must reach selection2 and leave the
    // first selection as it was.
    second.clearSelection();
    ReadListSelection2(order, &second);
    EXPECT_TRUE(order.selection2.empty());
    EXPECT_EQ(order.selection, c.shownSelected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreviewListTest, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase
{
    const char* name;
    QStringList lines;
    QString shown;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// The lines are joined with CR LF, but the edit takes that pair as one line break and gives back a
// single "\n", so three lines come out with two of them.
const TextCase kTextCases[] = {
    // The control reports one line when empty: the block then shows one
    // empty line.
    {"NoLines", {}, QString()},
    {"OneEmptyLine", {QString()}, QString()},
    {"SeveralLines", {QStringLiteral("Doprava zdarma"), QString(), QStringLiteral("Platnost 30 dní")},
     QStringLiteral("Doprava zdarma\n\nPlatnost 30 dní")},
};

class InformationTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(InformationTextTest, TheLinesGoIntoTheEditAndComeBack)
{
    const TextCase& c = GetParam();
    COrderInfo order;
    order.informationLines = c.lines;
    QPlainTextEdit edit;
    SetTextToEdit(order, &edit);
    EXPECT_EQ(edit.toPlainText(), c.shown);
    ReadTextFromEdit(order, &edit);
    // The one case that does not come back unchanged: no lines at all return as a list with one
    // empty line.
    EXPECT_EQ(order.informationLines, c.lines.isEmpty() ? QStringList{QString()} : c.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, InformationTextTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Reading empties the order's list before filling it, so a null check placed after the clear would
// show here as lost values.
TEST(OrderInfoControlsTest, WithoutAControlNothingChanges)
{
    COrderInfo order;
    order.selection = {0};
    order.informationLines = {QStringLiteral("text")};
    FillListBox(order, nullptr);
    ReadListSelection(order, nullptr);
    ReadListSelection2(order, nullptr);
    SetTextToEdit(order, nullptr);
    ReadTextFromEdit(order, nullptr);
    EXPECT_EQ(order.selection, std::vector<int32_t>{0});
    EXPECT_EQ(order.informationLines, QStringList{QStringLiteral("text")});
}

} // namespace
