// Build tool: a small sample tile catalogue made from the template, so that
// a freshly built program has a catalogue to show.
//   quarn_sample_catalog <template> <output folder>
// Writes <output folder>/QuarnSample.mdb and the tile pictures, which it
// draws itself, under <output folder>/textures/<brand>/<family>/<serie>/.
// Each picture has one pixel per millimetre and the name that an XML
// catalogue import gives it ("200x200_S-0001.jpg", the size and the supply
// number), written by the same encoder: an export of the sample imports back
// unchanged.
#include "CatalogDatabase.h"
#include "CatalogLists.h"
#include "DatabaseFile.h"
#include "PictureFile.h"
#include "TileGeometry.h"
#include "TileGeometryRecord.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextStream>

#include <cstdio>
#include <map>
#include <optional>

namespace {

using namespace Qt::StringLiterals;

// One row of the sample. Brand, family and serie name both the lookup rows in the database and the
// folder of the picture, so a changed spelling moves both. Width and height are millimetres and
// also the picture's size in pixels.
struct SampleTile {
    QString brand;
    QString family;
    QString serie;
    QString title;
    int width;
    int height;
    int cut;      // 0: a rectangle; else the four corners cut by this much
    QRgb colour;
    QString type;
    QString material;
    QString structure;
    QString gloss;
    float price;  // CZK; 0 leaves the price empty
};

struct Brand {
    QString shortName;
    QString fullName;
    QString city;
    QString internet;
};

// The shortName must match the brand field of the tiles exactly. WriteTile only looks brands up
// and never adds one, so a tile with a brand not listed here stops the whole run.
const Brand brands[] = {
    {u"Keramo"_s, u"Keramo Vysoká a.s."_s, u"Vysoká"_s, u"www.keramo.example"_s},
    {u"ObkladyBrno"_s, u"Obklady Brno s.r.o."_s, u"Brno"_s, u"www.obklady-brno.example"_s},
    {u"Sole"_s, u"Ceramiche Sole S.p.A."_s, u"Sassuolo"_s, QString()},
};

// The order matters. A tile's place in the list is its seed, from which its supply number, file
// name, grain and delivery time come, so a row put in the middle renumbers all that follow. The
// first tile of each structure also settles the gloss stored for that structure.
const SampleTile tiles[] = {
    {u"Keramo"_s, u"Klasik"_s, u"Bílá"_s, u"Bílá 200x200"_s, 200, 200, 0, qRgb(236, 236, 230), u"Obklad"_s, u"Keramika"_s, u"Hladká"_s, u"Lesklá"_s, 389.0f},
    {u"Keramo"_s, u"Klasik"_s, u"Bílá"_s, u"Bílá 250x330"_s, 250, 330, 0, qRgb(240, 238, 232), u"Obklad"_s, u"Keramika"_s, u"Hladká"_s, u"Lesklá"_s, 412.5f},
    {u"Keramo"_s, u"Klasik"_s, u"Bílá"_s, u"Bílá listela 250x50"_s, 250, 50, 0, qRgb(210, 200, 170), u"Dekor"_s, u"Keramika"_s, u"Reliéfní"_s, u"Lesklá"_s, 95.0f},
    {u"Keramo"_s, u"Klasik"_s, u"Šedá"_s, u"Šedá 200x200"_s, 200, 200, 0, qRgb(150, 152, 155), u"Obklad"_s, u"Keramika"_s, u"Hladká"_s, u"Matná"_s, 399.0f},
    {u"Keramo"_s, u"Klasik"_s, u"Šedá"_s, u"Šedá 300x300"_s, 300, 300, 0, qRgb(128, 130, 134), u"Dlažba"_s, u"Slinutá keramika"_s, u"Hladká"_s, u"Matná"_s, 455.0f},
    {u"Keramo"_s, u"Klasik"_s, u"Šedá"_s, u"Šedá osmiúhelník 300x300"_s, 300, 300, 60, qRgb(118, 120, 126), u"Dlažba"_s, u"Slinutá keramika"_s, u"Hladká"_s, u"Matná"_s, 0.0f},
    {u"Keramo"_s, u"Terra"_s, u"Cotto"_s, u"Cotto 330x330"_s, 330, 330, 0, qRgb(176, 92, 58), u"Dlažba"_s, u"Keramika"_s, u"Reliéfní"_s, u"Matná"_s, 520.0f},
    {u"Keramo"_s, u"Terra"_s, u"Cotto"_s, u"Cotto 165x330"_s, 165, 330, 0, qRgb(168, 86, 54), u"Dlažba"_s, u"Keramika"_s, u"Reliéfní"_s, u"Matná"_s, 540.0f},
    {u"Keramo"_s, u"Terra"_s, u"Cotto"_s, u"Cotto tozzetto 100x100"_s, 100, 100, 0, qRgb(90, 60, 40), u"Dekor"_s, u"Keramika"_s, u"Reliéfní"_s, u"Matná"_s, 60.0f},
    {u"ObkladyBrno"_s, u"Metro"_s, u"Lesk"_s, u"Metro bílé 100x200"_s, 100, 200, 0, qRgb(245, 245, 245), u"Obklad"_s, u"Keramika"_s, u"Hladká"_s, u"Lesklá"_s, 299.0f},
    {u"ObkladyBrno"_s, u"Metro"_s, u"Lesk"_s, u"Metro černé 100x200"_s, 100, 200, 0, qRgb(30, 30, 34), u"Obklad"_s, u"Keramika"_s, u"Hladká"_s, u"Lesklá"_s, 319.0f},
    {u"ObkladyBrno"_s, u"Metro"_s, u"Lesk"_s, u"Metro zelené 100x200"_s, 100, 200, 0, qRgb(60, 120, 90), u"Obklad"_s, u"Keramika"_s, u"Hladká"_s, u"Lesklá"_s, 349.0f},
    {u"ObkladyBrno"_s, u"Příroda"_s, u"Dřevo"_s, u"Dub 150x600"_s, 150, 600, 0, qRgb(170, 128, 84), u"Dlažba"_s, u"Slinutá keramika"_s, u"Reliéfní"_s, u"Matná"_s, 689.0f},
    {u"ObkladyBrno"_s, u"Příroda"_s, u"Dřevo"_s, u"Ořech 200x1200"_s, 200, 1200, 0, qRgb(104, 72, 48), u"Dlažba"_s, u"Slinutá keramika"_s, u"Reliéfní"_s, u"Matná"_s, 899.0f},
    {u"ObkladyBrno"_s, u"Příroda"_s, u"Kámen"_s, u"Břidlice 300x600"_s, 300, 600, 0, qRgb(70, 76, 82), u"Dlažba"_s, u"Přírodní kámen"_s, u"Reliéfní"_s, u"Matná"_s, 1250.0f},
    {u"ObkladyBrno"_s, u"Příroda"_s, u"Kámen"_s, u"Pískovec 400x400"_s, 400, 400, 0, qRgb(214, 190, 140), u"Dlažba"_s, u"Přírodní kámen"_s, u"Reliéfní"_s, u"Matná"_s, 980.0f},
    {u"ObkladyBrno"_s, u"Příroda"_s, u"Kámen"_s, u"Pískovec osmiúhelník 400x400"_s, 400, 400, 80, qRgb(204, 180, 132), u"Dlažba"_s, u"Přírodní kámen"_s, u"Reliéfní"_s, u"Matná"_s, 1040.0f},
    {u"Sole"_s, u"Mare"_s, u"Azzurro"_s, u"Azzurro 200x200"_s, 200, 200, 0, qRgb(70, 140, 200), u"Obklad"_s, u"Keramika"_s, u"Hladká"_s, u"Lesklá"_s, 0.0f},
    {u"Sole"_s, u"Mare"_s, u"Azzurro"_s, u"Azzurro 100x100"_s, 100, 100, 0, qRgb(40, 110, 180), u"Obklad"_s, u"Keramika"_s, u"Hladká"_s, u"Lesklá"_s, 210.0f},
    {u"Sole"_s, u"Mare"_s, u"Azzurro"_s, u"Azzurro onda 200x50"_s, 200, 50, 0, qRgb(250, 250, 250), u"Dekor"_s, u"Keramika"_s, u"Reliéfní"_s, u"Lesklá"_s, 150.0f},
};

// English names of the lookup rows, language 2.
const std::map<QString, QString> english = {
    {u"Obklad"_s, u"Wall tile"_s}, {u"Dlažba"_s, u"Floor tile"_s}, {u"Dekor"_s, u"Decor"_s},
    {u"Keramika"_s, u"Ceramics"_s}, {u"Slinutá keramika"_s, u"Porcelain stoneware"_s},
    {u"Přírodní kámen"_s, u"Natural stone"_s}, {u"Hladká"_s, u"Smooth"_s},
    {u"Reliéfní"_s, u"Relief"_s}, {u"Lesklá"_s, u"Glossy"_s}, {u"Matná"_s, u"Matt"_s},
};

// A picture at one pixel per millimetre: the tile's colour with a soft
// gradient, a little grain and a darker edge; a deterministic seed per tile.
QImage DrawPicture(const SampleTile& tile, quint32 seed)
{
    // A new QImage holds undefined pixels; the gradient below covers the whole rectangle and so
    // sets every one of them.
    QImage image(tile.width, tile.height, QImage::Format_RGB888);
    const QColor base(tile.colour);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, tile.width, tile.height);
    gradient.setColorAt(0, base.lighter(112));
    gradient.setColorAt(1, base.darker(112));
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random(seed);
    // One speck for every 40 pixels, rounded down: a 200x200 tile gets 1000 specks and a 250x50
    // tile gets 312. Specks may fall on the same pixel.
    for (int i = 0; i < tile.width * tile.height / 40; ++i) {
        const QColor speck = random.bounded(2) ? base.lighter(125) : base.darker(125);
        painter.setPen(speck);
        painter.drawPoint(random.bounded(tile.width), random.bounded(tile.height));
    }
    painter.setPen(QPen(base.darker(150), 2));
    // A pen is centred on its line, so the rectangle is pulled in to keep the 2-pixel edge within
    // the picture.
    painter.drawRect(image.rect().adjusted(1, 1, -2, -2));
    return image;
}

// Fills an open database and the texture folder with the sample. The methods share the two maps
// below, which remember the rows already added. The database is held by reference and must outlive
// the writer. Write adds the languages and brands without looking for existing ones, so it is
// meant to run once on a fresh copy of the template.
class SampleWriter
{
public:
    SampleWriter(CatalogDatabase& database, const QString& textureRoot)
        : database(database), textureRoot(textureRoot) {}

    bool Write();

private:
    std::optional<int32_t> Insert(const QString& table, const CatalogRecord& record);
    std::optional<int32_t> Named(const QString& table, const QString& base, const QString& name,
                                 CatalogRecord extra = {});
    // The structure's ID; its lighting row is made with the first gloss it
    // comes with, and every tile of the structure takes that row's gloss.
    std::optional<int32_t> Structure(const QString& name, const QString& gloss);
    bool WriteTile(const SampleTile& tile, quint32 seed);

    CatalogDatabase& database;
    QString textureRoot;
    std::map<QString, int32_t> ids; // "table/name" -> ID
    std::map<int32_t, int32_t> lightingGloss; // structure ID -> GlossID of its lighting row
};

// Prints the database's error before handing back nothing, so callers need only pass the failure
// on.
std::optional<int32_t> SampleWriter::Insert(const QString& table, const CatalogRecord& record)
{
    const std::optional<int32_t> id = database.InsertRow(table, record);
    if (!id)
        std::fprintf(stderr, "quarn_sample_catalog: %s\n", qPrintable(database.LastError()));
    return id;
}

// The ID of the row named `name` (language 1), added on first use.
std::optional<int32_t> SampleWriter::Named(const QString& table, const QString& base, const QString& name,
                                           CatalogRecord extra)
{
    // The key leaves out the parent row, so a family or serie name has to be unique across the
    // whole sample. The same serie name under a second family would be given the first family's
    // row.
    const QString key = table + u'/' + name;
    // A name already known returns here, so `extra` takes effect only when the row is first made.
    if (const auto found = ids.find(key); found != ids.end())
        return found->second;
    extra.push_back({base + u'1', name});
    const auto translated = english.find(name);
    // For the base "Type" and the name "Obklad" this writes Type1 = "Obklad" and Type2 = "Wall
    // tile". A name without a translation, such as the family "Klasik", is stored unchanged in
    // both columns.
    extra.push_back({base + u'2', translated == english.end() ? name : translated->second});
    const std::optional<int32_t> id = Insert(table, extra);
    if (id)
        ids[key] = *id;
    return id;
}

std::optional<int32_t> SampleWriter::Structure(const QString& name, const QString& gloss)
{
    // This has to be read before the call of Named, which adds the structure to the map and would
    // make every structure look known.
    const bool known = ids.count(u"tl_Structure/"_s + name) > 0;
    const std::optional<int32_t> structure = Named(u"tl_Structure"_s, u"Structure"_s, name);
    // The gloss gets its lookup row even when the structure is already known and its lighting row
    // keeps another gloss.
    const std::optional<int32_t> glossId = Named(u"tl_Gloss"_s, u"Gloss"_s, gloss);
    if (!structure || !glossId)
        return std::nullopt;
    if (!known) {
        if (!Insert(u"tl_Lighting"_s, {{u"StructureID"_s, *structure}, {u"GlossID"_s, *glossId}}))
            return std::nullopt;
        lightingGloss[*structure] = *glossId;
    }
    return structure;
}

// Writes the picture first, then the lookup rows from parent to child, because each child row
// carries its parent's ID, and last the tile row that refers to them all. The first failure ends
// the tile and, through Write, the run.
bool SampleWriter::WriteTile(const SampleTile& tile, quint32 seed)
{
    const QString folder = tile.brand + u'/' + tile.family + u'/' + tile.serie;
    // The seed is padded with zeros to four digits: seed 3 gives "S-0003", and the 250x50 tile in
    // that place gets the file name "250x50_S-0003.jpg".
    const QString supplyNumber = u"S-%1"_s.arg(seed, 4, 10, QLatin1Char('0'));
    const QString fileName = u"%1x%2_%3.jpg"_s.arg(tile.width).arg(tile.height).arg(supplyNumber);
    if (!QDir(textureRoot).mkpath(folder) || !SavePicture(DrawPicture(tile, seed), textureRoot + u'/' + folder + u'/' + fileName)) {
        std::fprintf(stderr, "quarn_sample_catalog: cannot write the picture of %s\n", qPrintable(tile.title));
        return false;
    }
    TileGeometry geometry;
    // The record holds the folder relative to the texture root, with backslashes and one at the
    // end, while the path used on disk above has forward slashes.
    geometry.folderPart = tile.brand + u'\\' + tile.family + u'\\' + tile.serie + u'\\';
    geometry.fileName = fileName;
    geometry.fileNameOrigin = 1;
    geometry.width = static_cast<float>(tile.width);
    geometry.height = static_cast<float>(tile.height);
    // The 300x300 octagon with a cut of 60 gets shape 1, xy 60 and 1 for all four corners; a
    // rectangle gets 0 for each of these. The outline is built last, once size, shape and corners
    // are set.
    geometry.shape = tile.cut ? 1 : 0;
    geometry.xy = static_cast<float>(tile.cut);
    XyToChamfer(geometry);
    geometry.cornerUL = geometry.cornerUR = geometry.cornerBR = geometry.cornerBL = tile.cut ? 1 : 0;
    BuildTileOutline(geometry);

    // The count is checked first because the index operator alone would add an entry with ID 0 for
    // a missing brand. Without a brand the family and the serie stay empty too, and the check
    // below refuses the tile.
    const std::optional<int32_t> brand = ids.count(u"tl_Brand/"_s + tile.brand) ? ids[u"tl_Brand/"_s + tile.brand] : std::optional<int32_t>();
    const std::optional<int32_t> family = brand ? Named(u"tl_Family"_s, u"Family"_s, tile.family, {{u"BrandID"_s, *brand}}) : std::nullopt;
    const std::optional<int32_t> serie = family ? Named(u"tl_Serie"_s, u"Serie"_s, tile.serie, {{u"FamilyID"_s, *family}}) : std::nullopt;
    const std::optional<int32_t> type = Named(u"tl_Type"_s, u"Type"_s, tile.type, {{u"Angle"_s, 0.0f}, {u"GapWidth"_s, 3}, {u"GapRed"_s, 200}, {u"GapGreen"_s, 200}, {u"GapBlue"_s, 200}});
    const std::optional<int32_t> material = Named(u"tl_Material"_s, u"Material"_s, tile.material);
    const std::optional<int32_t> structure = Structure(tile.structure, tile.gloss);
    if (!serie || !type || !material || !structure)
        return false;
    // Filled by the call of Structure above, so it must be read after that call succeeds. "Šedá
    // 200x200" names "Matná", but its structure "Hladká" first came with "Lesklá", so the ID of
    // "Lesklá" is stored.
    const int32_t gloss = lightingGloss[*structure];
    // The title is the same in both languages; only the description differs. A price of 0 goes
    // with an empty currency. The delivery time cycles through 7, 14 and 0 for the seeds 1, 2 and
    // 3.
    const CatalogRecord row{
        {u"Title1"_s, tile.title}, {u"Description1"_s, u"Ukázková dlaždice"_s},
        {u"Title2"_s, tile.title}, {u"Description2"_s, u"Sample tile"_s},
        {u"Price1"_s, tile.price}, {u"Currency1"_s, tile.price != 0.0f ? u"CZK"_s : QString()},
        {u"SerieID"_s, *serie}, {u"TypeID"_s, *type}, {u"MaterialID"_s, *material},
        {u"StructureID"_s, *structure}, {u"GlossID"_s, gloss},
        {u"SupplyNumber"_s, supplyNumber},
        {u"DeliveryTime"_s, static_cast<int>(seed % 3) * 7},
        {u"Geometry"_s, SerializeTileGeometry(geometry)}};
    return Insert(u"tl_Tile"_s, row).has_value();
}

// Adds the languages, then the brands, then the tiles, and stamps the database after its rows are
// in. The brands must come before the tiles, which find them through the ID map.
bool SampleWriter::Write()
{
    const QString codes[] = {u"CZ"_s, u"EN"_s, u"DE"_s, u"PL"_s, u"SK"_s};
    // The codes count from 1 and the array from 0, so "CZ" gets code 1 and "SK" code 5.
    for (int code = 1; code <= 5; ++code)
        if (!Insert(u"tl_Language"_s, {{u"Language"_s, codes[code - 1]}, {u"Code"_s, code}}))
            return false;
    for (const Brand& brand : brands) {
        const std::optional<int32_t> id = Insert(u"tl_Brand"_s, {{u"FullName"_s, brand.fullName}, {u"ShortName"_s, brand.shortName}, {u"City"_s, brand.city}, {u"Internet"_s, brand.internet}});
        if (!id)
            return false;
        // Entered under the same form of key that Named uses, with the short name, since that is
        // what the tiles carry.
        ids[u"tl_Brand/"_s + brand.shortName] = *id;
    }
    quint32 seed = 1;
    for (const SampleTile& tile : tiles)
        if (!WriteTile(tile, seed++))
            return false;
    // A fixed stamp keeps the sample the same from build to build.
    const QDateTime stamp(QDate(2026, 1, 5), QTime(9, 30));
    // Here 0 is the result for success, unlike the true of the other calls.
    if (StampModification(database, u"quarn-sample"_s, stamp) != 0)
        return false;
    // Changes the row with rowid 1 rather than adding one, so that row must already exist for the
    // value to be kept.
    return database.UpdateRows(u"tl_Database"_s, {{u"Languages"_s, 2}}, u"rowid"_s, 1);
}

} // namespace

// Prepares the output folder, copies the template into it and lets a SampleWriter fill the copy.
// The exit code is 0 when all is written, 2 for a wrong number of arguments and 1 for any other
// failure reported here.
int main(int argc, char** argv)
{
    // Qt picks its platform plugin while the application object is built, so this must come first.
    // The offscreen plugin lets the tool run on a build machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Checked after the application is built, because Qt takes the options it knows out of argc
    // and argv.
    if (argc != 3) {
        std::fprintf(stderr, "usage: quarn_sample_catalog <template> <output folder>\n");
        return 2;
    }
    const QString templatePath = QString::fromLocal8Bit(argv[1]);
    const QDir output(QString::fromLocal8Bit(argv[2]));
    const QString textureRoot = output.filePath(u"textures"_s);
    // The old texture folder goes with everything in it, so that pictures of tiles no longer in
    // the list do not linger. Removing a folder that does not exist counts as success, which lets
    // a first run pass.
    if (!output.mkpath(u"."_s) || !QDir(textureRoot).removeRecursively() || !output.mkpath(u"textures"_s)) {
        std::fprintf(stderr, "quarn_sample_catalog: cannot prepare %s\n", argv[2]);
        return 1;
    }
    const QString databasePath = output.filePath(u"QuarnSample.mdb"_s);
    QString error;
    if (!CopyDatabaseFile(templatePath, databasePath, error)) {
        std::fprintf(stderr, "quarn_sample_catalog: %s\n", qPrintable(error));
        return 1;
    }
    CatalogDatabase database;
    if (database.Open(databasePath, QString()) != CatalogDatabase::OpenResult::Opened) {
        std::fprintf(stderr, "quarn_sample_catalog: %s\n", qPrintable(database.LastError()));
        return 1;
    }
    return SampleWriter(database, textureRoot).Write() ? 0 : 1;
}
