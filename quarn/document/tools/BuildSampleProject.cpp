// Build tool: a sample project beside the sample catalogue, written by the
// document's own save, so that it always reads as the program writes.
//   quarn_sample_project <program folder> <sample folder>
// The program folder holds the program's bundle QuarnRes.rcc: its texts name
// the program in the files as the program itself does.
// The folder holds QuarnSample.mdb and its textures; the tool writes
// QuarnSample.xml there (a wall with two openings, an area of one tile with a
// decor, an area of two alternating tiles and an area laid by a pattern) and
// the pattern's file beside it. Every tile comes from the sample catalogue,
// which the project's databases section names.
#include "area/CDecorating.h"
#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "contour/CAreaContour.h"
#include "doc/IFrameDialogs.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentCatalogue.h"
#include "doc/DocumentSetUp.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "strings/ResStrings.h"
#include "strings/ResourceBundle.h"
#include "tile/CAreaTile.h"
#include "ui/CRuntimeRandom.h"
#include "ui/FixedClock.h"
#include "ui/ScriptedUiServices.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <utility>

namespace {

using namespace Qt::StringLiterals;

constexpr int32_t kWallWidth = 3000;
constexpr int32_t kWallHeight = 2400;

// The wall dialog answered with a plain rectangle.
class RectangleWallDialogs : public IFrameDialogs
{
public:
    bool AskWallDefinition(int32_t, int32_t, WallDefinition& answer) override
    {
        answer.shape = WallDefinition::kRectangle;
        answer.width = kWallWidth;
        answer.height = kWallHeight;
        return true;
    }
};

int Fail(const char* what)
{
    std::fprintf(stderr, "quarn_sample_project: %s\n", what);
    return 1;
}

const CAreaTile* CatalogueTile(const CQuarnDoc& doc, const QString& title)
{
    for (const CAreaTile* tile = doc.Catalogue().Tiles().Head(); tile; tile = tile->next) {
        if (tile->title == title)
            return tile;
    }
    std::fprintf(stderr, "quarn_sample_project: the sample catalogue has no tile '%s'\n", qPrintable(title));
    return nullptr;
}

// Two tiles side by side with a gap of 3 mm, repeated in both directions.
CPattern* AddPattern(CQuarnDoc& doc, const CAreaTile& left, const CAreaTile& right)
{
    CPattern* pattern = DocumentSetUp(doc).AddPattern(std::make_unique<CPattern>(doc));
    pattern->name = u"Metro"_s;
    pattern->gap = 3;
    const int32_t width = int32_t(left.width);
    const int32_t height = int32_t(left.height);
    pattern->nextH = QPoint(2 * (width + 3), 0);
    pattern->nextV = QPoint(0, height + 3);
    for (const auto& [tile, x] : {std::pair(&left, 0), std::pair(&right, width + 3)}) {
        auto area = std::make_unique<CPatternArea>(doc);
        area->SetTile(*tile, 3);
        area->SetPosition(x, 0);
        pattern->areas.Append(std::move(area));
    }
    pattern->DefineOrigin();
    return pattern;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 3)
        return Fail("usage: quarn_sample_project <program folder> <sample folder>");
    platform::ResourceBundle bundle;
    if (!bundle.load(u"QuarnRes"_s, QString::fromLocal8Bit(argv[1])))
        return Fail("cannot load the program's bundle QuarnRes.rcc");
    platform::InstallStringTable(&bundle.strings());
    const QDir sample(QString::fromLocal8Bit(argv[2]));
    QTemporaryDir data;
    if (!data.isValid())
        return Fail("no temporary folder");
    {
        QFile ini(data.filePath(u"quarn.ini"_s));
        if (!ini.open(QIODevice::WriteOnly))
            return Fail("cannot write the temporary ini file");
        ini.write("[Default paths]\nDatabaseDir=" + sample.absolutePath().toUtf8() + "\nTextureDir="
                  + sample.absolutePath().toUtf8() + "\n");
    }

    platform::ScriptedUiServices ui;
    platform::CRuntimeRandom random;
    const platform::FixedClock clock{QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC)};
    RectangleWallDialogs dialogs;
    CQuarnDoc::Context context;
    context.iniPath = data.filePath(u"quarn.ini"_s);
    context.dataFolder = data.path();
    context.ui = &ui;
    context.random = &random;
    context.clock = &clock;
    context.frame.dialogs = &dialogs;
    CQuarnDoc doc(std::move(context));
    // The first call only prepares the lists; the second asks for the wall.
    if (!doc.OnNewDocument() || !doc.OnNewDocument() || std::as_const(doc).Project().walls.empty())
        return Fail("no wall");
    const int32_t m = CQuarnDoc::kWorkspaceMargin;
    doc.AddOpening(CAreaContour::FromRectArea(QRect(m + 400, m + 1500, 900, 600)));
    doc.AddOpening(CAreaContour::FromRectArea(QRect(m + 2000, m + 300, 600, 1200)));

    const QString name = u"QuarnSample"_s;
    const int32_t id = doc.TileDatabases().AddDatabase(u"textures"_s, sample.filePath(name + u".mdb"_s), name, {});
    // Lookup tables that cannot be read are only shown as a message.
    const qsizetype messagesBefore = ui.messageIds().size();
    if (id <= 0 || doc.TileDatabases().OpenAddedDatabase(id) != 0)
        return Fail("cannot open the sample catalogue");
    if (ui.messageIds().size() != messagesBefore)
        return Fail("cannot read the sample catalogue's lookup tables");
    doc.Catalogue().ReloadCatalogueBars(0);

    const CAreaTile* white = CatalogueTile(doc, u"Bílá 200x200"_s);
    const CAreaTile* grey = CatalogueTile(doc, u"Šedá 200x200"_s);
    const CAreaTile* metroWhite = CatalogueTile(doc, u"Metro bílé 100x200"_s);
    const CAreaTile* metroBlack = CatalogueTile(doc, u"Metro černé 100x200"_s);
    if (!white || !grey || !metroWhite || !metroBlack)
        return 1;

    // Lower left, below the first opening: one tile and a decor.
    auto plain = std::make_unique<CRectTileArea>(doc);
    plain->SetCorner(true, m, m);
    plain->SetCorner(true, m + 1400, m + 1400);
    plain->SetPrimaryTile(*white);
    plain->paveRefX = m;
    plain->paveRefY = m;
    plain->isTiled = true;
    // Grey decors among the white tiles: a decor takes the place of a laid
    // tile of its shape and size, unturned or by quarter turns.
    auto decor = std::make_unique<CDecorating>();
    decor->SetTile(*grey, 0.0f, m + 700, m + 700);
    decor->AddPlacement(m + 300, m + 1100, 0.0f);
    plain->AddDecor(decor.release());
    DocumentSetUp(doc).AddTileArea(plain.release(), false, false);

    // Lower right, around the second opening: two tiles in turn, turned by 45°.
    auto twoTiles = std::make_unique<CPolygonTileArea>(doc);
    for (const QPoint v : {QPoint(m + 1500, m), QPoint(m + 2900, m), QPoint(m + 2900, m + 1400), QPoint(m + 1500, m + 1400)})
        twoTiles->AppendVertex(true, v.x(), v.y());
    twoTiles->OnShapeChanged();
    twoTiles->SetPrimaryTile(*grey);
    twoTiles->SetSecondaryTile(*white, doc);
    twoTiles->paveAngle = 45.0f;
    twoTiles->gap = 3;
    twoTiles->isTiled = true;
    DocumentSetUp(doc).AddTileArea(twoTiles.release(), false, false);

    // Upper right, laid by the pattern.
    CPattern* pattern = AddPattern(doc, *metroWhite, *metroBlack);
    auto patterned = std::make_unique<CPolygonTileArea>(doc);
    for (const QPoint v : {QPoint(m + 1400, m + 1500), QPoint(m + 2900, m + 1500), QPoint(m + 2900, m + 2300), QPoint(m + 1400, m + 2300)})
        patterned->AppendVertex(true, v.x(), v.y());
    patterned->OnShapeChanged();
    patterned->paveType = CTileArea::kPattern;
    patterned->patternID = pattern->id;
    patterned->isTiled = true;
    DocumentSetUp(doc).AddTileArea(patterned.release(), false, false);

    // The sample of an earlier build is this tool's own output: a new
    // project would refuse its pattern files as another project's.
    for (const QString& earlier : sample.entryList({name + u".xml"_s, name + u"_*.xml"_s}, QDir::Files))
        QFile::remove(sample.filePath(earlier));
    if (!doc.OnSaveDocument(sample.filePath(name + u".xml"_s)))
        return Fail("the sample project was not saved");
    if (!ui.messages().isEmpty())
        return Fail("the document showed a message while the sample was built");
    return 0;
}
