/*
 * Moves values between the editor's ini file and the fields of the record. Reads go through
 * ReadValue, which builds a ProfileFile on ownIniPath for each call, so SetOwnIniPath has to come
 * before the other calls. SetMainIniPath writes its key at once, whereas a changed database list
 * reaches the file only through WriteDatabaseList.
 */
#include "CIniRecord.h"

#include "files/Paths.h"
#include "ini/ProfileFile.h"
#include "numbers/NumberText.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString kQuarn = QStringLiteral("QUARN");
const QString kQuarnIni = QStringLiteral("QuarnINI");
const QString kGlobal = QStringLiteral("Global");
const QString kDatabases = QStringLiteral("Databases");

} // namespace

void CIniRecord::SetOwnIniPath(const QString& path)
{
    ownIniPath = path.left(kMaxPath);
}

QString CIniRecord::ReadValue(const QString& section, const QString& key) const
{
    return platform::ProfileFile(ownIniPath).ReadString(section, key).left(kMaxValue);
}

void CIniRecord::FindMainIniPath(const QString& dataFolder)
{
    mainIniPath = ReadValue(kQuarn, kQuarnIni);
    // isFile is false for a folder too, so a key that names a directory also leads to the
    // fallback.
    if (!mainIniPath.isEmpty() && QFileInfo(mainIniPath).isFile())
        return;
    const QString candidate = platform::JoinPath(dataFolder, QStringLiteral("quarn.ini"));
    if (QFileInfo(candidate).isFile())
        SetMainIniPath(candidate);
}

void CIniRecord::SetMainIniPath(const QString& path)
{
    mainIniPath = path;
    platform::ProfileFile(ownIniPath).WriteString(kQuarn, kQuarnIni, path);
}

void CIniRecord::ReadImportXmlUpdate()
{
    importXmlUpdate = ReadValue(kGlobal, QStringLiteral("ImportXMLUpdate")) == QStringLiteral("1");
}

void CIniRecord::ReadDatabaseList()
{
    const QString countText = ReadValue(kDatabases, QStringLiteral("Count"));
    const int32_t count = countText.isEmpty() ? 0 : std::max(platform::LeadingInt(countText), 0);
    databases.RemoveAll();
    // With Count 3 and an empty Db2, the pairs 1 and 3 are added; the next writing numbers by list
    // order, so the former pair 3 becomes pair 2.
    for (int32_t n = 1; n <= count; ++n) {
        const QString path = ReadValue(kDatabases, QStringLiteral("Db%1").arg(n));
        const QString textures = ReadValue(kDatabases, QStringLiteral("Tex%1").arg(n));
        if (!path.isEmpty())
            databases.Add(path, textures);
    }
}

void CIniRecord::WriteDatabaseList()
{
    platform::ProfileFile ini(ownIniPath);
    // Count is taken from the list as it stands now, because it limits how many pairs the next
    // reading looks at.
    databaseCount = databases.GetCount();
    ini.WriteString(kDatabases, QStringLiteral("Count"), QString::number(databaseCount));
    int32_t n = 0;
    for (const CDatabaseAlias& entry : databases) {
        ++n;
        ini.WriteString(kDatabases, QStringLiteral("Db%1").arg(n), entry.name);
        ini.WriteString(kDatabases, QStringLiteral("Tex%1").arg(n), entry.textures);
    }
}
