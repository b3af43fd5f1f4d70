/*
 * Checks which catalogue tiles are collected from a tile area and how the dialog that offers them
 * picks and trims one. The helpers build tiles, decors and one active area inside a
 * DocumentFixture's document. FindTileCandidates is then compared by its list alone, while
 * CDFindTile is driven through its widgets and the scripted UI. The tests fill the area before
 * they construct the dialog, and queue a scripted answer before the action that asks for it.
 */
#include "databases/CDFindTile.h"
#include "databases/FindTileCandidates.h"
#include "tilepanel/CDialogTileProperties.h"

#include "doc/tests/DocumentTestSupport.h"

#include "area/CDecorating.h"
#include "area/CRectTileArea.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "tile/CAreaTile.h"
#include "doc/DocumentSetUp.h"

#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

using platform::ControlName;

namespace {

// Only the title, database number and series vary, so two tiles built with the same arguments
// stand for one catalogue tile. The supply number follows the title: "A" gives "W-A". The width is
// fractional so that a test can tell truncation (199) from rounding (200).
std::unique_ptr<CAreaTile> Tile(AreaTileRoles host, const char* title, int32_t database,
                                const char* serie = "Serie")
{
    auto tile = std::make_unique<CAreaTile>(host);
    tile->title = QString::fromUtf8(title);
    tile->databaseNumber = database;
    tile->brand = QStringLiteral("Rako");
    tile->family = QStringLiteral("Program");
    tile->serie = QString::fromUtf8(serie);
    tile->supplyNumber = QStringLiteral("W-") + tile->title;
    tile->width = 199.9f;
    tile->height = 300.0f;
    return tile;
}

// The tile moves into the decor, which owns it from then on. The flag is set together with the
// list entry, so an area filled through this helper is marked as having decors.
void AddDecor(CTileArea& area, std::unique_ptr<CAreaTile> tile)
{
    auto* decor = new CDecorating;
    decor->tile = std::move(tile);
    area.decors.push_back(decor);
    area.bDecoratings = true;
}

// The active area of the document.
CTileArea& ActiveArea(CQuarnDoc& doc, int32_t paveType)
{
    // The area goes to the document as a raw pointer and is not deleted here. Tests set its tiles
    // through the returned reference afterwards, so that reference must not be used after the
    // document is gone.
    auto* area = new CRectTileArea(doc);
    area->SetCorner(true, 100, 100);
    area->SetCorner(true, 500, 500);
    area->paveType = paveType;
    DocumentSetUp(doc).AddTileArea(area, true, false);
    return *area;
}

// Reducing tiles to titles keeps order and repeats visible but drops the series: two different
// tiles titled "A" show up as "A" twice.
QStringList Titles(const std::vector<const CAreaTile*>& tiles)
{
    QStringList titles;
    for (const CAreaTile* tile : tiles)
        titles << tile->title;
    return titles;
}

struct CandidateCase
{
    const char* name;
    int32_t paveType;
    // Expected titles in list order; the comparison is exact, so order and count matter.
    QStringList titles;
};

class FindTileCandidatesTest : public ::testing::TestWithParam<CandidateCase> {};

// The area: primary tile A, secondary tile A again, a pattern of tiles P
// and Q (P twice), decors of tile B, of A in another series, and of a
// tile without a database.
TEST_P(FindTileCandidatesTest, DistinctCatalogueTilesByLayingKind)
{
    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
    CPattern* pattern = DocumentSetUp(doc).AddPattern(std::make_unique<CPattern>(doc));
    // The second P is the same catalogue tile as the first, so the pattern case expects P and Q
    // once each.
    for (const char* title : {"P", "Q", "P"}) {
        auto patternTile = std::make_unique<CPatternArea>(doc);
        patternTile->SetTile(*Tile(doc, title, 1), 2);
        pattern->areas.Append(std::move(patternTile));
    }
    CTileArea& area = ActiveArea(doc, GetParam().paveType);
    // The pattern, both tiles and the decors are set in each case, so the laying kind alone
    // decides what is listed.
    area.patternID = pattern->id;
    area.primaryTile = Tile(doc, "A", 1);
    area.secondaryTile = Tile(doc, "A", 1);
    AddDecor(area, Tile(doc, "B", 2));
    AddDecor(area, Tile(doc, "A", 1, "Jiná"));
    AddDecor(area, Tile(doc, "C", -1));
    EXPECT_EQ(Titles(FindTileCandidates(&area, std::as_const(doc).Project().patterns)), GetParam().titles);
}

// With kind 1 the list is A, then the decors' B and the A of the other series; C has database -1
// and drops out. Kind 2 also looks at the secondary tile, but it equals the primary and adds
// nothing. Kind 3 takes P and Q from the pattern in place of both area tiles. Kind 0 gives an
// empty list although the decors have catalogue tiles.
INSTANTIATE_TEST_SUITE_P(Cases, FindTileCandidatesTest,
                         ::testing::Values(CandidateCase{"NotLaidIgnoresTheDecors", 0, {}},
                                           CandidateCase{"OneTile", 1, {"A", "B", "A"}},
                                           CandidateCase{"TwoTilesTheSameTileOnce", 2, {"A", "B", "A"}},
                                           CandidateCase{"Pattern", 3, {"P", "Q", "B", "A"}}),
                         [](const auto& info) { return info.param.name; });

TEST(FindTileCandidatesTest, NoAreaNoCandidates)
{
    DocumentFixture f;
    EXPECT_TRUE(FindTileCandidates(nullptr, std::as_const(*f.document).Project().patterns).empty());
}

TEST(FindTileDialogTest, OneTileIsTakenAtOnceWithoutAChoice)
{
    // No dialog answer is queued: with a single candidate Choose must return OK by itself, and the
    // empty list of modal dialogs proves that none was run.
    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
    CTileArea& area = ActiveArea(doc, CTileArea::kOneTile);
    area.primaryTile = Tile(doc, "A", 3);
    CDFindTile dialog(f.ui, *f.document);
    EXPECT_EQ(dialog.Choose(), platform::kDialogOk);
    EXPECT_TRUE(f.ui.modalDialogsRun().isEmpty());
    EXPECT_EQ(dialog.Result().name, QStringLiteral("A"));
    EXPECT_EQ(dialog.Result().databaseIndex, 3);
    EXPECT_EQ(dialog.Result().width, 199) << "truncated";
    EXPECT_EQ(dialog.Result().supplyNumber, QStringLiteral("W-A"));
}

TEST(FindTileDialogTest, ThePickedRowIsTheResultAndADoubleClickShowsItsProperties)
{
    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
    CTileArea& area = ActiveArea(doc, CTileArea::kTwoTiles);
    area.primaryTile = Tile(doc, "A", 1);
    area.secondaryTile = Tile(doc, "B", 2, "Druhá");
    CDFindTile dialog(f.ui, *f.document);
    auto* find = dialog.findChild<QPushButton*>(ControlName(CDFindTile::kFind));
    EXPECT_EQ(dialog.RowCount(), 2);
    // Nothing is selected yet, so there is no tile to find and the button stays disabled until a
    // row is picked.
    EXPECT_FALSE(find->isEnabled());
    // The scripted user picks row 1, counted from zero, which is the secondary tile B, and
    // confirms. The answer has to be queued before Choose runs the dialog.
    f.ui.answerDialog(platform::kDialogOk, {{ControlName(CDFindTile::kList), 1}});
    ASSERT_EQ(dialog.Choose(), platform::kDialogOk);
    EXPECT_TRUE(find->isEnabled());
    const FoundTile& result = dialog.Result();
    EXPECT_EQ(result.name, QStringLiteral("B"));
    EXPECT_EQ(result.databaseIndex, 2);
    EXPECT_EQ(result.serie, QStringLiteral("Druhá"));
    EXPECT_EQ(result.height, 300);

    // The properties of the double-clicked tile, its cut coefficient changed.
    doc.SetModifiedFlag(false);
    // The third argument names the dialog that this answer is meant for, here the properties
    // opened from within the find dialog.
    f.ui.answerDialog(platform::kDialogOk, {{ControlName(CDialogTileProperties::kCoefficient), QStringLiteral("2.5")}},
                      QStringLiteral("CDialogTileProperties"));
    auto* list = dialog.findChild<QTableWidget*>(ControlName(CDFindTile::kList));
    // The signal is emitted directly in place of a mouse double-click. Row 1 is B, so only the
    // secondary tile's coefficient may change and the primary keeps its 1.0.
    emit list->cellDoubleClicked(1, 0);
    EXPECT_EQ(area.secondaryTile->coefTrimm, 2.5f);
    EXPECT_EQ(area.primaryTile->coefTrimm, 1.0f);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(f.ui.problems().isEmpty()) << f.ui.problems().join(u'\n').toStdString();
    // Row -1 clears the selection, which has to disable the button again.
    ASSERT_TRUE(dialog.setFieldValue(ControlName(CDFindTile::kList), -1));
    EXPECT_FALSE(find->isEnabled());
}

// A tile trimmed from the find tile dialog, each kind of row it lists: the
// area's primary and secondary tile, a decor's, a pattern's. The dialog's
// trims are one undo step that replaces the one before: one Undo gives the
// tile its first coefficient back, also after two trims in one dialog.
struct FoundTrimCase {
    const char* name;
    int32_t paveType;
    // The row double-clicked: the area lists A and S (or the pattern's P and
    // Q), then the decor's D.
    int row;
    // Fetches the very tile object that the row stands for, so the test can read its coefficient
    // before the trims, after them and after the undo.
    std::function<CAreaTile*(CTileArea&, CPattern&)> tile;
};

class FindTileTrimTest : public ::testing::TestWithParam<FoundTrimCase> {};

TEST_P(FindTileTrimTest, TheDialogsTrimsAreOneUndoStep)
{
    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
    CPattern* pattern = DocumentSetUp(doc).AddPattern(std::make_unique<CPattern>(doc));
    for (const char* title : {"P", "Q"}) {
        auto patternTile = std::make_unique<CPatternArea>(doc);
        patternTile->SetTile(*Tile(doc, title, 1), 2);
        pattern->areas.Append(std::move(patternTile));
    }
    CTileArea& area = ActiveArea(doc, GetParam().paveType);
    area.patternID = pattern->id;
    area.primaryTile = Tile(doc, "A", 1);
    area.secondaryTile = Tile(doc, "S", 1);
    AddDecor(area, Tile(doc, "D", 2));
    CAreaTile* trimmed = GetParam().tile(area, *pattern);
    ASSERT_NE(trimmed, nullptr);
    const float before = trimmed->coefTrimm;
    // An earlier edit's step, which the dialog's trim replaces: a decor of
    // a tile that is in no catalogue (so not listed) removed.
    AddDecor(area, Tile(doc, "E", -1));
    // Index 1 is E, because D was added first and sits at 0. One decor remains after the removal.
    ASSERT_TRUE(doc.RemoveAreaDecor(area, 1, true));

    CDFindTile dialog(f.ui, doc);
    auto* list = dialog.findChild<QTableWidget*>(ControlName(CDFindTile::kList));
    ASSERT_TRUE(dialog.setFieldValue(ControlName(CDFindTile::kList), GetParam().row));
    // Both trims happen in one dialog: the coefficient goes to 2.5 and then to 3. If each were its
    // own undo step, a single Undo would stop at 2.5.
    for (const char* coefficient : {"2.5", "3"}) {
        f.ui.answerDialog(platform::kDialogOk, {{ControlName(CDialogTileProperties::kCoefficient), QString::fromLatin1(coefficient)}},
                          QStringLiteral("CDialogTileProperties"));
        emit list->cellDoubleClicked(GetParam().row, 0);
    }
    ASSERT_EQ(trimmed->coefTrimm, 3.0f);
    EXPECT_TRUE(f.ui.problems().isEmpty()) << f.ui.problems().join(u'\n').toStdString();

    ASSERT_TRUE(doc.UndoLastChange());
    EXPECT_EQ(trimmed->coefTrimm, before);
    // Had the Undo reached the earlier removal as well, E would be back and the area would hold
    // two decors.
    EXPECT_EQ(area.decors.size(), 1u) << "the earlier step was undone with the trims";
}

// In the two-tile cases rows 0 and 1 are the area's A and S, so the first decor is row 2. In the
// pattern case P and Q come first, so row 1 is Q, the pattern's area at index 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, FindTileTrimTest,
    ::testing::Values(
        FoundTrimCase{"Primary", CTileArea::kTwoTiles, 0, [](CTileArea& area, CPattern&) { return area.primaryTile.get(); }},
        FoundTrimCase{"Secondary", CTileArea::kTwoTiles, 1,
                      [](CTileArea& area, CPattern&) { return area.secondaryTile.get(); }},
        FoundTrimCase{"Decor", CTileArea::kTwoTiles, 2,
                      [](CTileArea& area, CPattern&) { return area.decors.front()->tile.get(); }},
        FoundTrimCase{"PatternTile", CTileArea::kPattern, 1,
                      [](CTileArea&, CPattern& pattern) { return pattern.areas.GetAreaAt(1)->tile.get(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FindTileDialogTest, ATileWithoutADatabaseLeavesAnEmptyListToChooseFrom)
{
    DocumentFixture f;
    CQuarnDoc& doc = *f.document;
    CTileArea& area = ActiveArea(doc, CTileArea::kOneTile);
    // Database -1 keeps the area's only tile out of the list. With no candidate there is nothing
    // to take at once, so Choose runs the dialog and needs the queued Cancel.
    area.primaryTile = Tile(doc, "A", -1);
    CDFindTile dialog(f.ui, *f.document);
    EXPECT_EQ(dialog.RowCount(), 0);
    f.ui.answerDialog(platform::kDialogCancel);
    EXPECT_EQ(dialog.Choose(), platform::kDialogCancel);
}

} // namespace
