/*
 * Keeps the record of one tile database and fills its language list from the database file.
 * OpenTileDatabase reads the count and codes into a separate LanguageRead and passes them to
 * TakeLanguages only after the whole read succeeded, so a failure leaves the record as it was.
 * Language positions are 1-based while the array is 0-based, and the methods that set
 * languageIndex renew languageText with it. Use counts are not kept up to date by themselves but
 * worked out anew by CountUse.
 */
#include "catalogue/CTileDatabase.h"

#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueQueries.h"

#include "area/CTileArea.h"
#include "arealist/CTileAreaList.h"
#include "pattern/CPatternList.h"

#include "CatalogDatabase.h"
#include "CatalogValue.h"

#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "CatalogueStringIds.h"

#include <QSqlQuery>

namespace {

// Resource ids, not codes: IsProgramLanguage loads the texts each time it compares.
constexpr uint32_t kProgramLanguageStrings[] = {2, 12, 13, 1089};

// Why a read of the database stopped: a database error (its reason) or a
// table without rows.
struct LanguageRead
{
    bool empty = false;
    QString error;
    // The number stated in tl_Database, not the number of rows found in tl_Language.
    int32_t count = 0;
    std::array<QString, CTileDatabase::kMaxLanguages> codes;
};

LanguageRead ReadLanguages(CatalogDatabase& file)
{
    LanguageRead read;
    QSqlQuery database(file.Connection());
    if (!file.Prepare(database, QStringLiteral("SELECT Languages FROM tl_Database ORDER BY rowid LIMIT 1"))
        || !file.Run(database)) {
        read.error = file.LastError();
        return read;
    }
    // next() returns false both for no more rows and for a failed read, so ReadToEnd has to tell
    // them apart. An error leaves empty false, and the caller then reports the reason rather than
    // bad content.
    if (!database.next()) {
        if (!file.ReadToEnd(database))
            read.error = file.LastError();
        read.empty = read.error.isEmpty();
        return read;
    }
    read.count = LongValue(database.value(0));
    QSqlQuery languages(file.Connection());
    if (!file.Prepare(languages, QStringLiteral("SELECT Language FROM tl_Language ORDER BY rowid"))
        || !file.Run(languages)) {
        read.error = file.LastError();
        return read;
    }
    int32_t row = 0;
    // Rows beyond the fifth are counted but not stored, which keeps the write inside the codes
    // array.
    while (languages.next()) {
        if (row < CTileDatabase::kMaxLanguages)
            read.codes[row] = TextValue(languages.value(0));
        ++row;
    }
    // The loop also ends on a failed read; without this check a partly read list would pass as
    // complete.
    if (!file.ReadToEnd(languages)) {
        read.error = file.LastError();
        return read;
    }
    read.empty = row == 0;
    return read;
}

} // namespace

bool IsProgramLanguage(const QString& code)
{
    for (const uint32_t id : kProgramLanguageStrings) {
        if (code.compare(platform::LoadStr(id), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

CTileDatabase::CTileDatabase(int32_t identifier, const QString& textures, const QString& path,
                             const QString& fileName, const QString& version, const QString& alias)
    : identifier(identifier), path(path), fileName(fileName), filter(std::make_unique<CTileFilter>()),
      textures(textures), alias(alias), version(version)
{
    filter->h2Index = 1;
    filter->w2Index = 1;
}

CTileDatabase::~CTileDatabase() = default;

// The class cannot be copied, so the constructor makes a record with a filter of its own and the
// filter's values are assigned into it. The remaining fields are copied one by one; a new field
// must be added here or the copy keeps its initial value.
std::unique_ptr<CTileDatabase> CTileDatabase::Copy() const
{
    auto copy = std::make_unique<CTileDatabase>(identifier, textures, path, fileName, version, alias);
    *copy->filter = *filter;
    copy->languageCount = languageCount;
    copy->languages = languages;
    copy->languageIndex = languageIndex;
    copy->used = used;
    copy->useCount = useCount;
    copy->languageText = languageText;
    copy->programLanguage = programLanguage;
    return copy;
}

bool CTileDatabase::Matches(int32_t otherIdentifier, const QString& otherFileName, const QString& otherVersion) const
{
    return identifier == otherIdentifier && fileName.compare(otherFileName, Qt::CaseInsensitive) == 0
           && version == otherVersion;
}

void CTileDatabase::CountUse(const CPatternList& patterns, const CTileAreaList& areas)
{
    // Starts from the patterns' count rather than the old useCount, so repeated calls do not add
    // up. Both sources are searched by identifier alone, not by file name or version.
    useCount = patterns.CountTileUse(identifier);
    for (const CTileArea* area = areas.firstArea; area; area = area->nextArea)
        useCount += area->CountDatabaseUses(identifier);
    used = useCount > 0;
}

int32_t CTileDatabase::SetLanguage(int32_t index)
{
    const int32_t previous = languageIndex;
    // With three languages, 3 stays 3 while 4 and 0 become 1; before languages are read each index
    // becomes 1.
    languageIndex = index <= 0 || index > languageCount ? 1 : index;
    languageText = QString::number(languageIndex);
    return previous;
}

QString CTileDatabase::GetLanguage() const
{
    // Index 2 reads languages[1]; the range test keeps the subscript inside the array.
    return languageCount > 0 && languageIndex >= 1 && languageIndex <= kMaxLanguages ? languages[languageIndex - 1]
                                                                                       : QString();
}

int32_t CTileDatabase::SelectProgramLanguage()
{
    languageIndex = FindProgramLanguage() ? programLanguage : 1;
    languageText = QString::number(languageIndex);
    return 0;
}

bool CTileDatabase::FindProgramLanguage()
{
    // Cleared first, so a search without a match does not leave the position of an earlier list.
    programLanguage = 0;
    for (int32_t i = 0; i < languageCount; ++i) {
        if (IsProgramLanguage(languages[i])) {
            // The first match wins; one at array position 2 is stored as 3.
            programLanguage = i + 1;
            break;
        }
    }
    return programLanguage > 0;
}

// Unlike SelectProgramLanguage, keeps the active language when none of the program's own is found.
int32_t CTileDatabase::UseProgramLanguage()
{
    if (FindProgramLanguage()) {
        languageIndex = programLanguage;
        languageText = QString::number(languageIndex);
    }
    return languageIndex;
}

int32_t CTileDatabase::FindLanguage(const QString& code) const
{
    for (int32_t i = 0; i < languageCount; ++i) {
        if (languages[i].compare(code, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

void CTileDatabase::TakeLanguages(const std::array<QString, kMaxLanguages>& codes, int32_t count)
{
    if (count < 1 || count > kMaxLanguages)
        return;
    // Must run before languages is replaced, as it compares the old code with the new one at the
    // same position. The range is tested first so that both subscripts are valid. With index 2,
    // going from codes A, B to A, B, C keeps 2, while going to A, C or to A alone falls back to 1.
    const bool keep = languageIndex <= count && languageIndex >= 1
                      && codes[languageIndex - 1].compare(languages[languageIndex - 1], Qt::CaseInsensitive) == 0;
    if (!keep)
        languageIndex = 1;
    languageText = QString::number(languageIndex);
    languageCount = count;
    languages = codes;
    // Comes last because it searches the new list; it sets programLanguage only and leaves the
    // active language alone.
    FindProgramLanguage();
}

int32_t OpenTileDatabase(CTileDatabase& database, platform::UiServices& ui)
{
    CatalogDatabase file;
    QString error;
    bool inUse = false;
    if (!OpenCatalogueFile(file, database.path, error, &inUse)) {
        ShowDatabaseError(ui, error);
        // The message is the same in both cases; only the result tells the caller that another try
        // may succeed.
        return inUse ? catalogue::kCatalogueInUse : catalogue::kDatabaseError;
    }
    const LanguageRead read = ReadLanguages(file);
    // Checked before empty, since after an error the count and codes may be only partly filled.
    if (!read.error.isEmpty()) {
        ShowDatabaseError(ui, read.error);
        return -400;
    }
    if (read.empty) {
        ui.messageBox(kStrBadContent, platform::MessageIcon::Exclamation);
        return -400;
    }
    database.TakeLanguages(read.codes, read.count);
    return 0;
}
