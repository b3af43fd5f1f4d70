/*
 * Opens view dialogs by name through PresentViewDialog and checks both the returned code and what
 * reaches the view's fields or the document. Present plays the user: it queues a callback, starts
 * the modal dialog, and the callback fills controls and accepts from inside the dialog's own event
 * loop. A QVariantMap stands in for the view's fields, read when the dialog asks for a value and
 * written when it answers. The cases that expect a cancel call PresentViewDialog directly, because
 * no dialog comes up that would need an answer.
 */
#include "ViewDialogPresenter.h"

#include "doc/tests/DocumentTestSupport.h"

#include "area/CRectTileArea.h"
#include "geometry/CDialogAreaOffset.h"
#include "properties/CDialogAreaProperties.h"
#include "properties/CDialogWallProperties.h"
#include "tilepanel/CDTileInsert.h"
#include "tilepanel/CDialogTileProperties.h"
#include "doc/parts/DocumentPatternDesign.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "pattern/tests/PatternTestTiles.h"
#include "tile/CAreaTile.h"
#include "dialogs/FieldExchange.h"
#include "doc/DocumentSetUp.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QVariantMap>

#include <utility>

#include <gtest/gtest.h>

using platform::ControlName;

namespace {

// Shows the named dialog, and once it is up sets the fields and presses OK.
int Present(DocumentFixture& f, const QString& name, const QList<std::pair<QString, QVariant>>& fields,
            QVariantMap& values)
{
    // The timer has to be queued before the call below, which does not return until the dialog
    // closes. Its callback reads the parameters by reference, so Present suits only names that
    // really bring up a dialog while this function is still running.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A failed assertion here leaves only the callback, not the test that called Present.
        ASSERT_NE(dialog, nullptr);
        // The fields are set in list order, so a caller can put a radio button or check box ahead
        // of the values it governs.
        for (const auto& [field, value] : fields)
            EXPECT_TRUE(platform::SetControlValue(*dialog, field, value)) << field.toStdString();
        dialog->accept();
    });
    // A field the map lacks reads as an invalid QVariant, so a test starting with an empty map
    // gives the dialog no earlier answers. The map belongs to the caller and still holds the
    // answers after the dialog is gone.
    return PresentViewDialog(f.ui, *f.document, name,
                             {[&](const QString& field) { return values.value(field); },
                              [&](const QString& field, const QVariant& value) { values.insert(field, value); }});
}

// The offset is answered as typed, not resolved into x and y: 141 at 45° would be about 100 each
// way, yet distance and angle come back as 141 and 45, with mode 2 telling the view how to read
// them.
TEST(ViewDialogPresenterTest, TheCopyDialogAnswersInTheViewsFields)
{
    DocumentFixture f;
    QVariantMap values;
    ASSERT_EQ(Present(f, QStringLiteral("CDialogAreaCopy"),
                      {{ControlName(CDialogAreaOffset::kDistanceAngle), true},
                       {ControlName(CDialogAreaOffset::kDistance), QStringLiteral("141")},
                       {ControlName(CDialogAreaOffset::kAngle), QStringLiteral("45")},
                       {ControlName(CDialogAreaOffset::kCopies), QStringLiteral("2")}},
                      values),
              platform::kDialogOk);
    EXPECT_EQ(values.value(QStringLiteral("mode")).toInt(), 2);
    EXPECT_EQ(values.value(QStringLiteral("distance")).toFloat(), 141.0f);
    EXPECT_EQ(values.value(QStringLiteral("angle")).toFloat(), 45.0f);
    EXPECT_EQ(values.value(QStringLiteral("count")).toInt(), 2);
}

TEST(ViewDialogPresenterTest, TheWallPropertiesAnswerTheNewSizeForTheResize)
{
    DocumentFixture f;
    // The dialog later gets the same height, 2400, and a width 500 larger than this one.
    f.frame.wallAnswer = WallDefinition{WallDefinition::kRectangle, 3000, 2400, 0, 0, 0, 0};
    ASSERT_TRUE(f.document->OnNewDocument());
    ASSERT_TRUE(f.document->OnNewDocument());
    QVariantMap values;
    ASSERT_EQ(Present(f, QStringLiteral("CDialogWallProperties"),
                      {{ControlName(CDialogWallProperties::kWidth), QStringLiteral("3500")},
                       {ControlName(CDialogWallProperties::kHeight), QStringLiteral("2400")}},
                      values),
              platform::kDialogOk);
    // The view learns of the new size only through these three fields; the test does not look at
    // the wall itself.
    EXPECT_TRUE(values.value(QStringLiteral("changed")).toBool());
    EXPECT_EQ(values.value(QStringLiteral("width")).toInt(), 3500);
    EXPECT_EQ(values.value(QStringLiteral("height")).toInt(), 2400);
}

TEST(ViewDialogPresenterTest, TheAreaPropertiesGiveTheOriginInPlanCoordinates)
{
    DocumentFixture f;
    ASSERT_TRUE(f.document->OnNewDocument());
    auto* area = new CRectTileArea(*f.document);
    area->paveRefX = 120;
    area->paveRefY = 2540;
    DocumentSetUp(*f.document).AddTileArea(area, true, false);
    QVariantMap values;
    const int result = Present(f, QStringLiteral("CDialogAreaProperties"),
                               {{ControlName(CDialogAreaProperties::kOriginCheck), true},
                                {ControlName(CDialogAreaProperties::kOriginX), QStringLiteral("300")}},
                               values);
    ASSERT_EQ(result, platform::kDialogOk);
    EXPECT_TRUE(values.value(QStringLiteral("useOrigin")).toBool());
    EXPECT_FALSE(values.value(QStringLiteral("useDx")).toBool());
    EXPECT_EQ(values.value(QStringLiteral("originX")).toInt(), 320);
    EXPECT_EQ(values.value(QStringLiteral("originY")).toInt(), 2540);
}

// Pattern design asks where the next tile goes: the choice is the
// document's placement step and the answer the frame reads back.
TEST(ViewDialogPresenterTest, ThePlacementDialogAnswersTheChosenStep)
{
    DocumentFixture f;
    QVariantMap values;
    // Entry 12 of the control table is the radio button of position 12, the bottom left corner of
    // the ring.
    ASSERT_EQ(Present(f, QStringLiteral("CDTileInsert"), {{ControlName(CDTileInsert::kPositionControls[12]), true}},
                      values),
              platform::kDialogOk);
    EXPECT_EQ(values.value(QStringLiteral("placement")).toInt(), 12);
    EXPECT_EQ(std::as_const(*f.document).ViewState().placementStep, 12);
}

// Without a pattern tile there is nothing to show.
TEST(ViewDialogPresenterTest, TheTilePropertiesNeedAPatternTile)
{
    DocumentFixture f;
    // Nothing is queued to close a dialog, so if one did open here the test would hang instead of
    // failing.
    EXPECT_EQ(PresentViewDialog(f.ui, *f.document, QStringLiteral("CDialogTileProperties"), {}),
              platform::kDialogCancel);
}

// The pattern tile's cut coefficient is edited on a copy and handed to the
// document, which marks the project modified only when it changed.
TEST(ViewDialogPresenterTest, ThePatternTilesCoefficientGoesToTheDocument)
{
    DocumentFixture f;
    f.document->PatternDesign().NewPattern();
    // The made tile is a temporary that is gone after this statement, so the reference below is
    // taken from the pattern and not from it.
    f.document->PatternDesign().AddPatternArea(*pattern_test::MakeTile(*f.document, 100, 50));
    // This refers to the pattern's own tile, so the later checks see what the document did to it
    // without fetching it again.
    const CAreaTile& tile = std::as_const(*f.document).Project().patterns.Active()->areas.Current()->Tile();
    const float before = tile.coefTrimm;
    // Cleared after the pattern is built, so that the flag read below tells of the dialog alone.
    f.document->SetModifiedFlag(false);
    QVariantMap values;

    // With no fields to set, this is a plain OK on the untouched dialog.
    ASSERT_EQ(Present(f, QStringLiteral("CDialogTileProperties"), {}, values), platform::kDialogOk);
    EXPECT_EQ(tile.coefTrimm, before);
    EXPECT_FALSE(f.document->IsModified()) << "the same coefficient again";

    // This step needs a made tile whose coefficient is not already 1.25, or the project would
    // rightly stay unmodified.
    ASSERT_EQ(Present(f, QStringLiteral("CDialogTileProperties"),
                      {{ControlName(CDialogTileProperties::kCoefficient), 1.25}}, values),
              platform::kDialogOk);
    EXPECT_FLOAT_EQ(tile.coefTrimm, 1.25f);
    EXPECT_TRUE(f.document->IsModified());
}

TEST(ViewDialogPresenterTest, AnUnknownDialogIsCancelled)
{
    DocumentFixture f;
    EXPECT_EQ(PresentViewDialog(f.ui, *f.document, QStringLiteral("CDUnknown"), {}), platform::kDialogCancel);
}

} // namespace
