#include "DatabaseCommands.h"

#include "CEditorState.h"
#include "CatalogDatabase.h"
#include "CatalogPaths.h"
#include "files/Paths.h"
#include "strings/ResStrings.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Another program is writing the database: try again.
constexpr uint32_t kDatabaseInUse = 663;

// The store's reason why `database` did not open, or, for a file that another
// program holds, the editor's own text that tells to try again.
QString OpenFailure(const CatalogDatabase& database, CatalogDatabase::OpenResult result, const QString& path)
{
    if (result == CatalogDatabase::OpenResult::InUse)
        return platform::LoadStr(kDatabaseInUse).arg(QDir::toNativeSeparators(path));
    return database.LastError();
}

} // namespace

bool PrepareTextureRoot(CEditorState& state, const QString& path)
{
    const QString textureDir = state.settings.defaultPaths.textureDir;
    const QString folder = textureDir.isEmpty() ? QFileInfo(path).path() : textureDir;
    state.browseStartFolder = folder;
    state.textureRoot = folder;
    QString stored;
    if (state.ini.databases.Lookup(path, stored)) {
        state.textureRoot = stored;
        return true;
    }
    // The main program's list of databases knows where the pictures of the
    // databases it was given lie (the sample's among them); only a database
    // it does not know gets a folder named after it.
    QString mainProgramTextures;
    const bool listedByMainProgram = state.settings.databases.Lookup(FileTitleOfPath(path), mainProgramTextures)
                                     && !mainProgramTextures.isEmpty();
    state.textureRoot = platform::JoinPath(folder, listedByMainProgram ? mainProgramTextures : FileTitleOfPath(path));
    return false;
}

void ConfirmTextureRoot(CEditorState& state, const QString& path, bool known)
{
    if (known)
        state.ini.databases.SetTextures(path, state.textureRoot);
    else
        state.ini.databases.Add(path, state.textureRoot);
    state.ini.WriteDatabaseList();
}

bool OpenCatalogDatabase(CEditorState& state, const QString& path, QString& error)
{
    auto database = std::make_unique<CatalogDatabase>();
    if (const CatalogDatabase::OpenResult result = database->Open(path, state.password);
        result != CatalogDatabase::OpenResult::Opened) {
        error = OpenFailure(*database, result, path);
        return false;
    }
    state.database = std::move(database);
    return true;
}

void CloseCatalogDatabase(CEditorState& state, const QString& noDatabaseTitle)
{
    if (state.database)
        state.database->Close();
    state.database.reset();
    state.ClearCatalogLists();
    state.tileEntries.RemoveAll();
    state.databasePath.clear();
    state.databaseTitle = noDatabaseTitle;
    state.databaseOpen = false;
}

uint32_t CheckPasswordChange(const QString& path, const QString& oldPassword, const QString& newPassword,
                             const QString& verification)
{
    if (path.isEmpty())
        return 605;
    if (oldPassword.isEmpty())
        return 606;
    if (newPassword.isEmpty())
        return 607;
    if (verification.isEmpty())
        return 608;
    if (newPassword != verification)
        return 609;
    return 0;
}

bool ChangeDatabasePassword(const QString& path, const QString& oldPassword, const QString& newPassword,
                            QString& error, int32_t iterations)
{
    CatalogDatabase database;
    if (const CatalogDatabase::OpenResult result = database.Open(path, oldPassword, CatalogDatabase::Sharing::Exclusive);
        result != CatalogDatabase::OpenResult::Opened) {
        error = OpenFailure(database, result, path);
        return false;
    }
    if (!database.SetPassword(newPassword, iterations)) {
        error = database.LastError();
        return false;
    }
    return true;
}
