/*
 * Converts the tile database section of a project file between its structures and XML. Writing
 * makes one "Databases" element with the current selection as attributes and a "DB" child per
 * entry, which in turn holds a "filter" child. Reading looks the values up by the same attribute
 * names, so a name changed on one side must change on the other. Numbers from the file are
 * adjusted on the way in: some indexes are raised to 0, two comparisons have their own default and
 * one value is cut to a byte.
 */
#include "projectfile/DatabasesXml.h"

#include "projectfile/ProjectXmlText.h"

#include "numbers/NumberText.h"

#include <algorithm>

using platform::XmlElement;
using projectfile::FlagAttribute;
using projectfile::FloatAttribute;
using projectfile::IntAttribute;
using projectfile::SetFlagAttribute;
using projectfile::SetIntAttribute;

namespace {

// The floats of the filter all pass through here, so they share one text form in the file.
void SetFloat(XmlElement& element, const QString& name, float value)
{
    element.setAttribute(name, platform::FormatFixed(value));
}

// Raises a negative number to 0, so "-3" reads as 0. There is no upper limit here: whoever uses
// the value as an index still has to check it against the size of its list.
int32_t NotNegative(const XmlElement& element, const QString& name)
{
    return std::max(0, IntAttribute(element, name));
}

// 1 (less than) when the attribute is missing or empty.
int32_t SecondComparison(const XmlElement& element, const QString& name)
{
    // The text is tested rather than the number, so that a written "0" stays 0 and is not mistaken
    // for a missing attribute.
    return element.attribute(name).isEmpty() ? 1 : IntAttribute(element, name);
}

// Writes each value even when its switch is off, so a filter that is turned off keeps its settings
// through a save. ReadFilter finds the attributes by name, so their order here is free.
void WriteFilter(XmlElement& db, const CTileFilter& filter)
{
    XmlElement element = db.appendChild(QStringLiteral("filter"));
    SetFlagAttribute(element, QStringLiteral("mON"), filter.mON);
    SetIntAttribute(element, QStringLiteral("mIndex"), filter.mIndex);
    SetFlagAttribute(element, QStringLiteral("gON"), filter.gON);
    SetIntAttribute(element, QStringLiteral("gIndex"), filter.gIndex);
    SetFlagAttribute(element, QStringLiteral("sON"), filter.sON);
    SetIntAttribute(element, QStringLiteral("sIndex"), filter.sIndex);
    SetFlagAttribute(element, QStringLiteral("tON"), filter.tON);
    SetIntAttribute(element, QStringLiteral("tIndex"), filter.tIndex);
    SetFlagAttribute(element, QStringLiteral("wON"), filter.wON);
    SetFloat(element, QStringLiteral("wValue"), filter.wValue);
    SetFlagAttribute(element, QStringLiteral("hON"), filter.hON);
    SetFloat(element, QStringLiteral("hValue"), filter.hValue);
    SetFloat(element, QStringLiteral("h2Value"), filter.h2Value);
    SetFloat(element, QStringLiteral("w2Value"), filter.w2Value);
    SetIntAttribute(element, QStringLiteral("wIndex"), filter.wIndex);
    SetIntAttribute(element, QStringLiteral("w2Index"), filter.w2Index);
    SetIntAttribute(element, QStringLiteral("hIndex"), filter.hIndex);
    SetIntAttribute(element, QStringLiteral("h2Index"), filter.h2Index);
    SetFlagAttribute(element, QStringLiteral("shON"), filter.shON);
    SetIntAttribute(element, QStringLiteral("shIndex"), filter.shIndex);
    SetFlagAttribute(element, QStringLiteral("shcON"), filter.shcON);
    // Goes out as a plain decimal number; ReadFilter cuts it back to one byte.
    SetIntAttribute(element, QStringLiteral("cc"), filter.cc);
    SetFlagAttribute(element, QStringLiteral("ilON"), filter.ilON);
    SetFlagAttribute(element, QStringLiteral("irON"), filter.irON);
    SetFlagAttribute(element, QStringLiteral("shpON"), filter.shpON);
    SetIntAttribute(element, QStringLiteral("shpIndex"), filter.shpIndex);
    SetFloat(element, QStringLiteral("chValue"), filter.chValue);
    SetFloat(element, QStringLiteral("xyValue"), filter.xyValue);
}

// Builds the filter from its element alone, with no look at the databases. The indexes of m, g, s
// and t are kept from being negative, while the other indexes are taken as IntAttribute returns
// them.
CTileFilter ReadFilter(const XmlElement& element)
{
    CTileFilter filter;
    filter.mON = FlagAttribute(element, QStringLiteral("mON"));
    filter.mIndex = NotNegative(element, QStringLiteral("mIndex"));
    filter.gON = FlagAttribute(element, QStringLiteral("gON"));
    filter.gIndex = NotNegative(element, QStringLiteral("gIndex"));
    filter.sON = FlagAttribute(element, QStringLiteral("sON"));
    filter.sIndex = NotNegative(element, QStringLiteral("sIndex"));
    filter.tON = FlagAttribute(element, QStringLiteral("tON"));
    filter.tIndex = NotNegative(element, QStringLiteral("tIndex"));
    filter.wON = FlagAttribute(element, QStringLiteral("wON"));
    filter.wValue = FloatAttribute(element, QStringLiteral("wValue"));
    filter.hON = FlagAttribute(element, QStringLiteral("hON"));
    filter.hValue = FloatAttribute(element, QStringLiteral("hValue"));
    filter.h2Value = FloatAttribute(element, QStringLiteral("h2Value"));
    filter.w2Value = FloatAttribute(element, QStringLiteral("w2Value"));
    filter.wIndex = IntAttribute(element, QStringLiteral("wIndex"));
    // The second comparisons of width and height differ from the first ones in their default: a
    // file without w2Index or h2Index gets 1.
    filter.w2Index = SecondComparison(element, QStringLiteral("w2Index"));
    filter.hIndex = IntAttribute(element, QStringLiteral("hIndex"));
    filter.h2Index = SecondComparison(element, QStringLiteral("h2Index"));
    filter.shON = FlagAttribute(element, QStringLiteral("shON"));
    filter.shIndex = IntAttribute(element, QStringLiteral("shIndex"));
    filter.shcON = FlagAttribute(element, QStringLiteral("shcON"));
    // The mask keeps the low eight bits, so any number in the file fits the byte: 300 becomes 44
    // and -1 becomes 255.
    filter.cc = static_cast<uint8_t>(IntAttribute(element, QStringLiteral("cc")) & 0xFF);
    filter.ilON = FlagAttribute(element, QStringLiteral("ilON"));
    filter.irON = FlagAttribute(element, QStringLiteral("irON"));
    filter.shpON = FlagAttribute(element, QStringLiteral("shpON"));
    filter.shpIndex = IntAttribute(element, QStringLiteral("shpIndex"));
    filter.chValue = FloatAttribute(element, QStringLiteral("chValue"));
    filter.xyValue = FloatAttribute(element, QStringLiteral("xyValue"));
    return filter;
}

} // namespace

// Appends a new section without looking for an existing one. The root should not hold a
// "Databases" element yet, since ReadDatabasesXml reads only one.
void WriteDatabasesXml(XmlElement& root, const DatabasesXml& section)
{
    XmlElement element = root.appendChild(QStringLiteral("Databases"));
    SetIntAttribute(element, QStringLiteral("actDB"), section.actDB);
    SetIntAttribute(element, QStringLiteral("actManufacturer"), section.actManufacturer);
    SetIntAttribute(element, QStringLiteral("actFamily"), section.actFamily);
    SetIntAttribute(element, QStringLiteral("actSerie"), section.actSerie);
    SetFlagAttribute(element, QStringLiteral("filterON"), section.filterOn);
    // The entries are written in the order of the vector, and reading appends them in the order of
    // the file, so their sequence is kept.
    for (const DatabaseEntryXml& entry : section.databases) {
        XmlElement db = element.appendChild(QStringLiteral("DB"));
        SetIntAttribute(db, QStringLiteral("dbID"), entry.dbID);
        db.setAttribute(QStringLiteral("fileName"), entry.fileName);
        db.setAttribute(QStringLiteral("version"), entry.version);
        db.setAttribute(QStringLiteral("textures"), entry.textures);
        db.setAttribute(QStringLiteral("language"), entry.language);
        db.setAttribute(QStringLiteral("alias"), entry.alias);
        SetFlagAttribute(db, QStringLiteral("dbUsed"), entry.used);
        SetIntAttribute(db, QStringLiteral("dbRef"), entry.useCount);
        // An entry without a filter is written with a default one. Once read back, its filter is
        // therefore present with default values and no longer empty.
        WriteFilter(db, entry.filter.value_or(CTileFilter()));
    }
}

// Returns nothing when the section is absent, which a caller can tell from a section that is there
// but lists no database.
std::optional<DatabasesXml> ReadDatabasesXml(const XmlElement& root)
{
    const XmlElement element = projectfile::FirstDescendant(root, QStringLiteral("Databases"));
    if (element.isNull())
        return std::nullopt;
    DatabasesXml section;
    // The four selection numbers are raised to at least 0, whereas dbID below is taken as read.
    section.actDB = NotNegative(element, QStringLiteral("actDB"));
    section.actManufacturer = NotNegative(element, QStringLiteral("actManufacturer"));
    section.actFamily = NotNegative(element, QStringLiteral("actFamily"));
    section.actSerie = NotNegative(element, QStringLiteral("actSerie"));
    section.filterOn = FlagAttribute(element, QStringLiteral("filterON"));
    for (const XmlElement& db : element.children(QStringLiteral("DB"))) {
        // A fresh entry for each element, so nothing carries over from the previous database and
        // the entry can be moved into the list at the end.
        DatabaseEntryXml entry;
        entry.dbID = IntAttribute(db, QStringLiteral("dbID"));
        entry.fileName = db.attribute(QStringLiteral("fileName"));
        entry.version = db.attribute(QStringLiteral("version"));
        entry.textures = db.attribute(QStringLiteral("textures"));
        entry.language = db.attribute(QStringLiteral("language"));
        entry.alias = db.attribute(QStringLiteral("alias"));
        // Without a "filter" child the optional stays empty, which differs from a filter whose
        // switches are all off.
        if (const XmlElement filter = db.firstChild(QStringLiteral("filter")); !filter.isNull())
            entry.filter = ReadFilter(filter);
        section.databases.push_back(std::move(entry));
    }
    return section;
}
