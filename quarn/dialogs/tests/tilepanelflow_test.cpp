// The tile panel and the area dialog over the sample project and catalogue,
// driven as a user drives them: the panel steps to a tile and makes it the
// primary tile of the selected area, the area dialog changes the gap and
// the angle; Undo takes it back, and the saved file keeps it.
#include "BuildPaths.h"
#include "ViewDialogPresenter.h"
#include "area/CDAreaPropsPave.h"
#include "tilepanel/CDialogTilePanel.h"

#include "doc/tests/DocumentTestSupport.h"
#include "doc/parts/DocumentCatalogue.h"
#include "dialogs/FieldExchange.h"

#include "area/CTileArea.h"
#include "tile/CAreaTile.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <utility>

#include <gtest/gtest.h>

using platform::ControlName;

namespace {

QByteArray SampleIni()
{
    const QByteArray sample = QByteArray(QUARN_SAMPLE_DIR);
    return "[Default paths]\nDatabaseDir=" + sample + "\nTextureDir=" + sample + "\n";
}

// The sample project, copied into the fixture's folder, open in its document.
void OpenSampleProject(DocumentFixture& f)
{
    const QDir sample(QString::fromUtf8(QUARN_SAMPLE_DIR));
    for (const QString& file : sample.entryList({QStringLiteral("QuarnSample*.xml")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(sample.filePath(file), f.FilePath(file)));
    ASSERT_TRUE(f.document->OnNewDocument());
    ASSERT_TRUE(f.document->OnOpenDocument(f.FilePath(QStringLiteral("QuarnSample.xml"))));
    ASSERT_GE(std::as_const(*f.document).Catalogue().Tiles().VisibleCount(), 2);
}

// The dialog as the view shows it, answered by typing once it is up.
int ChangeGapAndAngle(platform::UiServices& ui, CQuarnDoc& doc, CTileArea& area, bool& changed)
{
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (const auto& [id, text] : {std::pair(int(CDAreaPropsPave::kGap), "5"),
                                       std::pair(int(CDAreaPropsPave::kAngle), "45")}) {
            auto* field = dialog->findChild<QLineEdit*>(ControlName(id));
            ASSERT_NE(field, nullptr);
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(text));
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>(ControlName(1)), Qt::LeftButton);
    });
    QVariantMap values;
    const int result =
        PresentViewDialog(ui, doc, QStringLiteral("CDAreaProps"),
                          {[&](const QString& field) { return values.value(field); },
                           [&](const QString& field, const QVariant& value) { values.insert(field, value); }, &area});
    changed = values.value(QStringLiteral("changed")).toBool();
    return result;
}

TEST(TilePanelFlowTest, ThePanelsTileAndTheDialogsLayingReachTheSavedProject)
{
    DocumentFixture f(false, SampleIni());
    CQuarnDoc& doc = *f.document;
    const QString project = f.FilePath(QStringLiteral("QuarnSample.xml"));
    ASSERT_NO_FATAL_FAILURE(OpenSampleProject(f));

    QWidget view;
    view.resize(1000, 700);
    CDialogTilePanel panel(f.ui, doc, {}, &view);
    panel.LayoutControls();
    view.show();
    auto* next = panel.findChild<QPushButton*>(ControlName(CDialogTilePanel::kNext));
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_EQ(panel.CurrentIndex(), 1);
    const QString tileTitle = std::as_const(doc).Catalogue().Tiles().Current()->title;

    ASSERT_TRUE(doc.SelectAreaAt(false, 300, 300));
    CTileArea* area = doc.ActiveArea();
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->primaryTile->title, tileTitle);
    const QString oldTitle = area->primaryTile->title;
    const int32_t oldGap = area->gap;
    const float oldAngle = area->paveAngle;
    panel.UpdateControlStates(true);
    auto* primary = panel.findChild<QPushButton*>(ControlName(CDialogTilePanel::kPrimary));
    ASSERT_TRUE(primary->isEnabled());
    QTest::mouseClick(primary, Qt::LeftButton);
    EXPECT_EQ(area->primaryTile->title, tileTitle);

    bool changed = false;
    ASSERT_EQ(ChangeGapAndAngle(f.ui, doc, *area, changed), platform::kDialogOk);
    EXPECT_TRUE(changed);
    EXPECT_EQ(area->gap, 5);
    EXPECT_EQ(area->paveAngle, 45.0f);

    // Undo takes back the dialog's laying (the panel's action was the edit before).
    doc.RestoreUndoBuffer();
    EXPECT_EQ(area->gap, oldGap);
    EXPECT_EQ(area->paveAngle, oldAngle);
    EXPECT_EQ(area->primaryTile->title, tileTitle);
    EXPECT_NE(oldTitle, tileTitle);

    ASSERT_EQ(ChangeGapAndAngle(f.ui, doc, *area, changed), platform::kDialogOk);
    const int32_t areaId = area->iID;
    ASSERT_TRUE(doc.OnSaveDocument(project));

    DocumentFixture reader(false, SampleIni());
    ASSERT_TRUE(reader.document->OnNewDocument());
    ASSERT_TRUE(reader.document->OnOpenDocument(project));
    const CTileArea* read = nullptr;
    const CTileAreaList& areas = std::as_const(*reader.document).Project().tileAreas;
    for (const CTileArea* each = areas.firstArea; each; each = each->nextArea)
        if (each->iID == areaId)
            read = each;
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->primaryTile);
    EXPECT_EQ(read->primaryTile->title, tileTitle);
    EXPECT_EQ(read->gap, 5);
    EXPECT_EQ(read->paveAngle, 45.0f);
    EXPECT_EQ(read->paveType, CTileArea::kOneTile);
}

// Opening the catalogue list makes a picture item per visible tile, with the
// status text and a progress step for each.
TEST(TilePanelFlowTest, TheCatalogueListIsBuiltUnderAProgressBar)
{
    DocumentFixture f(false, SampleIni());
    CQuarnDoc& doc = *f.document;
    ASSERT_NO_FATAL_FAILURE(OpenSampleProject(f));
    const int32_t visible = std::as_const(doc).Catalogue().Tiles().VisibleCount();
    QWidget view;
    view.resize(1000, 700);
    CDialogTilePanel panel(f.ui, doc, {}, &view);
    panel.LayoutControls();
    view.show();
    f.frame.progress.clear();
    QTest::mouseClick(panel.findChild<QPushButton*>(ControlName(CDialogTilePanel::kCatalogueButton)), Qt::LeftButton);
    ASSERT_TRUE(panel.IsCatalogueListShown());
    QStringList expected{QStringLiteral("begin 210 %1").arg(visible)};
    for (int32_t i = 0; i < visible; ++i)
        expected << QStringLiteral("step");
    expected << QStringLiteral("end");
    EXPECT_EQ(f.frame.progress, expected);
}

} // namespace
