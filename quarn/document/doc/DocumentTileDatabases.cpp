// The document's tile databases: the 32 slots, adding and removing, the
// version and lookup-table reads with their messages, the texture-folder
// question and the project file's `Databases` section.
#include "doc/parts/DocumentTileDatabases.h"
#include "doc/parts/DocumentServices.h"
#include "doc/ProjectContent.h"
#include "doc/DocumentDatabases.h"
#include "doc/parts/DocumentCatalogue.h"

#include "doc/SavedDatabases.h"
#include "CQuarnSettings.h"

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

// A project may still name its database this way; the file opened for it is the replacement's.
// KeepsOpenDatabases and LocateProjectDatabase both apply the pair, so a change here affects which
// open databases are kept as well as which file is looked for.
const QString kLegacyName = QStringLiteral("Korvelan");
const QString kLegacyReplacement = QStringLiteral("KV_12_2004");

bool IsLegacyName(const QString& name) { return name.compare(kLegacyName, Qt::CaseInsensitive) == 0; }

// The first open database with this file name and version, as changeable as
// the slots are.
template <typename Slots>
auto FirstOpenDatabase(Slots& bySlot, const QString& fileName, const QString& version) -> decltype(bySlot[0].get())
{
    for (auto& database : bySlot) {
        // Name and version must both match exactly, case included. The same file name with another
        // version is passed over, and of two matching slots the lower one is returned.
        if (database && database->fileName == fileName && database->version == version)
            return database.get();
    }
    return nullptr;
}

} // namespace

// The range is tested before the slot is indexed, so a number taken straight from a tile or a
// project file may be passed in. A number outside the slots, such as -1 or kSlots itself, gives
// null just as an empty slot does.
const CTileDatabase* DocumentTileDatabases::Database(int32_t identifier) const
{
    return identifier >= 0 && identifier < DocumentDatabases::kSlots ? Databases().bySlot[identifier].get() : nullptr;
}

CTileDatabase* DocumentTileDatabases::HeldDatabase(int32_t identifier)
{
    return identifier >= 0 && identifier < DocumentDatabases::kSlots ? Databases().bySlot[identifier].get() : nullptr;
}

// Returns the new slot number, or the code of the step that failed. The version is read before a
// number is allocated, so a file that can't be read uses up no slot.
int32_t DocumentTileDatabases::AddDatabase(const QString& textures, const QString& path, const QString& fileName,
                               const QString& expectedVersion)
{
    // ReadDatabaseVersion takes the expected version in and gives the read one back through the
    // same argument, so it works on a copy, and the record keeps what came back.
    QString version = expectedVersion;
    if (const int32_t result = ReadDatabaseVersion(path, version))
        return result;
    const int32_t identifier = Databases().ids.Allocate();
    if (identifier == CIdPool::kPoolFull)
        return DocumentDatabases::kNoFreeDatabaseId;
    // The last argument is the alias, made distinct by the slot number: file name "Stone" in slot
    // 3 becomes "Stone(3)".
    Databases().bySlot[identifier] = std::make_unique<CTileDatabase>(
        identifier, textures, path, fileName, version, fileName + QLatin1Char('(') + QString::number(identifier) + QLatin1Char(')'));
    ++Databases().openCount;
    // Only a database that came in changes the project: a refused add
    // leaves nothing to save.
    Doc().SetModifiedFlag(true);
    return identifier;
}

// Returns 0 when the database is gone, otherwise a code for a number out of range, an empty slot
// or a database in use. All refusals come before the first change, so a refused call leaves slots,
// pool and count as they were.
int32_t DocumentTileDatabases::RemoveDatabase(int32_t identifier)
{
    if (identifier < 0 || identifier >= DocumentDatabases::kSlots)
        return DocumentDatabases::kDatabaseIdOutOfRange;
    CTileDatabase* database = Databases().bySlot[identifier].get();
    if (!database)
        return DocumentDatabases::kDatabaseSlotEmpty;
    // Counted anew here, so the decision rests on the patterns and areas as they are now and not
    // on an earlier count.
    database->CountUse(Project().patterns, Project().tileAreas);
    if (database->used)
        return DocumentDatabases::kDatabaseInUse;
    // activeDatabase is a plain pointer into the slots. The catalogue's tiles are dropped and the
    // pointer cleared while the database still exists, since emptying the slot below destroys it.
    if (database == Databases().activeDatabase) {
        Doc().Catalogue().DropTiles();
        Databases().activeDatabase = nullptr;
    }
    Databases().ids.Release(identifier);
    Databases().bySlot[identifier] = nullptr;
    --Databases().openCount;
    // A refused removal (a database the project's tiles use) left the
    // project as it was.
    Doc().SetModifiedFlag(true);
    return 0;
}

// ReadDatabasesSection calls this when it keeps the open databases, whose counts still date from
// before the read. Setting them to zero first keeps the old uses out of the new count.
void DocumentTileDatabases::RecountDatabaseUse()
{
    for (auto& database : Databases().bySlot) {
        if (database)
            database->useCount = 0;
    }
    for (auto& database : Databases().bySlot) {
        if (database)
            database->CountUse(Project().patterns, Project().tileAreas);
    }
}

// The catalogue closes first, while the databases it shows still exist; the slots are emptied
// last. Pool, open count and slots have to be reset together, because later adds rely on their
// agreement. The active index is left alone, and ReadDatabasesSection sets it after this call.
void DocumentTileDatabases::CloseAllDatabases()
{
    Doc().Catalogue().CloseCatalogue();
    Databases().ids.Reset(DocumentDatabases::kSlots);
    Databases().openCount = 0;
    Databases().activeDatabase = nullptr;
    for (auto& database : Databases().bySlot)
        database = nullptr;
}

// On entry version holds the expected version, on return what the file gave. The result is 0 on
// success; a file that won't open gives kCatalogueInUse or kDatabaseError, with the message
// already shown. Other codes from ReadVersion are passed on without a message, so a caller who
// wants one for those has to show it.
int32_t DocumentTileDatabases::ReadDatabaseVersion(const QString& path, QString& version)
{
    CatalogDatabase file;
    QString error;
    bool inUse = false;
    if (!OpenCatalogueFile(file, path, error, &inUse)) {
        ShowDatabaseError(Doc().Ui(), error);
        return inUse ? catalogue::kCatalogueInUse : catalogue::kDatabaseError;
    }
    // A copy, so that the expected text and the output are not the same string while ReadVersion
    // works.
    const QString expected = version;
    const int32_t result = catalogue::ReadVersion(file, expected, version);
    if (result == catalogue::kDatabaseError)
        ShowDatabaseError(Doc().Ui(), file.LastError());
    return result;
}

int32_t DocumentTileDatabases::LoadLookupTables(CTileDatabase& database)
{
    CatalogDatabase file;
    QString error;
    bool inUse = false;
    if (!OpenCatalogueFile(file, database.path, error, &inUse)) {
        ShowDatabaseError(Doc().Ui(), error);
        return inUse ? catalogue::kCatalogueInUse : catalogue::kDatabaseError;
    }
    // Languages count from 1 to kMaxLanguages. An index outside that range, such as 0, reads the
    // tables in language 1.
    const int32_t language = database.languageIndex >= 1 && database.languageIndex <= CTileDatabase::kMaxLanguages
                                 ? database.languageIndex
                                 : 1;
    // Both failures come back as kDatabaseError once their message is shown, so callers need to
    // test only for a result other than 0.
    switch (catalogue::LoadLookupTables(file, language, *database.filter)) {
    case 0:
        return 0;
    case catalogue::kNoRow:
        Doc().Ui().messageBox(kStrBadContent, platform::MessageIcon::Exclamation);
        return catalogue::kDatabaseError;
    default:
        ShowDatabaseError(Doc().Ui(), file.LastError());
        return catalogue::kDatabaseError;
    }
}

const CTileDatabase* DocumentTileDatabases::FindOpenDatabase(const QString& fileName, const QString& version) const
{
    return FirstOpenDatabase(Databases().bySlot, fileName, version);
}

CTileDatabase* DocumentTileDatabases::HeldOpenDatabase(const QString& fileName, const QString& version)
{
    return FirstOpenDatabase(Databases().bySlot, fileName, version);
}

// Returns the chosen folder relative to the common texture folder, with backslashes. An empty
// result can mean three things: the question was cancelled, the common folder itself was chosen,
// or the folder lies outside it, and only the last shows a message.
QString DocumentTileDatabases::AskTextureFolder(const QString& alias)
{
    const QString common = Doc().Settings().defaultPaths.textureDir;
    const QString chosen = Doc().Ui().folderName(platform::LoadStr(kStrChooseTextureFolder) + QLatin1Char('\n') + alias, common);
    if (chosen.isEmpty())
        return {};
    const QString root = QDir::cleanPath(QDir::fromNativeSeparators(common));
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(chosen));
    if (folder.compare(root, Qt::CaseInsensitive) == 0)
        return {};
    // The slash after the root keeps out a neighbour whose name merely begins the same. With root
    // D:/Tex, the choice D:/Tex/Wall/Matt gives Wall\Matt, cut from position 7, while D:/Tex2
    // fails the test and gets the message.
    if (folder.startsWith(root + QLatin1Char('/')))
        return QDir::toNativeSeparators(folder.mid(root.size() + 1)).replace(QLatin1Char('/'), QLatin1Char('\\'));
    Doc().Ui().messageBox(kStrFolderOutsideTextures, platform::MessageIcon::Exclamation);
    return {};
}

TileDatabaseText DocumentTileDatabases::DatabaseText(int32_t identifier) const
{
    const CTileDatabase* database = Database(identifier);
    return database ? TileDatabaseText{database->version, database->textures, database->GetLanguage()}
                    : TileDatabaseText{};
}

std::optional<TileDatabaseText> DocumentTileDatabases::OpenDatabaseText(const CAreaTile& tile) const
{
    // DatabaseText gives blank fields for an empty slot, which can't be told from an open database
    // with blank texts. The nullopt here keeps the two cases apart.
    if (!Database(tile.databaseNumber))
        return std::nullopt;
    return DatabaseText(tile.databaseNumber);
}

QString DocumentTileDatabases::AskDatabaseFile()
{
    platform::FileDialogOptions options;
    options.title = platform::LoadStr(kStrChooseDatabase);
    options.filter = platform::LoadStr(kStrDatabaseFilter);
    options.folder = Doc().Settings().defaultPaths.databaseDir;
    options.defaultSuffix = QStringLiteral("mdb");
    return Doc().Ui().openFileName(options);
}

// ---- The `Databases` section ----

DatabasesXml DocumentTileDatabases::CurrentDatabasesSection() const
{
    DatabasesXml section;
    const DocumentCatalogueBar& bar = Doc().Catalogue().Bar();
    // An active index below 0 is written as 0, so the section holds no negative position.
    section.actDB = std::max(0, Databases().activeIndex);
    section.actManufacturer = bar.brand.index;
    section.actFamily = bar.family.index;
    section.actSerie = bar.serie.index;
    section.filterOn = bar.filterOn;
    for (const auto& database : Databases().bySlot) {
        if (!database)
            continue;
        // The entries come in slot order, and each takes a copy of the filter, so later changes to
        // the database don't reach a section already made.
        section.databases.push_back({database->identifier, database->fileName, database->version,
                                     database->textures, database->GetLanguage(), database->alias, database->used,
                                     database->useCount, *database->filter});
    }
    return section;
}

// Tells whether the open databases already are the ones the section names, which lets
// ReadDatabasesSection skip closing and reopening them. The cheap tests on index and count come
// first; then every entry must find its own slot filled with the same database, and one mismatch
// means a full reload.
bool DocumentTileDatabases::KeepsOpenDatabases(const DatabasesXml& section, const QString& application) const
{
    if (Databases().openCount == 0 || section.actDB != Databases().activeIndex
        || static_cast<int32_t>(section.databases.size()) != Databases().openCount)
        return false;
    const bool writtenByFirstVersion = application.contains(QLatin1String("1.0"));
    for (const DatabaseEntryXml& entry : section.databases) {
        const CTileDatabase* database = Database(entry.dbID);
        if (!database)
            return false;
        // A file written by the first version may carry the legacy name while the open database
        // carries the replacement's. Without this case such a project would never match and would
        // be reopened each time.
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
bool DocumentTileDatabases::IsDatabaseFolderFile(const CTileDatabase& database) const
{
    const QString inFolder = DatabaseFileInFolder(Doc().Settings().defaultPaths.databaseDir, database.fileName);
    // QFileInfo compares the files the two paths refer to, so paths spelled differently can still
    // be equal.
    return inFolder.isEmpty() || QFileInfo(inFolder) == QFileInfo(database.path);
}

// Takes copies of the open databases, because RestoreDatabases closes all that are open before it
// puts the saved ones back. The bars and the modified flag belong to the same moment.
SavedDatabases DocumentTileDatabases::SaveDatabases() const
{
    SavedDatabases saved;
    for (const auto& database : Databases().bySlot) {
        if (database)
            saved.databases.push_back(database->Copy());
    }
    saved.bars = CurrentDatabasesSection();
    saved.modified = Doc().IsModified();
    return saved;
}

// Moves the databases out of saved, so one saved state can be restored only once. Pool, slot and
// open count are brought in line for each database before the catalogue bars are rebuilt from
// them.
void DocumentTileDatabases::RestoreDatabases(SavedDatabases& saved)
{
    CloseAllDatabases();
    for (std::unique_ptr<CTileDatabase>& database : saved.databases) {
        const int32_t identifier = database->identifier;
        // Slot 0 is never handed out by the pool (as when a file names it).
        if (identifier > 0)
            Databases().ids.Take(identifier);
        Databases().bySlot[identifier] = std::move(database);
        ++Databases().openCount;
    }
    Doc().Catalogue().TakeSavedFilter(saved.bars.filterOn);
    if (Databases().openCount == 0)
        Doc().Catalogue().ReloadCatalogueBars(0);
    else
        Doc().Catalogue().RestoreCatalogueBars(saved.bars);
    // Stays last, so the flag ends as it was saved whatever the steps above did to it.
    Doc().RestoreModifiedFlag(saved.modified);
}

// Either keeps the open databases and only recounts their use, or closes them all and loads the
// section's entries one by one. Where the section is absent or none of its entries could be
// opened, the bars are loaded empty-handed and the user is told. RestoreCatalogueBars runs only
// after the loading, since it needs the databases in their slots.
void DocumentTileDatabases::ReadDatabasesSection(const platform::XmlElement& root)
{
    const std::optional<DatabasesXml> section = ReadDatabasesXml(root);
    if (section && KeepsOpenDatabases(*section, root.attribute(QStringLiteral("quarn")))) {
        RecountDatabaseUse();
        return;
    }
    CloseAllDatabases();
    if (!section) {
        Doc().Catalogue().ReloadCatalogueBars(0);
        ReportNoDatabases();
        return;
    }
    Databases().activeIndex = section->actDB;
    Doc().Catalogue().TakeSavedChoice(*section);
    for (const DatabaseEntryXml& entry : section->databases)
        LoadProjectDatabase(entry);
    if (Databases().openCount == 0) {
        Doc().Catalogue().ReloadCatalogueBars(0);
        ReportNoDatabases();
        return;
    }
    Doc().Catalogue().RestoreCatalogueBars(*section);
}

// Finds the file for a database a project names, trying in turn the database folder, the answers
// already given, and the user. A result of nullopt means the project goes on without this
// database. Answers are kept in substitutions, so a second request for the same name and version
// asks nothing.
std::optional<DatabaseReference> DocumentTileDatabases::LocateProjectDatabase(const DatabaseReference& requested)
{
    DatabaseReference wanted = requested;
    // From here on wanted stands for the replacement, both in the search and in the question. The
    // requested name is noted once as substituted, and HasName keeps a repeated load from adding
    // it again.
    if (IsLegacyName(wanted.name)) {
        const QString legacyPath = platform::JoinPath(Doc().Settings().defaultPaths.databaseDir, wanted.name + QStringLiteral(".mdb"));
        wanted = {platform::JoinPath(Doc().Settings().defaultPaths.databaseDir, kLegacyReplacement + QStringLiteral(".mdb")),
                  kLegacyReplacement, requested.version, kLegacyReplacement};
        if (!Databases().substitutions.HasName(requested.name))
            Databases().substitutions.AddSubstitution(
                {legacyPath, requested.name, requested.version, requested.textures}, wanted);
    }
    const QString found = DatabaseFileInFolder(Doc().Settings().defaultPaths.databaseDir, wanted.name);
    if (!found.isEmpty()) {
        wanted.path = found;
        return wanted;
    }
    // The path the question names: where the file was looked for; a name
    // that is itself a path is never looked for and is named as it stands.
    const QString file = wanted.name + QStringLiteral(".mdb");
    // For the name Stone the question shows Stone.mdb inside the database folder. For D:/Old/Stone
    // the file name part differs from the whole, so it shows D:/Old/Stone.mdb.
    wanted.path = platform::PathFileNamePart(wanted.name) == wanted.name
                      ? platform::JoinPath(Doc().Settings().defaultPaths.databaseDir, file)
                      : file;
    DatabaseReference replacement;
    bool hasReplacement = false;
    if (Databases().substitutions.FindSubstitution(wanted.name, wanted.version, replacement, hasReplacement)) {
        // An earlier answer without a replacement was a refusal, and it holds for this request
        // too.
        if (!hasReplacement)
            return std::nullopt;
        // If the replacement is open already, its record is used, since its path and textures are
        // the ones now in effect.
        if (const CTileDatabase* open = FindOpenDatabase(replacement.name, replacement.version))
            return DatabaseReference{open->path, open->fileName, open->version, open->textures};
        return replacement;
    }
    const QString question = platform::LoadStr(kStrDatabaseNotFound).arg(wanted.path);
    if (Doc().Ui().showMessage({kStrDatabaseNotFound, question, platform::MessageIcon::Question,
                          platform::MessageButtons::YesNo, platform::LoadStr(kStrQuestionCaption)})
        != platform::MessageAnswer::Yes) {
        // The refusal is noted like an answer, so the next entry with this name and version
        // doesn't bring the question up again. Cancelling the file dialog below counts the same.
        Databases().substitutions.AddSubstitution(wanted, {});
        return std::nullopt;
    }
    for (;;) {
        const QString chosen = AskDatabaseFile();
        if (chosen.isEmpty()) {
            Databases().substitutions.AddSubstitution(wanted, {});
            return std::nullopt;
        }
        QString version;
        // The version starts empty because any version of a picked file will do. A file that can't
        // be read leads back to the dialog, so the loop ends only with a readable file or a
        // cancel.
        if (ReadDatabaseVersion(chosen, version) != 0)
            continue;
        const QString name = PathGetTitle(chosen);
        const DatabaseReference picked{chosen, name, version, AskTextureFolder(name)};
        Databases().substitutions.AddSubstitution(wanted, picked);
        return picked;
    }
}

void DocumentTileDatabases::LoadProjectDatabase(const DatabaseEntryXml& entry)
{
    // A number outside the slots, or one already loaded, gets the lowest
    // free one.
    int32_t identifier = entry.dbID;
    // Two entries that both ask for slot 3 get slot 3 and the lowest free number. A number used as
    // it stands must be taken from the pool, or a later Allocate could give it out a second time;
    // with a full pool the entry is left out.
    if (identifier < 0 || identifier >= DocumentDatabases::kSlots || Databases().bySlot[identifier])
        identifier = Databases().ids.Allocate();
    else if (identifier > 0)
        Databases().ids.Take(identifier);
    if (identifier == CIdPool::kPoolFull)
        return;
    OpenProjectDatabase(entry, identifier);
}

// The caller has already reserved the identifier, so each early return has to release it. The slot
// is filled and the count raised only at the end, which means a database that fails on the way is
// never seen by the rest of the document.
void DocumentTileDatabases::OpenProjectDatabase(const DatabaseEntryXml& entry, int32_t identifier)
{
    const std::optional<DatabaseReference> located =
        LocateProjectDatabase({QString(), entry.fileName, entry.version, entry.textures});
    if (!located) {
        Databases().ids.Release(identifier);
        return;
    }
    auto database = std::make_unique<CTileDatabase>(identifier, located->textures, located->path, located->name,
                                                    located->version, entry.alias);
    OpenTileDatabase(*database, Doc().Ui());
    // The language is settled before the lookup tables are read, because LoadLookupTables picks
    // their texts by the database's language index.
    RestoreLanguage(*database, entry.language);
    if (LoadLookupTables(*database) != 0) {
        Databases().ids.Release(identifier);
        return;
    }
    if (entry.filter) {
        // The project's filter brings the user's choices, but materials, types, glosses and
        // structures must be the lists just read from the file. They are set aside before the
        // whole filter is overwritten and then put back.
        const CTileFilter lists = *database->filter;
        *database->filter = *entry.filter;
        database->filter->materials = lists.materials;
        database->filter->types = lists.types;
        database->filter->glosses = lists.glosses;
        database->filter->structures = lists.structures;
    }
    Databases().bySlot[identifier] = std::move(database);
    ++Databases().openCount;
}

// Starts from the project's saved language and changes it only if the database offers the
// program's language and the saved one is another. A blank saved language switches without asking;
// otherwise the user decides, and a No keeps the saved one.
void DocumentTileDatabases::RestoreLanguage(CTileDatabase& database, const QString& language)
{
    int32_t index = database.FindLanguage(language);
    if (database.FindProgramLanguage() && !IsProgramLanguage(language)) {
        if (language.isEmpty())
            index = database.programLanguage;
        else if (Doc().Ui().question(kStrLanguageQuestion))
            index = database.programLanguage;
    }
    database.SetLanguage(index);
}

// In host macro mode the text is collected for the host, and the box is left out only if the
// document is also quiet. Outside that mode the box is shown in any case.
void DocumentTileDatabases::ReportNoDatabases()
{
    if (Doc().IsHostMacroMode()) {
        Doc().CollectMessage(platform::LoadStr(kStrNoDatabases));
        if (Doc().IsQuiet())
            return;
    }
    Doc().Ui().messageBox(kStrNoDatabases, platform::MessageIcon::Information);
}

// ---- The open databases, each by its slot ----

int32_t DocumentTileDatabases::OpenAddedDatabase(int32_t identifier)
{
    CTileDatabase* database = HeldDatabase(identifier);
    if (!database)
        return DocumentDatabases::kDatabaseSlotEmpty;
    const int32_t result = OpenTileDatabase(*database, Doc().Ui());
    if (result != 0)
        return result;
    // The language has to be chosen before the tables are loaded in it. The 0 returned stands for
    // the opening alone: a failure in the tables has already shown its own message.
    database->SelectProgramLanguage();
    LoadLookupTables(*database);
    return 0;
}

void DocumentTileDatabases::SetDatabaseAlias(int32_t identifier, const QString& alias)
{
    if (CTileDatabase* database = HeldDatabase(identifier))
        database->alias = alias;
}

void DocumentTileDatabases::SetDatabaseTextures(int32_t identifier, const QString& textures)
{
    CTileDatabase* database = HeldDatabase(identifier);
    if (!database)
        return;
    database->textures = textures;
    Doc().SetModifiedFlag();
}

void DocumentTileDatabases::SetDatabaseLanguage(int32_t identifier, int32_t position)
{
    CTileDatabase* database = HeldDatabase(identifier);
    if (!database)
        return;
    database->SetLanguage(position);
    // The tables are read again in the new language before the catalogue reloads this database's
    // tiles, so the tiles meet the new texts.
    LoadLookupTables(*database);
    Doc().Catalogue().ReloadDatabaseTiles(identifier);
    Doc().SetModifiedFlag();
}
