/*
 * Reads an XML catalogue into the open database, either replacing what is there or, with
 * options.update, keeping stored rows and adding the missing ones. ImportXmlCatalog loads and
 * checks the file first and then does the database work in one transaction. ReadAllSteps hands
 * each list, in the order of XmlCatalogLists(), to CatalogImport or, for the tiles, to
 * ReadTileList. The steps share an XmlImportContext whose maps turn the file's IDs into row IDs,
 * so a list must be read before those that refer to it. A step that returns false ends the run and
 * leads to a rollback.
 */
#include "XmlCatalogImport.h"

#include "CatalogDatabase.h"
#include "CatalogNameIndex.h"
#include "CatalogDateText.h"
#include "CatalogEmptying.h"
#include "CatalogRecord.h"
#include "CatalogValue.h"
#include "ImportLog.h"
#include "ImportPictures.h"
#include "OleDate.h"
#include "SqliteErrorText.h"
#include "TransferProgress.h"
#include "XmlCatalogFormat.h"
#include "XmlImportContext.h"
#include "XmlTileImport.h"
#include "numbers/NumberText.h"
#include "strings/ResStrings.h"
#include "files/RegularFile.h"
#include "xml/XmlDocument.h"
#include "xml/XmlParseFault.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace {

using platform::XmlElement;

// Captions of the steps: 723 "Importuji <Database> ..." to 733.
constexpr uint32_t kFirstImportCaption = 723;
// The message lines for a refused item, one for each kind of list; the value lists carry theirs in
// ValueListStep.
constexpr uint32_t kLanguageLine = 806;
constexpr uint32_t kLightingLine = 815;
constexpr uint32_t kBrandLine = 811;
constexpr uint32_t kFamilyLine = 812;
constexpr uint32_t kSerieLine = 813;
// The database element has no line of its own: its refusal logs its reason.
constexpr uint32_t kDatabaseLine = 0;
// The number of name columns a row has, and so the highest language count a file may state.
constexpr int32_t kLanguageSlots = 5;
// The frame of the message for a file that did not load: it takes the path and the reason from
// ReadFailureText.
constexpr uint32_t kUnreadableFile = 876;
constexpr uint32_t kTooDeep = 880;
constexpr uint32_t kAttributeTooLong = 881;
constexpr uint32_t kTextTooLong = 882;
constexpr uint32_t kTooManyAttributes = 883;
constexpr uint32_t kTooManyNames = 937;
constexpr uint32_t kMarkupTooLong = 948;
constexpr uint32_t kUnknownEncoding = 949;
// The log line for a number outside its range; ByteOr fills in the element, its line, the
// attribute and the text found.
constexpr uint32_t kNoNumber = 898;
constexpr uint32_t kFirstParseFault = 920;
// Joins the parser's reason with the line it stopped at.
constexpr uint32_t kOnLine = 929;
constexpr uint32_t kDocumentType = 930;
constexpr uint32_t kCatalogFileMissing = 931;
constexpr uint32_t kCatalogFileIsFolder = 932;
constexpr uint32_t kCatalogFileDenied = 933;
constexpr uint32_t kCatalogFileNotOpened = 934;
constexpr uint32_t kCatalogFileNotRegular = 1237;
constexpr uint32_t kCatalogPathLinkLoop = 2101;
constexpr uint32_t kCatalogPathTooLong = 2102;
constexpr uint32_t kCatalogPathThroughAFile = 2103;
constexpr uint32_t kTooManyElements = 935;
// The elements a catalogue file may hold, its root included: 500,000 tiles
// with their geometry. The file is refused at the first element beyond
// them, before the rest is read.
constexpr qsizetype kCatalogElementLimit = 1'000'000;

// What stopped the parser, in the words of the editor's string table: 920
// "soubor je prázdný" to 928 "chybný zápis XML", in the order of the kinds;
// an unknown encoding by its name.
QString ParseFaultText(const platform::XmlError& error)
{
    // An unknown encoding has a string of its own outside the run that starts at 920, so it is
    // dealt with before the kind is added to that start.
    const platform::XmlParseFault fault = platform::XmlParseFaultOf(error.code);
    if (fault == platform::XmlParseFault::UnknownEncoding)
        return platform::LoadStr(kUnknownEncoding).arg(error.reason);
    return platform::LoadStr(kFirstParseFault + static_cast<uint32_t>(fault));
}

// The system's reason first where it names the path itself (a loop of
// links looks like nothing there to a look at the kind), then what lies at
// the path.
QString UnreadableText(const platform::XmlError& error, const QString& path)
{
    switch (error.systemError) {
    case ELOOP: return platform::LoadStr(kCatalogPathLinkLoop);
    case ENAMETOOLONG: return platform::LoadStr(kCatalogPathTooLong);
    case ENOTDIR: return platform::LoadStr(kCatalogPathThroughAFile);
    default: break;
    }
    switch (platform::KindOfFile(path)) {
    case platform::FileKind::Missing: return platform::LoadStr(kCatalogFileMissing);
    case platform::FileKind::Folder: return platform::LoadStr(kCatalogFileIsFolder);
    case platform::FileKind::Pipe:
    case platform::FileKind::Device:
    case platform::FileKind::Socket: return platform::LoadStr(kCatalogFileNotRegular);
    default: break;
    }
    // The kind of the file did not explain the failure, so the permission decides: a file the user
    // may read was merely not opened, any other was denied.
    return platform::LoadStr(QFileInfo(path).isReadable() ? kCatalogFileNotOpened : kCatalogFileDenied);
}

// Why the file could not be read: a limit of the reader, named with its
// figure, or the parser's reason; never the parser's own English text.
QString ReadFailureText(const platform::XmlError& error, const QString& path)
{
    using platform::XmlDocument;
    using Kind = platform::XmlError::Kind;
    const QString line = QString::number(error.line);
    // arg() fills the lowest place number still left, so the order of the calls belongs to the
    // strings: the limit takes the first place in the text for too many names, but the last in the
    // one for an overlong attribute.
    switch (error.kind) {
    case Kind::TooDeep: return platform::LoadStr(kTooDeep).arg(XmlDocument::kDepthLimit).arg(line);
    case Kind::AttributeTooLong:
        return platform::LoadStr(kAttributeTooLong).arg(error.reason, line).arg(XmlDocument::kValueLengthLimit);
    case Kind::TextTooLong:
        return platform::LoadStr(kTextTooLong).arg(error.reason, line).arg(XmlDocument::kValueLengthLimit);
    case Kind::TooManyAttributes:
        return platform::LoadStr(kTooManyAttributes).arg(error.reason, line).arg(XmlDocument::kAttributeLimit);
    case Kind::TooManyNames:
        return platform::LoadStr(kTooManyNames).arg(XmlDocument::kNameLimit).arg(error.reason, line);
    case Kind::MarkupTooLong:
        return platform::LoadStr(kMarkupTooLong).arg(line).arg(XmlDocument::kMarkupLengthLimit);
    case Kind::Unreadable: return UnreadableText(error, path);
    case Kind::DocumentType: return platform::LoadStr(kDocumentType).arg(line);
    // Both limits on the number of elements share one text, which names only the line.
    case Kind::TooManyElements:
    case Kind::TooManyNamed: return platform::LoadStr(kTooManyElements).arg(line);
    case Kind::Malformed: break;
    }
    // Only malformed XML gets this far, as the other kinds return in the switch.
    return platform::LoadStr(kOnLine).arg(ParseFaultText(error), line);
}

// The readers take an ID of 0 as a missing one, so a file cannot use 0 as an ID.
int32_t IntegerOf(const QString& text)
{
    return platform::LeadingInt(text);
}

// One of the value lists: types, materials, glosses, structures.
struct ValueListStep {
    // Also the key for XmlCatalogListOf(), so it has to be one of the format's list elements.
    QString listElement;
    QString column; // the stem of the name columns
    uint32_t line;  // the line of a fault that fails the import
    // The map this list fills. Each list has its own, so gloss 3 and material 3 of a file stay
    // apart.
    XmlIdMap XmlIdMaps::* map;
};

// The readers of all lists but the tiles. One object must serve the whole import, because later
// readers use what earlier ones left: the language count from ReadDatabase, the name indexes and
// the maps of the context. A reader returns false when the import has to end, be it for a refused
// item, a database error or an Advance() that returned false. The context and the options are
// borrowed and must outlive the object.
class CatalogImport {
public:
    CatalogImport(XmlImportContext& context, const XmlImportOptions& options)
        : m_context(context), m_database(context.database), m_options(options) {}

    bool ReadDatabase(const XmlElement& element);
    bool ReadLanguageList(const QList<XmlElement>& items);
    bool ReadValueList(const ValueListStep& step, const QList<XmlElement>& items);
    bool ReadLightingList(const QList<XmlElement>& items);
    bool ReadBrandList(const QList<XmlElement>& items);
    bool ReadFamilyList(const QList<XmlElement>& items, bool series);

    int32_t LanguageRowCount() const { return m_languageRowCount; }

private:
    // Like DatabaseFailure below, returns false in every case, so a reader can note the reason and
    // leave in one statement.
    bool Refuse(uint32_t line, const XmlElement& item, const QString& reason)
    {
        m_context.Refuse(line, item, reason);
        return false;
    }
    bool DatabaseFailure()
    {
        m_context.DatabaseFailure();
        return false;
    }
    // The attribute as a number, the default when it is missing or beyond a
    // float (a fault).
    float FloatOr(const XmlElement& item, const QString& name, float fallback);
    int32_t ByteOr(const XmlElement& item, const QString& name, int32_t fallback);
    // False, with the import refused, when the text that identifies the item
    // is longer than its column holds: left empty it would be another item.
    bool RequiredText(uint32_t line, const XmlElement& item, const QString& name);
    // The ID of the first row whose `column` matches the text case-blind (and
    // whose parent column holds `parentId`, when one is given). The table is
    // read once, at its first search; the rows the import adds are noted.
    bool FindRow(const QString& table, const QString& column, const QString& text, const QString& parentColumn,
                 int32_t parentId, std::optional<int32_t>& found);
    std::optional<int32_t> Insert(const QString& table, const CatalogRecord& record);

    XmlImportContext& m_context;
    CatalogDatabase& m_database;
    const XmlImportOptions& m_options;
    // Stays 1 until ReadDatabase has taken the count from the file.
    int32_t m_languageRowCount = 1;
    // By table: each table is searched by one column.
    std::map<QString, CatalogNameIndex> m_nameIndexes;
};

// A missing attribute and an empty one are treated alike: both add a fault and give the default.
// After a failed TakeFloat the default is set again, since the call was given the variable to
// fill.
float CatalogImport::FloatOr(const XmlElement& item, const QString& name, float fallback)
{
    float value = fallback;
    if (item.attribute(name).isEmpty())
        ++m_context.errorCount;
    else if (!m_context.TakeFloat(item, name, value))
        value = fallback;
    return value;
}

// Each way to the default adds one fault, but only a number out of range also gets a log line.
// With a default of 255, "254" is taken as it is, while "256" and "-1" are logged and become 255.
int32_t CatalogImport::ByteOr(const XmlElement& item, const QString& name, int32_t fallback)
{
    const QString text = item.attribute(name);
    if (text.isEmpty()) {
        ++m_context.errorCount;
        return fallback;
    }
    // A value beyond a byte is not wrapped into one: it is a fault, with
    // its line, and the default stands.
    const int32_t value = IntegerOf(text);
    if (value >= 0 && value <= 255)
        return value;
    ++m_context.errorCount;
    m_context.log.WriteLine(platform::LoadStr(kNoNumber).arg(ElementText(item), QString::number(item.line()), name, text));
    return fallback;
}

// Looks at the length alone; whether the text may be empty is left to the caller, because that
// depends on whether a stored row matches.
bool CatalogImport::RequiredText(uint32_t line, const XmlElement& item, const QString& name)
{
    const std::optional<QString> overlong = OverlongText(item, name);
    if (overlong)
        m_context.Refuse(line, item, *overlong);
    return !overlong;
}

// False means that the table could not be read. A search without a match returns true and leaves
// `found` empty, so callers must look at both.
bool CatalogImport::FindRow(const QString& table, const QString& column, const QString& text,
                            const QString& parentColumn, int32_t parentId, std::optional<int32_t>& found)
{
    auto index = m_nameIndexes.find(table);
    if (index == m_nameIndexes.end()) {
        // Filled before it goes into the map, so a failed load leaves no partly read index behind.
        // The index is kept under the table name alone, so the columns of the first search hold
        // for all later ones.
        CatalogNameIndex loaded;
        if (!loaded.Load(m_database, table, column, parentColumn))
            return false;
        index = m_nameIndexes.emplace(table, std::move(loaded)).first;
    }
    found = index->second.Find(text, parentId);
    return true;
}

// Notes a database failure itself, so callers only have to return false when no ID comes back.
std::optional<int32_t> CatalogImport::Insert(const QString& table, const CatalogRecord& record)
{
    const std::optional<int32_t> id = m_database.InsertRow(table, record);
    if (!id) {
        m_context.DatabaseFailure();
        return id;
    }
    // Keeps a loaded index in step with the table. In an update, if materials 4 and 9 of the file
    // have the same new name, the first adds a row, the second finds it, and both IDs lead to that
    // row. Without an index there is nothing to keep up: a later search loads the table with this
    // row in it.
    if (const auto index = m_nameIndexes.find(table); index != m_nameIndexes.end())
        index->second.AddRow(record, *id);
    return id;
}

// Rewrites the first row of tl_Database or adds one when there is none. Most faults here are
// mended with defaults; only a language count out of range refuses the file.
bool CatalogImport::ReadDatabase(const XmlElement& element)
{
    const QString languagesText = element.attribute(QStringLiteral("languages"));
    int32_t languages = languagesText.isEmpty() ? 1 : IntegerOf(languagesText);
    // A catalogue names its tiles in at most five languages; a count beyond
    // them (or below none) is no count at all.
    if (languages < 0 || languages > kLanguageSlots)
        return Refuse(kDatabaseLine, element, OutOfRange(element, QStringLiteral("languages"), 1, kLanguageSlots));
    // A written 0 is mended to 1 and counted as a fault; a missing attribute became 1 above
    // without one.
    if (languages == 0) {
        ++m_context.errorCount;
        languages = 1;
    }
    // Kept for ReadFamilyList, which drops family names beyond this count, and for the result of
    // the import.
    m_languageRowCount = languages;
    // TakeText leaves a text empty when it is longer than its column, so such a text gets the
    // fallback too.
    const auto textOr = [&](const char* name, const QString& fallback) {
        const QString text = m_context.TakeText(element, QString::fromLatin1(name));
        return text.isEmpty() ? fallback : text;
    };
    // Date and time fall back separately: an unreadable createDate beside a good createTime gives
    // the day of the import with the time from the file.
    const auto dateOf = [&](const char* name) {
        const std::optional<QDate> date = ParseCatalogDate(element.attribute(QString::fromLatin1(name)));
        return OleDateOf(date.value_or(m_options.now.date()));
    };
    const auto timeOf = [&](const char* name) {
        const std::optional<QTime> time = ParseCatalogTime(element.attribute(QString::fromLatin1(name)));
        return OleTimeOf(time.value_or(m_options.now.time()));
    };
    const CatalogRecord row{{QStringLiteral("Version"), textOr("version", QStringLiteral("1"))},
                            {QStringLiteral("CreatedBy"), textOr("createdBy", m_options.unknownUser)},
                            {QStringLiteral("ModifiedBy"), textOr("modifiedBy", m_options.unknownUser)},
                            {QStringLiteral("CreateDate"), dateOf("createDate")},
                            {QStringLiteral("ModifyDate"), dateOf("modifyDate")},
                            {QStringLiteral("CreateTime"), timeOf("createTime")},
                            {QStringLiteral("ModifyTime"), timeOf("modifyTime")},
                            {QStringLiteral("Languages"), languages}};
    QSqlQuery first(m_database.Connection());
    first.prepare(QStringLiteral("SELECT rowid FROM tl_Database ORDER BY rowid LIMIT 1"));
    if (!m_database.Run(first))
        return DatabaseFailure();
    if (first.next())
        return m_database.UpdateRows(QStringLiteral("tl_Database"), row, QStringLiteral("rowid"), first.value(0))
                   ? true
                   : DatabaseFailure();
    // next() also returns false on an error; without this check a failed read would pass for an
    // empty table and a second row could be added.
    if (!m_database.ReadToEnd(first))
        return DatabaseFailure();
    return Insert(QStringLiteral("tl_Database"), row).has_value();
}

bool CatalogImport::ReadLanguageList(const QList<XmlElement>& items)
{
    // The file's languages rewrite the stored rows in their order; one
    // beyond the last stored row is added.
    QSqlQuery stored(m_database.Connection());
    stored.prepare(QStringLiteral("SELECT rowid FROM tl_Language ORDER BY rowid"));
    if (!m_database.Run(stored))
        return DatabaseFailure();
    // The rowids are gathered before the first update, so the query is not stepping through a
    // table while its rows change.
    QList<QVariant> rowids;
    while (stored.next())
        rowids << stored.value(0);
    if (!m_database.ReadToEnd(stored))
        return DatabaseFailure();
    // The language numbers met so far. insert() reports a number that is already in the set, which
    // refuses the file.
    std::set<int32_t> numbers;
    for (qsizetype k = 0; k < items.size(); ++k) {
        const QString code = items[k].attribute(QStringLiteral("code"));
        const int32_t number = IntegerOf(items[k].attribute(QStringLiteral("id")));
        if (code.isEmpty())
            return Refuse(kLanguageLine, items[k], MissingAttribute(QStringLiteral("code")));
        if (!RequiredText(kLanguageLine, items[k], QStringLiteral("code")))
            return false;
        if (number == 0)
            return Refuse(kLanguageLine, items[k], MissingAttribute(QStringLiteral("id")));
        // The column holds 16 bits: a number beyond them is not wrapped into
        // another language's.
        if (number < INT16_MIN || number > INT16_MAX)
            return Refuse(kLanguageLine, items[k], OutOfRange(items[k], QStringLiteral("id"), INT16_MIN, INT16_MAX));
        if (!numbers.insert(number).second)
            return Refuse(kLanguageLine, items[k],
                          RepeatedValue(items[k], QStringLiteral("id"), QStringLiteral("LanguageList")));
        const CatalogRecord row{{QStringLiteral("Language"), code}, {QStringLiteral("Code"), static_cast<int16_t>(number)}};
        // With two stored rows and three languages in the file, items 0 and 1 rewrite the rows and
        // item 2 is inserted. With three stored rows and two languages, the third row stays as it
        // was.
        if (k < rowids.size()) {
            if (!m_database.UpdateRows(QStringLiteral("tl_Language"), row, QStringLiteral("rowid"), rowids[k]))
                return DatabaseFailure();
        } else if (!Insert(QStringLiteral("tl_Language"), row)) {
            return false;
        }
        // Comes after the row is written, so the window counts finished items. A false here ends
        // the step just as a refusal does, and the caller rolls back.
        if (!m_context.Advance())
            return false;
    }
    return true;
}

// Serves the four lists of an ID and five names. Each item ends as an entry in the step's map,
// from the file's ID to a row that was either found by its first name or newly added. A row that
// was found keeps all its columns; the other values of the item are not looked at.
bool CatalogImport::ReadValueList(const ValueListStep& step, const QList<XmlElement>& items)
{
    const XmlCatalogList& list = XmlCatalogListOf(step.listElement);
    const bool types = list.table == QStringLiteral("tl_Type");
    XmlIdMap& map = m_context.maps.*step.map;
    for (const XmlElement& item : items) {
        const int32_t fileId = IntegerOf(item.attribute(QStringLiteral("id")));
        if (fileId == 0)
            return Refuse(step.line, item, MissingAttribute(QStringLiteral("id")));
        // An ID that came twice would leave open which row a reference means, so the file is
        // refused.
        if (map.Find(fileId))
            return Refuse(step.line, item, RepeatedValue(item, QStringLiteral("id"), step.listElement));
        const QString first = item.attribute(QStringLiteral("value1"));
        // Tested before the search, as a name too long for the column cannot stand for a stored
        // row.
        if (!RequiredText(step.line, item, QStringLiteral("value1")))
            return false;
        std::optional<int32_t> row;
        // Without update there is no search, so each item adds a row of its own, even where two
        // share a name.
        if (m_options.update && !FindRow(list.table, step.column + u'1', first, {}, 0, row))
            return DatabaseFailure();
        if (!row) {
            // Asked only when no stored row matched, because a new row cannot do without its first
            // name.
            if (first.isEmpty())
                return Refuse(step.line, item, MissingAttribute(QStringLiteral("value1")));
            // Empty names stay empty (NULL), so an export imports back as
            // it was written.
            CatalogRecord record;
            for (int language = 1; language <= 5; ++language)
                record.push_back({step.column + QString::number(language),
                                  m_context.TakeText(item, QStringLiteral("value") + QString::number(language))});
            if (types) {
                // Missing, 0 or beyond a byte: the usual joint.
                int32_t gapWidth = ByteOr(item, QStringLiteral("gapWidth"), 5);
                // 0 lies within ByteOr's range and so needs this test. A missing or too large
                // width already came back as 5 with its fault counted, so it is not counted again.
                if (gapWidth == 0) {
                    ++m_context.errorCount;
                    gapWidth = 5;
                }
                record.push_back({QStringLiteral("Angle"), FloatOr(item, QStringLiteral("angle"), 0.0f)});
                record.push_back({QStringLiteral("GapWidth"), gapWidth});
                record.push_back({QStringLiteral("GapRed"), ByteOr(item, QStringLiteral("gapR"), 255)});
                record.push_back({QStringLiteral("GapGreen"), ByteOr(item, QStringLiteral("gapG"), 255)});
                record.push_back({QStringLiteral("GapBlue"), ByteOr(item, QStringLiteral("gapB"), 255)});
            }
            row = Insert(list.table, record);
            if (!row)
                return false;
        }
        // Found and new rows are entered alike. If the file's ID 3 ended up in row 41, a later
        // reference to 3 is stored as 41.
        map.Add(fileId, *row);
        if (!m_context.Advance())
            return false;
    }
    return true;
}

// Needs the maps of structures and glosses, so both value lists must have been read. Lightings
// fill no map, as nothing in the file refers to them.
bool CatalogImport::ReadLightingList(const QList<XmlElement>& items)
{
    // A structure has one lighting: its structureID is what identifies it.
    std::set<int32_t> lit;
    for (const XmlElement& item : items) {
        const int32_t structureFileId = IntegerOf(item.attribute(QStringLiteral("structureID")));
        const std::optional<int32_t> structure = m_context.maps.structures.Find(structureFileId);
        if (!structure || structureFileId == 0)
            return Refuse(kLightingLine, item,
                          UnknownReference(item, QStringLiteral("structureID"), QStringLiteral("StructureList")));
        // The set holds the file's IDs. In an update two of them may lead to one stored structure;
        // the second then passes here, but the query below finds the lighting just added and skips
        // it.
        if (!lit.insert(structureFileId).second)
            return Refuse(kLightingLine, item,
                          RepeatedValue(item, QStringLiteral("structureID"), QStringLiteral("LightingList")));
        if (m_options.update) {
            QSqlQuery existing(m_database.Connection());
            existing.prepare(QStringLiteral("SELECT count(*) FROM tl_Lighting WHERE StructureID = ?"));
            existing.addBindValue(*structure);
            if (!m_database.Run(existing) || !existing.next())
                return DatabaseFailure();
            // A structure that already has a lighting keeps it, and the rest of the item, its
            // glossID included, is not checked. The item still counts as done, so the progress
            // reaches its range.
            if (existing.value(0).toInt() > 0) {
                if (!m_context.Advance())
                    return false;
                continue;
            }
        }
        const int32_t glossId = IntegerOf(item.attribute(QStringLiteral("glossID")));
        const std::optional<int32_t> gloss = m_context.maps.glosses.Find(glossId);
        if (!gloss || glossId == 0)
            return Refuse(kLightingLine, item, UnknownReference(item, QStringLiteral("glossID"), QStringLiteral("GlossList")));
        // The references are stored as row IDs, not as the file's numbers. A missing strength gets
        // its default and a missing colour part gets 255, so a lighting without colours comes out
        // white; each of them counts as a fault.
        CatalogRecord record{{QStringLiteral("StructureID"), *structure},
                             {QStringLiteral("GlossID"), *gloss},
                             {QStringLiteral("Ambient"), FloatOr(item, QStringLiteral("ambient"), 0.7f)},
                             {QStringLiteral("Diffuse"), FloatOr(item, QStringLiteral("diffuse"), 0.7f)},
                             {QStringLiteral("Mirror"), FloatOr(item, QStringLiteral("mirror"), 0.0f)},
                             {QStringLiteral("Lustre"), FloatOr(item, QStringLiteral("lustre"), 0.2f)}};
        const std::pair<const char*, const char*> colours[] = {
            {"tilesR", "ColorTilesRed"},   {"tilesG", "ColorTilesGreen"},   {"tilesB", "ColorTilesBlue"},
            {"mirrorR", "ColorMirrorRed"}, {"mirrorG", "ColorMirrorGreen"}, {"mirrorB", "ColorMirrorBlue"}};
        for (const auto& [attribute, column] : colours)
            record.push_back({QString::fromLatin1(column), ByteOr(item, QString::fromLatin1(attribute), 255)});
        if (!Insert(QStringLiteral("tl_Lighting"), record))
            return false;
        if (!m_context.Advance())
            return false;
    }
    return true;
}

// A brand is known by its short name. The map filled here is what ReadFamilyList resolves brandID
// with.
bool CatalogImport::ReadBrandList(const QList<XmlElement>& items)
{
    const XmlCatalogList& list = XmlCatalogListOf(QStringLiteral("BrandList"));
    for (const XmlElement& item : items) {
        const int32_t fileId = IntegerOf(item.attribute(QStringLiteral("id")));
        const QString shortName = item.attribute(QStringLiteral("shortName"));
        if (fileId == 0)
            return Refuse(kBrandLine, item, MissingAttribute(QStringLiteral("id")));
        if (m_context.maps.brands.Find(fileId))
            return Refuse(kBrandLine, item, RepeatedValue(item, QStringLiteral("id"), QStringLiteral("BrandList")));
        if (shortName.isEmpty())
            return Refuse(kBrandLine, item, MissingAttribute(QStringLiteral("shortName")));
        if (!RequiredText(kBrandLine, item, QStringLiteral("shortName")))
            return false;
        std::optional<int32_t> row;
        // Brands have no parent, so the parent column is empty and the name alone decides.
        if (m_options.update && !FindRow(list.table, QStringLiteral("ShortName"), shortName, {}, 0, row))
            return DatabaseFailure();
        if (!row) {
            // Needed only for a new row: in an update, a brand that is already stored may come
            // without its full name.
            if (item.attribute(QStringLiteral("fullName")).isEmpty())
                return Refuse(kBrandLine, item, MissingAttribute(QStringLiteral("fullName")));
            // Every text but the short name, the full name among them, is
            // left empty when it is longer than its column.
            CatalogRecord record;
            // Taking the Text attributes alone leaves out the file's ID; the new row's own ID
            // comes back from Insert.
            for (const XmlAttribute& attribute : list.attributes) {
                if (attribute.form == XmlValueForm::Text)
                    record.push_back({attribute.column, m_context.TakeText(item, attribute.name)});
            }
            row = Insert(list.table, record);
            if (!row)
                return false;
        }
        m_context.maps.brands.Add(fileId, *row);
        if (!m_context.Advance())
            return false;
    }
    return true;
}

// Reads families under brands or, with `series`, series under families; the flag picks the table,
// the names, the message line and both maps. Since families fill the map that series look their
// parents up in, the call for families has to come first.
bool CatalogImport::ReadFamilyList(const QList<XmlElement>& items, bool series)
{
    const QString table = series ? QStringLiteral("tl_Serie") : QStringLiteral("tl_Family");
    const QString stem = series ? QStringLiteral("Serie") : QStringLiteral("Family");
    const QString attributeStem = series ? QStringLiteral("serie") : QStringLiteral("family");
    const QString parentAttribute = series ? QStringLiteral("familyID") : QStringLiteral("brandID");
    const QString parentColumn = series ? QStringLiteral("FamilyID") : QStringLiteral("BrandID");
    // The parent map is only read and the other one only filled, and for either value of the flag
    // they are two different maps.
    const XmlIdMap& parents = series ? m_context.maps.families : m_context.maps.brands;
    XmlIdMap& map = series ? m_context.maps.series : m_context.maps.families;
    const uint32_t line = series ? kSerieLine : kFamilyLine;
    for (const XmlElement& item : items) {
        const int32_t fileId = IntegerOf(item.attribute(QStringLiteral("id")));
        const int32_t parentFileId = IntegerOf(item.attribute(parentAttribute));
        // Looked up early but dereferenced only after the test below has refused an item without a
        // known parent.
        const std::optional<int32_t> parent = parents.Find(parentFileId);
        if (fileId == 0)
            return Refuse(line, item, MissingAttribute(QStringLiteral("id")));
        if (map.Find(fileId))
            return Refuse(line, item,
                          RepeatedValue(item, QStringLiteral("id"),
                                        series ? QStringLiteral("SerieList") : QStringLiteral("FamilyList")));
        if (parentFileId == 0 || !parent)
            return Refuse(line, item,
                          UnknownReference(item, parentAttribute,
                                           series ? QStringLiteral("FamilyList") : QStringLiteral("BrandList")));
        const QString first = item.attribute(attributeStem + u'1');
        if (!RequiredText(line, item, attributeStem + u'1'))
            return false;
        std::optional<int32_t> row;
        // The parent belongs to the identity: a family of the same name under another brand is not
        // a match, and the item gets a row of its own.
        if (m_options.update && !FindRow(table, stem + u'1', first, parentColumn, *parent, row))
            return DatabaseFailure();
        if (!row) {
            if (first.isEmpty())
                return Refuse(line, item, MissingAttribute(attributeStem + u'1'));
            CatalogRecord record;
            for (int language = 1; language <= 5; ++language) {
                // A family keeps no name in a language the file does not use.
                const bool used = series || language <= m_languageRowCount;
                // With a language count of 2, family3 to family5 are stored empty whatever the
                // file holds, while serie1 to serie5 are all taken.
                record.push_back({stem + QString::number(language),
                                  used ? m_context.TakeText(item, attributeStem + QString::number(language)) : QString()});
            }
            // The parent's row ID from the map, not the number the file uses.
            record.push_back({parentColumn, *parent});
            row = Insert(table, record);
            if (!row)
                return false;
        }
        map.Add(fileId, *row);
        if (!m_context.Advance())
            return false;
    }
    return true;
}

// The eleven children of the root, each the first element of its name below
// it; nothing when one is missing or a tile has no geometry (the failure then
// names it).
std::optional<std::array<XmlElement, 11>> CheckStructure(const platform::XmlDocument& document, const QString& path,
                                                         QString& failure)
{
    // Index i stands for the same list here, in XmlCatalogLists() and in the steps, so the array
    // must be as long as that vector. The check runs before the transaction begins, so a file with
    // a missing part is turned away before any row changes.
    std::array<XmlElement, 11> elements;
    const XmlElement root = document.root();
    const std::vector<XmlCatalogList>& lists = XmlCatalogLists();
    for (size_t i = 0; i < lists.size(); ++i) {
        const QList<XmlElement> found = root.descendants(lists[i].listElement);
        if (found.isEmpty()) {
            failure = RefusedElementMessage(path, ElementText(root), MissingElement(lists[i].listElement));
            return std::nullopt;
        }
        elements[i] = found.first();
    }
    // The last element is the tile list, because the format puts it last.
    for (const XmlElement& tile : elements.back().descendants(QStringLiteral("Tile"))) {
        if (tile.descendants(QStringLiteral("Geometry")).isEmpty()) {
            failure = RefusedElementMessage(path, ElementText(tile), MissingElement(QStringLiteral("Geometry")));
            return std::nullopt;
        }
    }
    return elements;
}

// Runs the eleven steps in their order; false at the first that fails.
bool ReadAllSteps(XmlImportContext& context, const std::array<XmlElement, 11>& elements,
                  const XmlImportOptions& options, XmlImportResult& result)
{
    // One object for all steps, so that the language count and the name indexes last from one step
    // to the next.
    CatalogImport import(context, options);
    // In the order of steps 2 to 5, since the loop below picks an entry by the step number; the
    // line numbers do not run in that order.
    const ValueListStep valueLists[] = {
        {QStringLiteral("TypeList"), QStringLiteral("Type"), 810, &XmlIdMaps::types},
        {QStringLiteral("MaterialList"), QStringLiteral("Material"), 807, &XmlIdMaps::materials},
        {QStringLiteral("GlossList"), QStringLiteral("Gloss"), 809, &XmlIdMaps::glosses},
        {QStringLiteral("StructureList"), QStringLiteral("Structure"), 808, &XmlIdMaps::structures}};
    const std::vector<XmlCatalogList>& lists = XmlCatalogLists();
    bool ok = true;
    for (size_t step = 0; ok && step < lists.size(); ++step) {
        const XmlElement& element = elements[step];
        // The Database element has no items, so its step gets a range of 0 and is read from the
        // element itself.
        const QList<XmlElement> items =
            lists[step].itemElement.isEmpty() ? QList<XmlElement>() : element.descendants(lists[step].itemElement);
        if (context.progress) {
            context.progress->Step(kFirstImportCaption + static_cast<uint32_t>(step));
            context.progress->Range(static_cast<int32_t>(items.size()));
        }
        switch (step) {
        case 0:
            ok = import.ReadDatabase(element);
            // Taken over even when the step failed, so the result holds the count as far as it was
            // read.
            result.languageRowCount = import.LanguageRowCount();
            break;
        case 1: ok = import.ReadLanguageList(items); break;
        case 2:
        case 3:
        case 4:
        // Step 2, the types, uses entry 0 and step 5, the structures, entry 3.
        case 5: ok = import.ReadValueList(valueLists[step - 2], items); break;
        case 6: ok = import.ReadLightingList(items); break;
        case 7: ok = import.ReadBrandList(items); break;
        case 8: ok = import.ReadFamilyList(items, false); break;
        case 9: ok = import.ReadFamilyList(items, true); break;
        // Step 10, the tiles, which refer to series, materials, glosses, types and structures;
        // those maps are complete by now.
        default: ok = ReadTileList(context, items, options); break;
        }
    }
    return ok;
}

} // namespace

// The order of the stages matters. Reading and checking the file come before the transaction, so
// most bad files are refused without touching the database. Pictures are prepared before the
// commit, while a failure can still be rolled back, and finished after it, when the catalogue
// already stands and a picture left over is only worth a notice.
XmlImportResult ImportXmlCatalog(CatalogDatabase& database, const QString& path, const XmlImportOptions& options,
                                 ImportLog& log, TransferProgress* progress)
{
    XmlImportResult result;
    // An import interrupted before is finished first: its pictures then are
    // as the catalogue is, and the new import starts from there.
    const InterruptedImport interrupted = FinishInterruptedImport(database, options.textureRoot, options.logFolder);
    // An earlier import that cannot be settled stops the new one, with its text as the message;
    // otherwise the text goes along as a notice.
    if (interrupted.unresolved) {
        result.message = interrupted.text;
        return result;
    }
    result.notice = interrupted.text;
    platform::XmlDocument document;
    // Set before load(), because the limit has to act while the file is being read.
    document.setElementLimit(kCatalogElementLimit);
    document.setReadOnly(true);
    if (!document.load(path)) {
        result.message = platform::LoadStr(kUnreadableFile).arg(QDir::toNativeSeparators(path),
                                                                ReadFailureText(document.error(), path));
        return result;
    }
    // On failure the function has already put its reason into result.message, so the return below
    // needs no text of its own.
    const std::optional<std::array<XmlElement, 11>> elements = CheckStructure(document, path, result.message);
    if (!elements)
        return result;
    // From here on a plain return means a failed import; the returns above leave the outcome at
    // its initial value.
    result.outcome = XmlImportResult::Outcome::Failed;
    // The whole import is one transaction: the catalogue changes only when
    // every step succeeded, so a refused file, a failure or a stop leaves it
    // exactly as it was. One commit at the end also spares the disk a sync
    // per row.
    QSqlDatabase connection = database.Connection();
    if (!connection.transaction()) {
        result.message = SqliteErrorText(connection.lastError());
        return result;
    }
    // Only a replacing import empties the catalogue. It does so inside the transaction, so the
    // rollback brings the old rows back.
    if (!options.update && EmptyCatalogue(database) != 0) {
        result.message = database.LastError();
        connection.rollback();
        return result;
    }
    // Opened only now, so none of the returns above has a log to close.
    log.Open(options.logFolder, {ImportLog::Kind::Xml, path, {}, database.Path(), {}, false});

    ImportPictures pictures(database);
    XmlImportContext context{database, log, progress, path};
    context.pictures = &pictures;
    bool ok = ReadAllSteps(context, *elements, options, result);
    // Left out after a failed step, since the rollback keeps the rows that still use the old
    // pictures.
    if (ok)
        StageReplacedPictureRemovals(context);
    // The && skips the preparation after a failed step, so the reason already in context.failure
    // is not replaced.
    ok = ok && pictures.Prepare(context.failure);
    if (ok && !connection.commit()) {
        context.failure = SqliteErrorText(connection.lastError());
        ok = false;
    }
    // One rollback serves a failed step, a failed preparation and a failed commit. The branch
    // after it runs only once the commit has succeeded; a false from Finish() sets the notice and
    // leaves `ok` true.
    if (!ok)
        connection.rollback();
    // The catalogue is imported: pictures that could not take their places
    // now do so at the catalogue's next open.
    else if (QString unplaced; !pictures.Finish(unplaced))
        result.notice = unplaced;
    // The counts are handed over for a failed or stopped import too.
    result.errorCount = context.errorCount;
    result.emptyPrices = context.emptyPrices;
    result.message = context.failure;
    log.Close(ok);
    // The stop flag is looked at only when the import did not succeed: a stop that came too late
    // to prevent the commit still counts as imported. With neither, the outcome stays Failed from
    // above.
    if (ok)
        result.outcome = XmlImportResult::Outcome::Imported;
    else if (context.cancelled)
        result.outcome = XmlImportResult::Outcome::Cancelled;
    return result;
}
