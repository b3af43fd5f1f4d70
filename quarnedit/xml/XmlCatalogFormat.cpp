/*
 * Describes the XML catalogue as data: which list elements there are, which table each one stands
 * for, and which attribute holds which column in which form. MakeLists puts the entries together,
 * with ValueList and AddLanguages for the parts that repeat. XmlCatalogLists() builds them once
 * and hands out the same vector from then on, and XmlCatalogListOf() searches it by name. The
 * order is part of the format: the export writes by it, and the import ties its steps to the
 * positions.
 */
#include "XmlCatalogFormat.h"

#include <QStringList>

#include <algorithm>

namespace {

using enum XmlValueForm;

// name1 ... name5 for column1 ... column5.
void AddLanguages(std::vector<XmlAttribute>& attributes, const QString& name, const QString& column,
                  XmlValueForm form = Text)
{
    // Called with "price", "Price" and OptionalFloat, this adds price1 for Price1 up to price5 for
    // Price5, all in that form.
    for (int language = 1; language <= 5; ++language)
        attributes.push_back({name + QString::number(language), column + QString::number(language), form});
}

// One word names the list, its items and its table: "Gloss" gives GlossList, Gloss and tl_Gloss.
// The stem gives the columns Gloss1 to Gloss5, while the attributes are called value1 to value5 in
// each value list.
XmlCatalogList ValueList(const QString& element, const QString& stem)
{
    XmlCatalogList list{element + QStringLiteral("List"), element, QStringLiteral("tl_") + element, {}};
    list.attributes.push_back({QStringLiteral("id"), QStringLiteral("ID"), Integer});
    AddLanguages(list.attributes, QStringLiteral("value"), stem);
    return list;
}

// The position of an entry has a meaning outside this function: the import chooses the reader of a
// list by its index, and both directions count their step captions by it. A list also has to stand
// after those it refers to, because the import resolves a reference through the IDs it has already
// read.
std::vector<XmlCatalogList> MakeLists()
{
    std::vector<XmlCatalogList> lists;
    // The empty item element marks the entry whose attributes sit on the list element itself, with
    // no children.
    lists.push_back({QStringLiteral("Database"), QString(), QStringLiteral("tl_Database"),
                     {{QStringLiteral("version"), QStringLiteral("Version"), Text},
                      {QStringLiteral("createdBy"), QStringLiteral("CreatedBy"), Text},
                      {QStringLiteral("createDate"), QStringLiteral("CreateDate"), Date},
                      {QStringLiteral("createTime"), QStringLiteral("CreateTime"), Time},
                      {QStringLiteral("modifyDate"), QStringLiteral("ModifyDate"), Date},
                      {QStringLiteral("modifyTime"), QStringLiteral("ModifyTime"), Time},
                      {QStringLiteral("modifiedBy"), QStringLiteral("ModifiedBy"), Text},
                      {QStringLiteral("languages"), QStringLiteral("Languages"), Integer}}});
    // The names cross here: the attribute id holds the column Code, and the attribute code holds
    // the column Language.
    lists.push_back({QStringLiteral("LanguageList"), QStringLiteral("Language"), QStringLiteral("tl_Language"),
                     {{QStringLiteral("id"), QStringLiteral("Code"), Integer},
                      {QStringLiteral("code"), QStringLiteral("Language"), Text}}});

    // A value list like the three after it, with the angle and the joint added behind the ID and
    // the names.
    XmlCatalogList types = ValueList(QStringLiteral("Type"), QStringLiteral("Type"));
    types.attributes.insert(types.attributes.end(), {{QStringLiteral("angle"), QStringLiteral("Angle"), Float},
                                                     {QStringLiteral("gapWidth"), QStringLiteral("GapWidth"), Byte},
                                                     {QStringLiteral("gapR"), QStringLiteral("GapRed"), Byte},
                                                     {QStringLiteral("gapG"), QStringLiteral("GapGreen"), Byte},
                                                     {QStringLiteral("gapB"), QStringLiteral("GapBlue"), Byte}});
    lists.push_back(types);
    lists.push_back(ValueList(QStringLiteral("Material"), QStringLiteral("Material")));
    lists.push_back(ValueList(QStringLiteral("Gloss"), QStringLiteral("Gloss")));
    lists.push_back(ValueList(QStringLiteral("Structure"), QStringLiteral("Structure")));

    // A lighting has no ID of its own; it is known by its structure. It refers to structures and
    // glosses, so both lists come before it.
    lists.push_back({QStringLiteral("LightingList"), QStringLiteral("Lighting"), QStringLiteral("tl_Lighting"),
                     {{QStringLiteral("structureID"), QStringLiteral("StructureID"), Integer},
                      {QStringLiteral("glossID"), QStringLiteral("GlossID"), Integer},
                      {QStringLiteral("ambient"), QStringLiteral("Ambient"), Float},
                      {QStringLiteral("diffuse"), QStringLiteral("Diffuse"), Float},
                      {QStringLiteral("mirror"), QStringLiteral("Mirror"), Float},
                      {QStringLiteral("lustre"), QStringLiteral("Lustre"), Float},
                      {QStringLiteral("tilesR"), QStringLiteral("ColorTilesRed"), Byte},
                      {QStringLiteral("tilesG"), QStringLiteral("ColorTilesGreen"), Byte},
                      {QStringLiteral("tilesB"), QStringLiteral("ColorTilesBlue"), Byte},
                      {QStringLiteral("mirrorR"), QStringLiteral("ColorMirrorRed"), Byte},
                      {QStringLiteral("mirrorG"), QStringLiteral("ColorMirrorGreen"), Byte},
                      {QStringLiteral("mirrorB"), QStringLiteral("ColorMirrorBlue"), Byte}}});

    // The ID is the only entry here that is not Text. The import relies on this: it copies the
    // Text attributes into a new row and so leaves the file's ID out.
    XmlCatalogList brands{QStringLiteral("BrandList"), QStringLiteral("Brand"), QStringLiteral("tl_Brand"),
                          {{QStringLiteral("id"), QStringLiteral("ID"), Integer}}};
    // contactPerson before contactTitle, unlike the table's columns.
    for (const char* column : {"FullName", "ShortName", "Clause", "IIC", "Region", "City", "Street", "HouseNumber",
                               "Postbox", "Postcode", "Internet", "Email", "Phone", "Fax", "ContactPerson",
                               "ContactTitle", "ContactPhone", "ContactEmail", "Note"}) {
        // Lowering the first letter turns HouseNumber into houseNumber; IIC would become iIC that
        // way, so it is set by hand.
        QString name = QString::fromLatin1(column);
        name = name == QStringLiteral("IIC") ? QStringLiteral("iic") : name.left(1).toLower() + name.mid(1);
        brands.attributes.push_back({name, QString::fromLatin1(column), Text});
    }
    lists.push_back(brands);

    // Families refer to brands and series to families, so these three lists must keep their order.
    XmlCatalogList families{QStringLiteral("FamilyList"), QStringLiteral("Family"), QStringLiteral("tl_Family"),
                            {{QStringLiteral("id"), QStringLiteral("ID"), Integer}}};
    AddLanguages(families.attributes, QStringLiteral("family"), QStringLiteral("Family"));
    families.attributes.push_back({QStringLiteral("brandID"), QStringLiteral("BrandID"), Integer});
    lists.push_back(families);

    XmlCatalogList series{QStringLiteral("SerieList"), QStringLiteral("Serie"), QStringLiteral("tl_Serie"),
                          {{QStringLiteral("id"), QStringLiteral("ID"), Integer}}};
    AddLanguages(series.attributes, QStringLiteral("serie"), QStringLiteral("Serie"));
    series.attributes.push_back({QStringLiteral("familyID"), QStringLiteral("FamilyID"), Integer});
    lists.push_back(series);

    // Tiles carry no ID, since no other list refers to one.
    XmlCatalogList tiles{QStringLiteral("TileList"), QStringLiteral("Tile"), QStringLiteral("tl_Tile"), {}};
    AddLanguages(tiles.attributes, QStringLiteral("title"), QStringLiteral("Title"));
    AddLanguages(tiles.attributes, QStringLiteral("description"), QStringLiteral("Description"));
    tiles.attributes.push_back({QStringLiteral("sn"), QStringLiteral("SupplyNumber"), Text});
    // The optional form keeps a delivery time that is not known (NULL) apart from 0; the prices
    // below do the same.
    tiles.attributes.push_back({QStringLiteral("delivery"), QStringLiteral("DeliveryTime"), OptionalInteger});
    AddLanguages(tiles.attributes, QStringLiteral("price"), QStringLiteral("Price"), OptionalFloat);
    AddLanguages(tiles.attributes, QStringLiteral("currency"), QStringLiteral("Currency"));
    for (const char* reference : {"serieID", "materialID", "glossID", "typeID", "structureID"}) {
        const QString name = QString::fromLatin1(reference);
        // Rebuilds the column name from the attribute: "serieID" has seven letters, so "S", the
        // four letters "erie" and "ID" make SerieID.
        tiles.attributes.push_back({name, name.left(1).toUpper() + name.mid(1, name.size() - 3) + QStringLiteral("ID"),
                                    Integer});
    }
    // Must stay the last entry: the import takes the last element it found as the tile list when
    // it checks for geometry.
    lists.push_back(tiles);
    return lists;
}

} // namespace

const std::vector<XmlCatalogList>& XmlCatalogLists()
{
    // Built at the first call and kept until the program ends, so callers may hold references to
    // the lists.
    static const std::vector<XmlCatalogList> lists = MakeLists();
    return lists;
}

// The name must be one of the eleven, as the result of the search is dereferenced without a test
// for the end.
const XmlCatalogList& XmlCatalogListOf(const QString& listElement)
{
    const std::vector<XmlCatalogList>& lists = XmlCatalogLists();
    return *std::find_if(lists.begin(), lists.end(),
                         [&](const XmlCatalogList& list) { return list.listElement == listElement; });
}

// WriteGeometry in the export pairs its values with these names by index, so both change together.
const QStringList& XmlGeometryAttributeNames()
{
    static const QStringList names{
        QStringLiteral("file"),     QStringLiteral("fileNameOrigin"), QStringLiteral("width"),
        QStringLiteral("height"),   QStringLiteral("shape"),          QStringLiteral("chamferOrigin"),
        QStringLiteral("chamfer"),  QStringLiteral("xy"),             QStringLiteral("cornerUL"),
        QStringLiteral("cornerBL"), QStringLiteral("cornerUR"),       QStringLiteral("cornerBR"),
        QStringLiteral("inverseL"), QStringLiteral("inverseR")};
    return names;
}
