#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The XML catalogue: root QuarnDatabase, then the Database element and ten
// lists, each item one row of its table, every value an attribute. The
// writer and the reader share these tables, so an attribute is named and
// placed in one spot only.

enum class XmlValueForm {
    Text,          // the text; NULL is the empty value
    Integer,       // decimal
    OptionalInteger, // decimal; NULL is the empty value (a delivery time)
    Float,         // the float with six decimals ("%f")
    OptionalFloat, // the same; NULL is the empty value (a price)
    Byte,          // 0 to 255
    Flag,          // "1" for a value other than 0, else "0"
    Date,          // "05 March 2013"
    Time,          // "09:05:00"
};

struct XmlAttribute {
    QString name;
    QString column;
    XmlValueForm form;
};

struct XmlCatalogList {
    QString listElement; // "Database" for the database's own element
    QString itemElement; // empty for the Database element
    QString table;
    std::vector<XmlAttribute> attributes; // in the order written
};

// The eleven children of the root, in the order written.
const std::vector<XmlCatalogList>& XmlCatalogLists();
// The one of them with that list element.
const XmlCatalogList& XmlCatalogListOf(const QString& listElement);

// The child of each Tile: the geometry record's values without its outline,
// in the order written ("file" is the folder part and the file name joined).
const QStringList& XmlGeometryAttributeNames();
