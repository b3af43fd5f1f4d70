// The tile databases and areas of a project through the running program:
// the sample project opened at the start choice, a second copy of its
// catalogue added in the database manager and renamed there, the sample's
// areas imported over the project's own, a tile of an area found in the
// catalogue bars, and the project saved and read back with xmllint.
#include "BuildPaths.h"
#include "CDatabaseBar.h"
#include "CMainFrame.h"
#include "CProjectDocumentLink.h"
#include "CQuarnApp.h"
#include "CQuarnView.h"
#include "CommandIds.h"
#include "IViewStartUp.h"
#include "ShellTestSupport.h"
#include "area/CTileArea.h"
#include "catalogue/CTileDatabase.h"
#include "databases/CDFindTile.h"
#include "databases/CDialogProjectDatabases.h"
#include "dialogs/FieldExchange.h"
#include "doc/CQuarnDoc.h"
#include "doc/DocumentSetUp.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "project/CDImportQuarnAreas.h"
#include "tile/CAreaTile.h"
#include "ReaderOutput.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using platform::ControlName;

namespace {

// An area as the comparison sees it: its outline's bounds, its laying kind
// and the titles of its tiles.
struct AreaSummary
{
    QRect bounds;
    int32_t paveType;
    QString primary;
    QString secondary;
    bool operator==(const AreaSummary&) const = default;
};

void PrintTo(const AreaSummary& a, std::ostream* os)
{
    *os << a.paveType << ' ' << a.primary.toStdString() << '/' << a.secondary.toStdString() << " at "
        << a.bounds.x() << ',' << a.bounds.y() << ' ' << a.bounds.width() << 'x' << a.bounds.height();
}

std::vector<AreaSummary> Summaries(CQuarnDoc& document)
{
    std::vector<AreaSummary> areas;
    for (CTileArea* area : document.TileAreas()) {
        const auto title = [](const CAreaTile* tile) { return tile ? tile->title : QString(); };
        areas.push_back({area->GetBoundRect().ToQRect(), area->paveType, title(area->primaryTile), title(area->secondaryTile)});
    }
    return areas;
}

QStringList ComboTexts(const QComboBox& combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

TEST(DatabaseRoad, ASecondCatalogueCopyImportedAreasAndACatalogueSearchAreSavedWithTheProject)
{
    RunningProgram program;
    const QDir sample(QString::fromUtf8(QUARN_SAMPLE_DIR));
    const QDir data(program.runtime.filePath(QStringLiteral("data")));
    ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("kopie"))));
    // The project with its pattern file and catalogue, and a second copy of
    // the catalogue in a folder of its own.
    for (const char* name : {"QuarnSample.xml", "QuarnSample_Metro.xml", "QuarnSample.mdb"})
        ASSERT_TRUE(QFile::copy(sample.filePath(QString::fromLatin1(name)), data.filePath(QString::fromLatin1(name))));
    const QString project = data.filePath(QStringLiteral("QuarnSample.xml"));
    const QString secondCopy = data.filePath(QStringLiteral("kopie/QuarnSample.mdb"));
    ASSERT_TRUE(QFile::copy(sample.filePath(QStringLiteral("QuarnSample.mdb")), secondCopy));

    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.OpenAtStart(project, data.path()));
    platform::ScriptedUiServices& ui = program.ui;
    CMainFrame& frame = program.Frame();
    CQuarnDoc& document = program.Document();
    // What the start-up said of the libraries this folder lacks is not the road's.
    const qsizetype startUpMessages = ui.messages().size();
    const std::vector<AreaSummary> sampleAreas = Summaries(document);
    ASSERT_EQ(sampleAreas.size(), 3u);

    // The manager's pictures: the slot icons and the download buttons.
    for (const auto& [id, size] : {std::pair(143, 16), std::pair(144, 16), std::pair(355, 24), std::pair(356, 24)}) {
        const QImage picture = QImage::fromData(program.app->Bundle().readFile(QStringLiteral("bitmaps/%1.png").arg(id)), "PNG");
        EXPECT_EQ(picture.size(), QSize(size, size)) << id;
    }

    // The manager adds the second copy into slot 2 under a numbered alias,
    // and the database box lists it.
    using Databases = CDialogProjectDatabases;
    ui.answerDialog(platform::kDialogOk, {{ControlName(Databases::kAdd), true}},
                    QStringLiteral("CDialogProjectDatabases"));
    ui.answerPath(secondCopy);
    frame.RunCommand(cmd::kDatabaseManager);
    ASSERT_NE(document.TileDatabases().Database(2), nullptr);
    EXPECT_EQ(document.TileDatabases().Database(2)->alias, QStringLiteral("QuarnSample(2)"));
    EXPECT_TRUE(ComboTexts(*frame.DatabaseBar()->ComboBox(CDatabaseBar::kDatabase))
                    .contains(QStringLiteral("QuarnSample(2)")));

    // Its alias edited in a second run.
    ui.answerDialog(platform::kDialogOk,
                    {{ControlName(Databases::kList), 1},
                     {ControlName(Databases::kAlias), QStringLiteral("Kopie vzorku")},
                     {ControlName(Databases::kApply), true}},
                    QStringLiteral("CDialogProjectDatabases"));
    frame.RunCommand(cmd::kDatabaseManager);
    EXPECT_EQ(document.TileDatabases().Database(2)->alias, QStringLiteral("Kopie vzorku"));
    EXPECT_TRUE(ComboTexts(*frame.DatabaseBar()->ComboBox(CDatabaseBar::kDatabase))
                    .contains(QStringLiteral("Kopie vzorku")));

    // The sample's areas imported in place over the project's own: the same
    // outlines and tiles as before.
    using Import = CDImportQuarnAreas;
    ui.answerDialog(platform::kDialogOk,
                    {{ControlName(Import::kBrowse), true},
                     {ControlName(Import::kSamePlace), true},
                     {ControlName(Import::kDelete), true}},
                    QStringLiteral("CDImportQuarnAreas"));
    ui.answerPath(sample.filePath(QStringLiteral("QuarnSample.xml")));
    frame.RunCommand(cmd::kImportAreas);
    EXPECT_EQ(Summaries(document), sampleAreas);

    // The first area's laid tile found in the catalogue: its brand, family
    // and series chosen in the bar.
    DocumentSetUp(document).MakeAreaActive(document.TileAreas().front());
    CDatabaseBar& bar = *frame.DatabaseBar();
    ASSERT_NE(bar.ComboBox(CDatabaseBar::kSeries)->currentText(), document.TileAreas().front()->primaryTile->serie);
    ui.answerDialog(platform::kDialogOk, {{ControlName(CDFindTile::kList), 0}}, QStringLiteral("CDFindTile"));
    frame.RunCommand(cmd::kFindAreaTileInCatalogue);
    const CAreaTile& found = *document.ActiveArea()->primaryTile;
    EXPECT_EQ(bar.ComboBox(CDatabaseBar::kBrand)->currentText(), found.brand);
    EXPECT_EQ(bar.ComboBox(CDatabaseBar::kProgram)->currentText(), found.family);
    EXPECT_EQ(bar.ComboBox(CDatabaseBar::kSeries)->currentText(), found.serie);

    QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ui.modalDialogsRun(),
              (QStringList{QStringLiteral("CDialogStartChoice"), QStringLiteral("CDialogProjectDatabases"),
                           QStringLiteral("CDialogProjectDatabases"), QStringLiteral("CDImportQuarnAreas"),
                           QStringLiteral("CDFindTile")}));
    QStringList shown;
    for (qsizetype i = startUpMessages; i < ui.messages().size(); ++i)
        shown << ui.messages()[i].text;
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join(u'\n').toStdString();
    program.app->ExitInstance();

    EXPECT_EQ(XPath(project, QStringLiteral("count(//Databases/DB)")), QStringLiteral("2"));
    EXPECT_EQ(XPath(project, QStringLiteral("string(//Databases/DB[@dbID='2']/@alias)")),
              QStringLiteral("Kopie vzorku"));
    EXPECT_EQ(XPath(project, QStringLiteral("count(//TileAreaList/TileArea)")), QStringLiteral("3"));
    EXPECT_EQ(XPath(project, QStringLiteral("string(//TileAreaList/TileArea[2]/@paveType)")), QStringLiteral("2"));
}

} // namespace
