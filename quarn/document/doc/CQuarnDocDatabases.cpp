// The document's tile databases: the 32 slots, adding and removing, the
// version and lookup-table reads with their messages, the texture-folder
// question and the project file's `Databases` section.
#include "doc/CQuarnDoc.h"

#include "doc/SavedDatabases.h"

#include "catalogue/CTileDatabase.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CatalogueQueries.h"
#include "projectfile/DatabasesXml.h"
#include "projectfile/TileXml.h"
#include "tile/CAreaTile.h"

#include "CatalogDatabase.h"

#include "files/Paths.h"
#include "strings/ResStrings.h"
#include "text/PathText.h"
#include "ui/UiServices.h"
#include "xml/XmlElement.h"
#include "CatalogueStringIds.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A project entry with this name is opened as the replacement: LocateProjectDatabase swaps the
// names, and KeepsOpenDatabases accepts the swapped one as a match.
const QString kLegacyName = QStringLiteral("Korvelan");
const QString kLegacyReplacement = QStringLiteral("KV_12_2004");

bool IsLegacyName(const QString& name) { return name.compare(kLegacyName, Qt::CaseInsensitive) == 0; }

// The first open database with this file name and version, as changeable as
// the slots are.
template <typename Slots>
auto FirstOpenDatabase(Slots& bySlot, const QString& fileName, const QString& version) -> decltype(bySlot[0].get())
{
    // The slots are searched upwards, so the lowest slot wins when the same file and version is
    // open twice. Name and version must match exactly, including case.
    for (auto& database : bySlot) {
        if (database && database->fileName == fileName && database->version == version)
            return database.get();
    }
    return nullptr;
}

} // namespace

// A number outside the slots gives null just as an empty slot does, so a number read from a
// project file can be passed without a check.
const CTileDatabase* CQuarnDoc::Database(int32_t identifier) const
{
    return identifier >= 0 && identifier < kDatabaseSlots ? m_tileDatabases.bySlot[identifier].get() : nullptr;
}

CTileDatabase* CQuarnDoc::HeldDatabase(int32_t identifier)
{
    return identifier >= 0 && identifier < kDatabaseSlots ? m_tileDatabases.bySlot[identifier].get() : nullptr;
}

int32_t CQuarnDoc::AddDatabase(const QString& textures, const QString& path, const QString& fileName,
                               const QString& expectedVersion)
{
    SetModifiedFlag(true);
    // Goes in as the expected version and comes back as the one the database is stored with. It is
    // read before a number is allocated, so a file that fails here takes nothing from the pool.
    QString version = expectedVersion;
    if (const int32_t result = ReadDatabaseVersion(path, version))
        return result;
    const int32_t identifier = m_tileDatabases.ids.Allocate();
    if (identifier == CIdPool::kPoolFull)
        return kNoFreeDatabaseId;
    // The alias carries the slot number, which keeps two openings of one file apart: "stone" in
    // slot 3 becomes "stone(3)".
    m_tileDatabases.bySlot[identifier] = std::make_unique<CTileDatabase>(
        identifier, textures, path, fileName, version, fileName + QLatin1Char('(') + QString::number(identifier) + QLatin1Char(')'));
    ++m_tileDatabases.openCount;
    return identifier;
}

// Gives 0 once the database is gone, and a separate code for a number outside the slots, an empty
// slot and a database that is still in use.
int32_t CQuarnDoc::RemoveDatabase(int32_t identifier)
{
    SetModifiedFlag(true);
    if (identifier < 0 || identifier >= kDatabaseSlots)
        return kDatabaseIdOutOfRange;
    CTileDatabase* database = m_tileDatabases.bySlot[identifier].get();
    if (!database)
        return kDatabaseSlotEmpty;
    // Counted afresh, so that the refusal rests on the patterns and areas as they are now and not
    // on an earlier count.
    database->CountUse(m_project.patterns, m_project.tileAreas);
    if (database->used)
        return kDatabaseInUse;
    // This has to happen before the slot is cleared: clearing it destroys the database, and
    // activeDatabase would be left pointing at it.
    if (database == m_tileDatabases.activeDatabase) {
        m_tileDatabases.catalogueTiles.RemoveAll();
        m_tileDatabases.activeDatabase = nullptr;
    }
    m_tileDatabases.ids.Release(identifier);
    m_tileDatabases.bySlot[identifier] = nullptr;
    --m_tileDatabases.openCount;
    return 0;
}

// Two passes: every open database starts from 0 before the first of them is counted.
void CQuarnDoc::RecountDatabaseUse()
{
    for (auto& database : m_tileDatabases.bySlot) {
        if (database)
            database->useCount = 0;
    }
    for (auto& database : m_tileDatabases.bySlot) {
        if (database)
            database->CountUse(m_project.patterns, m_project.tileAreas);
    }
}

// Empties the catalogue list and the pool along with the slots. The indexes of the bars, the
// filter switch and the remembered substitutions stay as they are; ReadDatabasesSection overwrites
// the indexes and the switch when it loads a section.
void CQuarnDoc::CloseAllDatabases()
{
    m_tileDatabases.catalogueTiles.RemoveAll();
    m_tileDatabases.ids.Reset(kDatabaseSlots);
    m_tileDatabases.openCount = 0;
    m_tileDatabases.activeDatabase = nullptr;
    m_tileDatabases.catalogueDb.reset();
    for (auto& database : m_tileDatabases.bySlot)
        database = nullptr;
}

// The version parameter works both ways: the caller puts in the version it expects and finds the
// one that was read. Callers take 0 as success.
int32_t CQuarnDoc::ReadDatabaseVersion(const QString& path, QString& version)
{
    CatalogDatabase file;
    QString error;
    if (!OpenCatalogueFile(file, path, error)) {
        ShowDatabaseError(Ui(), error);
        return catalogue::kDatabaseError;
    }
    // A copy, since the same variable receives the result and the expected text must outlast that.
    const QString expected = version;
    const int32_t result = catalogue::ReadVersion(file, expected, version);
    // Only a database error is reported here; another nonzero result goes back to the caller
    // without a message.
    if (result == catalogue::kDatabaseError)
        ShowDatabaseError(Ui(), file.LastError());
    return result;
}

// Each failure has shown its message by the time this returns, and each comes back as
// kDatabaseError, so callers need only compare with 0.
int32_t CQuarnDoc::LoadLookupTables(CTileDatabase& database)
{
    CatalogDatabase file;
    QString error;
    if (!OpenCatalogueFile(file, database.path, error)) {
        ShowDatabaseError(Ui(), error);
        return catalogue::kDatabaseError;
    }
    // An index outside 1 to kMaxLanguages, such as 0, reads the tables in language 1.
    const int32_t language = database.languageIndex >= 1 && database.languageIndex <= CTileDatabase::kMaxLanguages
                                 ? database.languageIndex
                                 : 1;
    switch (catalogue::LoadLookupTables(file, language, *database.filter)) {
    case 0:
        return 0;
    case catalogue::kNoRow:
        Ui().messageBox(kStrBadContent, platform::MessageIcon::Exclamation);
        return catalogue::kDatabaseError;
    default:
        ShowDatabaseError(Ui(), file.LastError());
        return catalogue::kDatabaseError;
    }
}

const CTileDatabase* CQuarnDoc::FindOpenDatabase(const QString& fileName, const QString& version) const
{
    return FirstOpenDatabase(m_tileDatabases.bySlot, fileName, version);
}

CTileDatabase* CQuarnDoc::HeldOpenDatabase(const QString& fileName, const QString& version)
{
    return FirstOpenDatabase(m_tileDatabases.bySlot, fileName, version);
}

// Gives the chosen folder relative to the common texture folder, with backslashes. With
// C:\Textures as the common folder, C:\Textures\Stone\Grey gives Stone\Grey. The result is empty
// when nothing was chosen, when the common folder itself was chosen, and, after a message, when
// the folder lies outside it.
QString CQuarnDoc::AskTextureFolder(const QString& alias)
{
    const QString common = m_settings.defaultPaths.textureDir;
    const QString chosen = Ui().folderName(platform::LoadStr(kStrChooseTextureFolder) + QLatin1Char('\n') + alias, common);
    if (chosen.isEmpty())
        return {};
    // Both paths are brought to forward slashes without a trailing one, so that the comparisons
    // below work on text of the same form.
    const QString root = QDir::cleanPath(QDir::fromNativeSeparators(common));
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(chosen));
    if (folder.compare(root, Qt::CaseInsensitive) == 0)
        return {};
    // The added slash keeps a neighbour such as C:/TexturesOld from passing as a folder inside
    // C:/Textures; mid() then skips the root and that slash.
    if (folder.startsWith(root + QLatin1Char('/')))
        return QDir::toNativeSeparators(folder.mid(root.size() + 1)).replace(QLatin1Char('/'), QLatin1Char('\\'));
    Ui().messageBox(kStrFolderOutsideTextures, platform::MessageIcon::Exclamation);
    return {};
}

TileDatabaseText CQuarnDoc::DatabaseText(int32_t identifier) const
{
    const CTileDatabase* database = Database(identifier);
    return database ? TileDatabaseText{database->version, database->textures, database->GetLanguage()}
                    : TileDatabaseText{};
}

// Unlike DatabaseText, which gives empty texts for a missing database, this tells "not open" apart
// from "open with empty texts".
std::optional<TileDatabaseText> CQuarnDoc::OpenDatabaseText(const CAreaTile& tile) const
{
    if (!Database(tile.databaseNumber))
        return std::nullopt;
    return DatabaseText(tile.databaseNumber);
}

QString CQuarnDoc::AskDatabaseFile()
{
    platform::FileDialogOptions options;
    options.title = platform::LoadStr(kStrChooseDatabase);
    options.filter = platform::LoadStr(kStrDatabaseFilter);
    options.folder = m_settings.defaultPaths.databaseDir;
    options.defaultSuffix = QStringLiteral("mdb");
    // LocateProjectDatabase takes an empty result as the end of the search.
    return Ui().openFileName(options);
}

// ---- The `Databases` section ----

DatabasesXml CQuarnDoc::CurrentDatabasesSection() const
{
    DatabasesXml section;
    // A negative index is saved as 0.
    section.actDB = std::max(0, m_tileDatabases.activeIndex);
    section.actManufacturer = m_tileDatabases.brandIndex;
    section.actFamily = m_tileDatabases.familyIndex;
    section.actSerie = m_tileDatabases.serieIndex;
    section.filterOn = m_tileDatabases.filterOn;
    for (const auto& database : m_tileDatabases.bySlot) {
        if (!database)
            continue;
        // Empty slots leave no entry, so each entry carries its identifier to find its slot again
        // on loading. The filter is written by value and does not follow later changes.
        section.databases.push_back({database->identifier, database->fileName, database->version,
                                     database->textures, database->GetLanguage(), database->alias, database->used,
                                     database->useCount, *database->filter});
    }
    return section;
}

// Tells whether the open databases are the ones the section asks for, so that they need not be
// closed and read again. The active index and the number of databases are compared first, then
// each entry with the slot of its own number; the first difference ends the check.
bool CQuarnDoc::KeepsOpenDatabases(const DatabasesXml& section, const QString& application) const
{
    if (m_tileDatabases.openCount == 0 || section.actDB != m_tileDatabases.activeIndex
        || static_cast<int32_t>(section.databases.size()) != m_tileDatabases.openCount)
        return false;
    const bool writtenByFirstVersion = application.contains(QLatin1String("1.0"));
    for (const DatabaseEntryXml& entry : section.databases) {
        const CTileDatabase* database = Database(entry.dbID);
        if (!database)
            return false;
        // An entry with the legacy name is matched against the replacement, because that is what
        // LocateProjectDatabase opens for it.
        const bool named = (writtenByFirstVersion && IsLegacyName(entry.fileName)
                            && database->fileName.compare(kLegacyReplacement, Qt::CaseInsensitive) == 0)
                           || database->Matches(entry.dbID, entry.fileName, entry.version);
        if (!named || !IsDatabaseFolderFile(*database))
            return false;
    }
    return true;
}

// After the database folder changed, a project opens the new folder's file
// of a name. A database the folder holds no file of (one picked elsewhere)
// stays as it is.
bool CQuarnDoc::IsDatabaseFolderFile(const CTileDatabase& database) const
{
    const QString inFolder = DatabaseFileInFolder(m_settings.defaultPaths.databaseDir, database.fileName);
    // Compared as QFileInfo, so that two spellings of one location count as the same file.
    return inFolder.isEmpty() || QFileInfo(inFolder) == QFileInfo(database.path);
}

// Takes copies, so the saved set survives CloseAllDatabases. The bar state and the modified flag
// go with it, and RestoreDatabases puts all of it back.
SavedDatabases CQuarnDoc::SaveDatabases() const
{
    SavedDatabases saved;
    for (const auto& database : m_tileDatabases.bySlot) {
        if (database)
            saved.databases.push_back(database->Copy());
    }
    saved.bars = CurrentDatabasesSection();
    saved.modified = m_modified;
    return saved;
}

// Moves the databases out of the saved set, which leaves null pointers behind: a set can be
// restored only once. Everything open is closed first, which also resets the pool before the old
// numbers are taken again.
void CQuarnDoc::RestoreDatabases(SavedDatabases& saved)
{
    CloseAllDatabases();
    for (std::unique_ptr<CTileDatabase>& database : saved.databases) {
        const int32_t identifier = database->identifier;
        // Slot 0 is never handed out by the pool (as when a file names it).
        if (identifier > 0)
            m_tileDatabases.ids.Take(identifier);
        m_tileDatabases.bySlot[identifier] = std::move(database);
        ++m_tileDatabases.openCount;
    }
    m_tileDatabases.filterOn = saved.bars.filterOn;
    // The bars are restored only after the slots are filled.
    if (m_tileDatabases.openCount == 0)
        Catalogue().ReloadCatalogueBars(0);
    else
        Catalogue().RestoreCatalogueBars(saved.bars);
    // Last, so that nothing done to the flag while restoring remains.
    m_modified = saved.modified;
}

void CQuarnDoc::ReadDatabasesSection(const platform::XmlElement& root)
{
    const std::optional<DatabasesXml> section = ReadDatabasesXml(root);
    if (section && KeepsOpenDatabases(*section, root.attribute(QStringLiteral("quarn")))) {
        // The databases stay open, but their counts have to be brought in line with the project's
        // patterns and areas.
        RecountDatabaseUse();
        return;
    }
    // Closed before the section is tested, so a project without one ends up with no database open.
    CloseAllDatabases();
    if (!section) {
        Catalogue().ReloadCatalogueBars(0);
        ReportNoDatabases();
        return;
    }
    m_tileDatabases.activeIndex = section->actDB;
    m_tileDatabases.brandIndex = section->actManufacturer;
    m_tileDatabases.familyIndex = section->actFamily;
    m_tileDatabases.serieIndex = section->actSerie;
    m_tileDatabases.filterOn = section->filterOn;
    for (const DatabaseEntryXml& entry : section->databases)
        LoadProjectDatabase(entry);
    // An entry that cannot be opened is passed over and the others still load. The test is
    // therefore on what was opened, not on what the section lists.
    if (m_tileDatabases.openCount == 0) {
        Catalogue().ReloadCatalogueBars(0);
        ReportNoDatabases();
        return;
    }
    Catalogue().RestoreCatalogueBars(*section);
}

// Tries in turn the database folder, the answer remembered from an earlier request, and a question
// to the user. No value means that the project goes on without this database.
std::optional<DatabaseReference> CQuarnDoc::LocateProjectDatabase(const DatabaseReference& requested)
{
    DatabaseReference wanted = requested;
    if (IsLegacyName(wanted.name)) {
        const QString legacyPath = platform::JoinPath(m_settings.defaultPaths.databaseDir, wanted.name + QStringLiteral(".mdb"));
        wanted = {platform::JoinPath(m_settings.defaultPaths.databaseDir, kLegacyReplacement + QStringLiteral(".mdb")),
                  kLegacyReplacement, requested.version, kLegacyReplacement};
        // The swap is recorded once per legacy name; later entries with that name find it there.
        // The replacement keeps the requested version but gets its own name as texture folder.
        if (!m_tileDatabases.substitutions.HasName(requested.name))
            m_tileDatabases.substitutions.AddSubstitution(
                {legacyPath, requested.name, requested.version, requested.textures}, wanted);
    }
    const QString found = DatabaseFileInFolder(m_settings.defaultPaths.databaseDir, wanted.name);
    // A file in the database folder comes before a remembered answer, so the substitutions count
    // only while the folder has no such file.
    if (!found.isEmpty()) {
        wanted.path = found;
        return wanted;
    }
    // The path the question names: where the file was looked for; a name
    // that is itself a path is never looked for and is named as it stands.
    const QString file = wanted.name + QStringLiteral(".mdb");
    wanted.path = platform::PathFileNamePart(wanted.name) == wanted.name
                      ? platform::JoinPath(m_settings.defaultPaths.databaseDir, file)
                      : file;
    DatabaseReference replacement;
    bool hasReplacement = false;
    if (m_tileDatabases.substitutions.FindSubstitution(wanted.name, wanted.version, replacement, hasReplacement)) {
        // An entry without a replacement records that the user declined before; the question is
        // not put again.
        if (!hasReplacement)
            return std::nullopt;
        // If the replacement is already open, the path and texture folder of the open database are
        // used instead of the remembered ones.
        if (const CTileDatabase* open = FindOpenDatabase(replacement.name, replacement.version))
            return DatabaseReference{open->path, open->fileName, open->version, open->textures};
        return replacement;
    }
    const QString question = platform::LoadStr(kStrDatabaseNotFound).arg(wanted.path);
    if (Ui().showMessage({kStrDatabaseNotFound, question, platform::MessageIcon::Question,
                          platform::MessageButtons::YesNo, platform::LoadStr(kStrQuestionCaption)})
        != platform::MessageAnswer::Yes) {
        m_tileDatabases.substitutions.AddSubstitution(wanted, {});
        return std::nullopt;
    }
    for (;;) {
        const QString chosen = AskDatabaseFile();
        if (chosen.isEmpty()) {
            m_tileDatabases.substitutions.AddSubstitution(wanted, {});
            return std::nullopt;
        }
        QString version;
        // A file whose version cannot be accepted brings the dialog up again; the loop ends with a
        // usable file or an empty choice.
        if (ReadDatabaseVersion(chosen, version) != 0)
            continue;
        const QString name = PathGetTitle(chosen);
        const DatabaseReference picked{chosen, name, version, AskTextureFolder(name)};
        m_tileDatabases.substitutions.AddSubstitution(wanted, picked);
        return picked;
    }
}

void CQuarnDoc::LoadProjectDatabase(const DatabaseEntryXml& entry)
{
    // A number outside the slots, or one already loaded, gets the lowest
    // free one.
    int32_t identifier = entry.dbID;
    // The pool and the slots must agree. If an entry asks for number 5 and it is free, Take(5)
    // keeps Allocate from giving it out again; a second entry asking for 5 gets a number from
    // Allocate.
    if (identifier < 0 || identifier >= kDatabaseSlots || m_tileDatabases.bySlot[identifier])
        identifier = m_tileDatabases.ids.Allocate();
    else if (identifier > 0)
        m_tileDatabases.ids.Take(identifier);
    // With no number left the entry is dropped without a message.
    if (identifier == CIdPool::kPoolFull)
        return;
    OpenProjectDatabase(entry, identifier);
}

// The identifier is already reserved when this is called. A return before the slot is filled has
// to release it, or the number would stay blocked with nothing in its slot.
void CQuarnDoc::OpenProjectDatabase(const DatabaseEntryXml& entry, int32_t identifier)
{
    const std::optional<DatabaseReference> located =
        LocateProjectDatabase({QString(), entry.fileName, entry.version, entry.textures});
    if (!located) {
        m_tileDatabases.ids.Release(identifier);
        return;
    }
    auto database = std::make_unique<CTileDatabase>(identifier, located->textures, located->path, located->name,
                                                    located->version, entry.alias);
    OpenTileDatabase(*database, Ui());
    // The language has to be settled before LoadLookupTables, which reads the tables in the
    // database's language.
    RestoreLanguage(*database, entry.language);
    if (LoadLookupTables(*database) != 0) {
        m_tileDatabases.ids.Release(identifier);
        return;
    }
    if (entry.filter) {
        // The project's saved filter replaces the whole filter, but the four lists just read from
        // the file are put back, so that they show what the database holds now and not what it
        // held when the project was saved.
        const CTileFilter lists = *database->filter;
        *database->filter = *entry.filter;
        database->filter->materials = lists.materials;
        database->filter->types = lists.types;
        database->filter->glosses = lists.glosses;
        database->filter->structures = lists.structures;
    }
    // The slot is filled and the count raised only after every step that can fail.
    m_tileDatabases.bySlot[identifier] = std::move(database);
    ++m_tileDatabases.openCount;
}

// The saved language is used unless the database has the program's language and the saved one is a
// different one. An empty saved language then gives way without a question; otherwise the user
// decides, and a no keeps the saved one.
void CQuarnDoc::RestoreLanguage(CTileDatabase& database, const QString& language)
{
    int32_t index = database.FindLanguage(language);
    if (database.FindProgramLanguage() && !IsProgramLanguage(language)) {
        if (language.isEmpty())
            index = database.programLanguage;
        else if (Ui().question(kStrLanguageQuestion))
            index = database.programLanguage;
    }
    database.SetLanguage(index);
}

void CQuarnDoc::ReportNoDatabases()
{
    if (m_context.hostMacroMode) {
        // In macro mode the text is collected for the host in any case; the message box is left
        // out only if the host also says it is quiet. isQuiet may be unset, so it is tested before
        // it is called.
        CollectMessage(platform::LoadStr(kStrNoDatabases));
        if (m_context.isQuiet && m_context.isQuiet())
            return;
    }
    Ui().messageBox(kStrNoDatabases, platform::MessageIcon::Information);
}
