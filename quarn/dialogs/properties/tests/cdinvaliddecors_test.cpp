/*
 * Checks the dialog that lists decors with invalid placements and asks whether to remove them.
 * Decor() builds test decors with chosen valid marks; one test fills a dialog through SetDecors
 * and reads its controls without running it, the other runs AskRemoveInvalidDecors on scripted
 * answers. The tests hold the decors in unique_ptrs and pass on only pointers, so the owners stay
 * alive until the dialog is done.
 */
#include "properties/CDInvalidDecors.h"

#include "doc/tests/DocumentTestSupport.h"

#include "area/CDecorating.h"
#include "tile/CAreaTile.h"

#include <QLabel>
#include <QLayout>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using platform::ControlName;

namespace {

// A decor of the tile with placements whose valid marks are given.
std::unique_ptr<CDecorating> Decor(AreaTileRoles host, const QString& title, float width, float height,
                                   std::vector<bool> valid)
{
    CAreaTile tile(host);
    tile.title = title;
    tile.width = width;
    tile.height = height;
    tile.catalogueId = 17;
    tile.databaseName = QStringLiteral("Obklady");
    auto decor = std::make_unique<CDecorating>();
    decor->SetTile(tile, 0.0f, 0, 0);
    // SetTile already leaves the decor with one placement, so the loop starts at 1: four marks
    // need three more, and a single mark adds none.
    for (size_t i = 1; i < valid.size(); ++i)
        decor->AddPlacement(int32_t(i), 0, 0.0f);
    // Marks are handed out in placement order, one for each placement, so valid must not be
    // shorter than the placement list.
    auto mark = valid.begin();
    for (CDecorPlacement* placement : decor->placements)
        placement->valid = *mark++ ? 1 : 0;
    return decor;
}

TEST(InvalidDecorsDialogTest, ListsOnlyDecorsWithInvalidPlacementsInOrder)
{
    DocumentFixture f;
    auto kept = Decor(*f.document, QStringLiteral("Platná"), 200, 200, {true, true});
    auto second = Decor(*f.document, QStringLiteral("Druhá"), 300.7f, 199.2f, {true, false, true, false});
    auto third = Decor(*f.document, QStringLiteral("Třetí"), 299.9f, 600, {false});
    std::list<PartPointer<CDecorating*>> decors;
    for (CDecorating* decor : {kept.get(), second.get(), third.get()})
        decors.emplace_back(decor);

    platform::ScriptedUiServices ui;
    CDInvalidDecors dialog(ui);
    dialog.SetDecors(decors, QStringLiteral("[3 Koupelna]"));

    auto* list = dialog.findChild<QTreeWidget*>(ControlName(CDInvalidDecors::kList));
    // Three decors go in, but the first has only valid placements, so row 0 is the second decor,
    // with its two false marks counted below.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    const QTreeWidgetItem* row = list->topLevelItem(0);
    EXPECT_EQ(row->text(1), QStringLiteral("[3 Koupelna]"));
    EXPECT_EQ(row->text(2), QStringLiteral("2"));
    EXPECT_EQ(row->text(3), QStringLiteral("17"));
    EXPECT_EQ(row->text(4), QStringLiteral("Druhá"));
    // Sizes are cut to whole numbers, not rounded: 300.7 shows as 300 and 199.2 as 199, and the
    // other row's 299.9 as 299.
    EXPECT_EQ(row->text(6), QStringLiteral("300"));
    EXPECT_EQ(row->text(7), QStringLiteral("199"));
    EXPECT_EQ(row->text(12), QStringLiteral("Obklady.mdb"));
    EXPECT_EQ(list->topLevelItem(1)->text(6), QStringLiteral("299"));
    EXPECT_EQ(list->headerItem()->text(2), QStringLiteral("Počet"));
    EXPECT_EQ(dialog.findChild<QLabel*>(ControlName(CDInvalidDecors::kSummary))->text(), QStringLiteral("Souhrn: 3"));
    // The question reads in the box, above the list, not only in the title.
    const auto* question = dialog.findChild<QLabel*>(QStringLiteral("question"));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), QStringLiteral("Odstranit nalezené neplatné dekory?"));
    EXPECT_LT(dialog.layout()->indexOf(const_cast<QLabel*>(question)), dialog.layout()->indexOf(list));
}

TEST(InvalidDecorsDialogTest, AnoRemovesAndNeKeeps)
{
    DocumentFixture f;
    auto decor = Decor(*f.document, QStringLiteral("Dekor"), 100, 100, {false});
    std::list<PartPointer<CDecorating*>> decors;
    decors.emplace_back(decor.get());
    platform::ScriptedUiServices ui;
    // Both answers are queued before the calls, which run the dialog and return its result at
    // once; the first also names the dialog it is meant for.
    ui.answerDialog(platform::kDialogOk, {}, QStringLiteral("CDInvalidDecors"));
    ui.answerDialog(platform::kDialogCancel);
    EXPECT_TRUE(AskRemoveInvalidDecors(ui, QStringLiteral("[1]"), decors));
    EXPECT_FALSE(AskRemoveInvalidDecors(ui, QStringLiteral("[1]"), decors));
    EXPECT_TRUE(ui.problems().isEmpty());
}

} // namespace
