/*
 * Builds the whole catalogue as one XML document in memory and saves it as the last act. The
 * entries of XmlCatalogLists() drive the work: for each, ExportXmlCatalog announces a step,
 * appends the list element and has ExportWriter fill it from the entry's table, so elements and
 * attributes come out in that order. A column value goes through ValueText and then Carriable
 * before it becomes an attribute. The first failure leaves its text in ExportWriter and ends the
 * run before the save. The Database entry alone needs EnsureDatabaseRow to run before WriteList.
 */
#include "XmlCatalogExport.h"

#include "CatalogDatabase.h"
#include "CatalogDateText.h"
#include "CatalogValue.h"
#include "OleDate.h"
#include "TileGeometry.h"
#include "TileGeometryRecord.h"
#include "TransferProgress.h"
#include "XmlCatalogFormat.h"
#include "numbers/NumberText.h"
#include "strings/ResStrings.h"
#include "xml/XmlDocument.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <optional>

namespace {

// The text that a date or time column without a date value gets.
const QString kInvalidDateTime = QStringLiteral("Invalid DateTime");

// The first caption string of the steps ("Exportuji <Database> ...").
constexpr uint32_t kFirstExportCaption = 701;
// The refusal that Carriable builds; it is filled with the row, the attribute and the code of the
// character.
constexpr uint32_t kUncarriable = 878;

// The column holds an OLE date as a number: the Date form takes its day, any other form its time
// of day.
QString DateTimeText(const QVariant& value, XmlValueForm form)
{
    bool converted = false;
    // For NULL the flag stays false, so the 0.0 is not turned into a date; a value that is no
    // number ends the same way.
    const double oleDate = value.isNull() ? 0.0 : value.toDouble(&converted);
    if (!converted)
        return kInvalidDateTime;
    const QDateTime stamp = DateTimeOfOle(oleDate);
    return form == XmlValueForm::Date ? FormatCatalogDate(stamp.date()) : FormatCatalogTime(stamp.time());
}

// The two optional forms differ from the plain ones only for NULL, which they turn into an empty
// string; any other value falls through to the shared conversion.
QString ValueText(const QVariant& value, XmlValueForm form)
{
    switch (form) {
    case XmlValueForm::Text: return TextValue(value);
    case XmlValueForm::OptionalInteger:
        if (value.isNull())
            return {};
        [[fallthrough]];
    case XmlValueForm::Integer: return platform::FormatInt(LongValue(value));
    case XmlValueForm::OptionalFloat:
        if (value.isNull())
            return {};
        [[fallthrough]];
    case XmlValueForm::Float: return platform::FormatFixed(static_cast<double>(SingleValue(value)));
    // Keeps the low eight bits, so the attribute lies in 0 to 255: 300 comes out as 44.
    case XmlValueForm::Byte: return platform::FormatInt(LongValue(value) & 0xFF);
    case XmlValueForm::Flag: return LongValue(value) != 0 ? QStringLiteral("1") : QStringLiteral("0");
    case XmlValueForm::Date:
    case XmlValueForm::Time: return DateTimeText(value, form);
    }
    // Reached only by a value that is no enumerator, since each form returns in the switch.
    return {};
}

// Whether XML 1.0 can carry the character: not the controls but tab, line
// feed and carriage return, not U+FFFE and U+FFFF, no surrogate without its
// pair. An attribute holding one of them makes a file no parser takes.
bool XmlCanCarry(char32_t character)
{
    return character == 0x9 || character == 0xA || character == 0xD || (character >= 0x20 && character <= 0xD7FF)
           || (character >= 0xE000 && character <= 0xFFFD) || (character >= 0x10000 && character <= 0x10FFFF);
}

// The first character of the text that XML 1.0 cannot carry.
std::optional<char32_t> FirstUncarriable(const QString& text)
{
    // toUcs4() joins a surrogate pair into one character, so U+1F600 is tested whole and passes,
    // where its two halves would each fail.
    for (const char32_t character : text.toUcs4()) {
        if (!XmlCanCarry(character))
            return character;
    }
    // A lone surrogate becomes U+FFFD in toUcs4(); it is looked for itself.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A proper pair is stepped over as a whole. A high half at the end or before anything but
        // a low half, and a low half on its own, reach the second test and are returned as they
        // stand, such as U+D800.
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (unit.isSurrogate())
            return unit.unicode();
    }
    return std::nullopt;
}

// The row as the user finds it in the editor: the element, its ID and, for
// a tile, its title with what cannot be shown replaced.
QString RowText(const XmlCatalogList& list, const QSqlQuery& row)
{
    // Column 0 is the rowid, because WriteList selects it ahead of the other columns. The Database
    // entry has no item element, so its list element names the row.
    QString text = QStringLiteral("<%1> ID %2").arg(list.itemElement.isEmpty() ? list.listElement : list.itemElement,
                                                   TextValue(row.value(0)));
    // The title may itself be the value being refused, so it has to be made showable before it
    // goes into the message.
    if (list.table == QStringLiteral("tl_Tile")) {
        QString title;
        for (const char32_t character : TextValue(row.value(QStringLiteral("Title1"))).toUcs4())
            title += XmlCanCarry(character) ? QString::fromUcs4(&character, 1) : QString(QChar::ReplacementCharacter);
        text += QStringLiteral(" „%1“").arg(title);
    }
    return text;
}

// Any number other than 0 counts as set, so -1 gives "1" as well.
QString FlagText(int32_t value)
{
    return value != 0 ? QStringLiteral("1") : QStringLiteral("0");
}

// Names and values are paired by position alone: the fourteen values must keep the count and order
// of XmlGeometryAttributeNames(), so a change to one needs the same change to the other.
void WriteGeometry(platform::XmlElement geometryElement, const TileGeometry& geometry)
{
    const QString values[] = {geometry.folderPart + geometry.fileName,
                              platform::FormatInt(geometry.fileNameOrigin),
                              platform::FormatFixed(geometry.width),
                              platform::FormatFixed(geometry.height),
                              platform::FormatInt(geometry.shape),
                              platform::FormatInt(geometry.chamferOrigin),
                              platform::FormatFixed(geometry.chamfer),
                              platform::FormatFixed(geometry.xy),
                              FlagText(geometry.cornerUL),
                              FlagText(geometry.cornerBL),
                              FlagText(geometry.cornerUR),
                              FlagText(geometry.cornerBR),
                              FlagText(geometry.inverseL),
                              FlagText(geometry.inverseR)};
    const QStringList& names = XmlGeometryAttributeNames();
    for (qsizetype i = 0; i < names.size(); ++i)
        geometryElement.setAttribute(names[i], values[i]);
}

// Fills list elements from the database and keeps the text of a failure. Error() has a meaning
// only after a method returned false. The database and the progress window are borrowed and must
// outlive the writer; the window may be null.
class ExportWriter {
public:
    ExportWriter(CatalogDatabase& database, TransferProgress* progress) : m_database(database), m_progress(progress) {}

    bool EnsureDatabaseRow(const QString& identification, const QDateTime& now);
    bool WriteList(const XmlCatalogList& list, platform::XmlElement listElement);
    const QString& Error() const { return m_error; }

private:
    // Returns false in every case, so that a caller can store the reason and leave in one
    // statement.
    bool Fail(const QString& error)
    {
        m_error = error;
        return false;
    }
    // Refuses a value that the file could not carry, naming the row and
    // the attribute.
    bool Carriable(const XmlCatalogList& list, const QSqlQuery& row, const QString& attribute, const QString& text);

    CatalogDatabase& m_database;
    TransferProgress* m_progress;
    QString m_error;
};

// The default row is inserted into the catalogue itself, not just into the file, and WriteList
// then reads it like one that was there before. Creation and change get the same user, day and
// time.
bool ExportWriter::EnsureDatabaseRow(const QString& identification, const QDateTime& now)
{
    QSqlQuery count(m_database.Connection());
    count.prepare(QStringLiteral("SELECT count(*) FROM tl_Database"));
    // A count yields one row even for an empty table, so no row at all is treated as a failure.
    if (!m_database.Run(count) || !count.next())
        return Fail(m_database.LastError());
    if (count.value(0).toInt() > 0)
        return true;
    const double day = OleDateOf(now.date());
    const double time = OleTimeOf(now.time());
    const CatalogRecord row{{QStringLiteral("Version"), QStringLiteral("1")},
                            {QStringLiteral("CreatedBy"), identification},
                            {QStringLiteral("ModifiedBy"), identification},
                            {QStringLiteral("CreateDate"), day},
                            {QStringLiteral("ModifyDate"), day},
                            {QStringLiteral("CreateTime"), time},
                            {QStringLiteral("ModifyTime"), time},
                            {QStringLiteral("Languages"), 1}};
    return m_database.InsertRow(QStringLiteral("tl_Database"), row) ? true : Fail(m_database.LastError());
}

bool ExportWriter::Carriable(const XmlCatalogList& list, const QSqlQuery& row, const QString& attribute,
                             const QString& text)
{
    const std::optional<char32_t> uncarriable = FirstUncarriable(text);
    if (!uncarriable)
        return true;
    // The code is padded to four hexadecimal digits and put in capitals: 0x1 becomes U+0001 and
    // 0xFFFE becomes U+FFFE. The three parts go into one arg() call, so a "%2" inside a title is
    // not taken for a place to fill.
    return Fail(platform::LoadStr(kUncarriable)
                    .arg(RowText(list, row), attribute,
                         QStringLiteral("U+%1").arg(static_cast<uint32_t>(*uncarriable), 4, 16, QLatin1Char('0')).toUpper()));
}

// Each row becomes a child of the list element, in rowid order; the Database entry instead puts
// the attributes of its row on the list element itself.
bool ExportWriter::WriteList(const XmlCatalogList& list, platform::XmlElement listElement)
{
    QSqlQuery rows(m_database.Connection());
    // The rows are read in one pass, so Qt need not keep those already passed.
    rows.setForwardOnly(true);
    // The table name comes from the format's own list, never from data.
    rows.prepare(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(list.table));
    if (!m_database.Run(rows))
        return Fail(m_database.LastError());
    const bool databaseElement = list.itemElement.isEmpty();
    const bool tiles = list.table == QStringLiteral("tl_Tile");
    std::vector<platform::XmlElement> items;
    while (rows.next()) {
        platform::XmlElement item = databaseElement ? listElement : listElement.appendChild(list.itemElement);
        for (const XmlAttribute& attribute : list.attributes) {
            const QString text = ValueText(rows.value(attribute.column), attribute.form);
            if (!Carriable(list, rows, attribute.name, text))
                return false;
            item.setAttribute(attribute.name, text);
        }
        if (tiles) {
            TileGeometry geometry;
            const TileGeometryStatus status = ParseTileGeometry(BytesValue(rows.value(QStringLiteral("Geometry"))), geometry);
            if (status != TileGeometryStatus::Ok)
                return Fail(QStringLiteral("%1: %2").arg(TextValue(rows.value(QStringLiteral("Title1"))),
                                                         TileGeometryStatusText(status)));
            // Only the file name is free text; the other geometry values are formatted numbers and
            // flags.
            if (!Carriable(list, rows, QStringLiteral("file"), geometry.folderPart + geometry.fileName))
                return false;
            WriteGeometry(item.appendChild(QStringLiteral("Geometry")), geometry);
        }
        // Just the first row of tl_Database fits on the one element. The step had no range set, so
        // it is not advanced either.
        if (databaseElement)
            break;
        if (m_progress)
            m_progress->Advance();
    }
    // next() returns false at the end and on an error alike, so the end of the loop does not prove
    // that the list is whole.
    if (!m_database.ReadToEnd(rows))
        return Fail(m_database.LastError());
    // A catalogue without a language is refused with an empty error text, so the caller has only
    // the failure to report.
    if (list.table == QStringLiteral("tl_Language") && !listElement.firstChild())
        return Fail(QString());
    return true;
}

// Serves the progress range alone, so a failed count gives 0 and does not stop the export;
// WriteList runs its own query and reports its own error.
int32_t CountRows(CatalogDatabase& database, const QString& table)
{
    QSqlQuery count(database.Connection());
    count.prepare(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table));
    return database.Run(count) && count.next() ? count.value(0).toInt() : 0;
}

} // namespace

XmlExportResult ExportXmlCatalog(CatalogDatabase& database, const QString& path, const QString& identification,
                                 const QDateTime& now, TransferProgress* progress)
{
    XmlExportResult result;
    platform::XmlDocument document = platform::XmlDocument::create(QStringLiteral("QuarnDatabase"));
    platform::XmlElement root = document.root();
    ExportWriter writer(database, progress);
    // Counts on with each entry, so the captions follow the order of the lists: 701 for Database,
    // 702 for the languages, 711 for the tiles.
    uint32_t caption = kFirstExportCaption;
    for (const XmlCatalogList& list : XmlCatalogLists()) {
        if (progress) {
            progress->Step(caption);
            if (!list.itemElement.isEmpty())
                progress->Range(CountRows(database, list.table));
        }
        ++caption;
        platform::XmlElement element = root.appendChild(list.listElement);
        // The && keeps the order: the Database row must exist before WriteList looks for it, and a
        // failed insert skips the writing.
        const bool written = list.itemElement.isEmpty() ? writer.EnsureDatabaseRow(identification, now)
                                                              && writer.WriteList(list, element)
                                                        : writer.WriteList(list, element);
        if (!written) {
            result.error = writer.Error();
            return result;
        }
    }
    if (!document.save(path)) {
        result.error = path;
        return result;
    }
    // Set only after the save, so each earlier return leaves ok false.
    result.ok = true;
    return result;
}
