#include "catalogue/CatalogueFile.h"

#include "CatalogDatabase.h"

#include "files/FileLookup.h"
#include "files/Paths.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "CatalogueStringIds.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

#include <utility>
#include <vector>

namespace {

constexpr qsizetype kReasonLength = 255;

QStringList Languages(const QString& base)
{
    QStringList columns;
    for (int i = 1; i <= 5; ++i)
        columns << base + QString::number(i);
    return columns;
}

// The tables and columns the program reads.
std::vector<std::pair<QString, QStringList>> RequiredColumns()
{
    return {
        {QStringLiteral("tl_Database"), {QStringLiteral("Version"), QStringLiteral("Languages")}},
        {QStringLiteral("tl_Language"), {QStringLiteral("Language")}},
        {QStringLiteral("tl_Gloss"), QStringList{QStringLiteral("ID")} + Languages(QStringLiteral("Gloss"))},
        {QStringLiteral("tl_Material"), QStringList{QStringLiteral("ID")} + Languages(QStringLiteral("Material"))},
        {QStringLiteral("tl_Structure"), QStringList{QStringLiteral("ID")} + Languages(QStringLiteral("Structure"))},
        {QStringLiteral("tl_Type"), QStringList{QStringLiteral("ID")} + Languages(QStringLiteral("Type"))},
        {QStringLiteral("tl_Lighting"),
         {QStringLiteral("StructureID"), QStringLiteral("GlossID"), QStringLiteral("Ambient"),
          QStringLiteral("Diffuse"), QStringLiteral("Mirror"), QStringLiteral("Lustre"),
          QStringLiteral("ColorTilesRed"), QStringLiteral("ColorTilesGreen"), QStringLiteral("ColorTilesBlue"),
          QStringLiteral("ColorMirrorRed"), QStringLiteral("ColorMirrorGreen"), QStringLiteral("ColorMirrorBlue")}},
        {QStringLiteral("tl_Brand"),
         {QStringLiteral("ID"), QStringLiteral("ShortName"), QStringLiteral("FullName"), QStringLiteral("Internet")}},
        {QStringLiteral("tl_Family"),
         QStringList{QStringLiteral("ID"), QStringLiteral("BrandID")} + Languages(QStringLiteral("Family"))},
        {QStringLiteral("tl_Serie"),
         QStringList{QStringLiteral("ID"), QStringLiteral("FamilyID")} + Languages(QStringLiteral("Serie"))},
        {QStringLiteral("tl_Tile"),
         QStringList{QStringLiteral("ID"), QStringLiteral("SerieID"), QStringLiteral("TypeID"),
                     QStringLiteral("MaterialID"), QStringLiteral("StructureID"), QStringLiteral("GlossID"),
                     QStringLiteral("SupplyNumber"), QStringLiteral("Geometry")}
             + Languages(QStringLiteral("Title")) + Languages(QStringLiteral("Description"))
             + Languages(QStringLiteral("Price")) + Languages(QStringLiteral("Currency"))},
    };
}

int CaseFoldCompare(void*, int leftLength, const void* left, int rightLength, const void* right)
{
    const QString a = QString::fromUtf8(static_cast<const char*>(left), leftLength);
    const QString b = QString::fromUtf8(static_cast<const char*>(right), rightLength);
    return a.compare(b, Qt::CaseInsensitive);
}

bool AddCaseFoldCollation(CatalogDatabase& file)
{
    const QVariant handle = file.Connection().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.data());
    return connection
           && sqlite3_create_collation(connection, "CASEFOLD", SQLITE_UTF8, nullptr, CaseFoldCompare) == SQLITE_OK;
}

} // namespace

bool OpenCatalogueFile(CatalogDatabase& file, const QString& path, QString& error)
{
    // The columns are read with the open's other reads, under one lock: a
    // writer cannot slip in between and fail one of them.
    const auto hasRequiredColumns = [](CatalogDatabase& opening) {
        for (const auto& [table, columns] : RequiredColumns()) {
            if (!opening.HasColumns(table, columns))
                return false;
        }
        return true;
    };
    const CatalogDatabase::OpenResult opened =
        file.Open(path, QString(), CatalogDatabase::Sharing::ReadOnly, hasRequiredColumns);
    if (opened == CatalogDatabase::OpenResult::InUse) {
        error = platform::LoadStr(kStrCatalogueInUse).arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (opened != CatalogDatabase::OpenResult::Opened) {
        error = file.LastError();
        return false;
    }
    if (!AddCaseFoldCollation(file)) {
        error = QStringLiteral("The database %1 cannot compare texts without regard to case.").arg(path);
        file.Close();
        return false;
    }
    return true;
}

QString DatabaseErrorText(const QString& reason)
{
    return platform::LoadStr(kStrDatabaseError) + QStringLiteral(":\n") + reason.left(kReasonLength);
}

void ShowDatabaseError(platform::UiServices& ui, const QString& reason)
{
    ui.messageBox(kStrDatabaseError, DatabaseErrorText(reason), platform::MessageIcon::Stop);
}

QString DatabaseFileInFolder(const QString& databaseFolder, const QString& fileName)
{
    if (databaseFolder.isEmpty() || fileName.isEmpty() || platform::HasDriveLetter(fileName)
        || fileName.contains(QLatin1Char(':')))
        return {};
    return platform::FindInFolder(databaseFolder, fileName + QStringLiteral(".mdb")).value_or(QString());
}
