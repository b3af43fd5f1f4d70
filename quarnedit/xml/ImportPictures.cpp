#include "ImportPictures.h"

#include "CatalogDatabase.h"
#include "ImportLog.h"
#include "files/AtomicWrite.h"
#include "files/FileSetRecovery.h"
#include "files/Paths.h"
#include "strings/ResStrings.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <cstring>
#include <limits>
#include <optional>

namespace {

constexpr uint32_t kPicturesRolledBack = 1231;
constexpr uint32_t kPicturesCompleted = 1232;
constexpr uint32_t kPicturesUnresolved = 1233;
constexpr uint32_t kPicturesChangedMeanwhile = 1234;
constexpr uint32_t kJournalOutsideFolder = 1235;
constexpr uint32_t kNotAJournal = 1236;
constexpr uint32_t kNotARegularFile = 1237;
constexpr uint32_t kFileIsLink = 1238;
constexpr uint32_t kFileIsFolder = 1239;
constexpr uint32_t kSystemError = 1240;
constexpr uint32_t kJournalNamesNoFolder = 1246;
constexpr uint32_t kPictureLargerThanImported = 1247;

// The catalogue's user version, which the import's transaction sets to its
// mark; none when the catalogue cannot be read now (its LastError says why).
std::optional<int32_t> CatalogueMark(CatalogDatabase& database)
{
    QSqlQuery query(database.Connection());
    query.prepare(QStringLiteral("PRAGMA user_version"));
    if (!database.Run(query))
        return std::nullopt;
    if (!query.next()) {
        database.ReadToEnd(query);
        return std::nullopt;
    }
    return query.value(0).toInt();
}

// Why the pictures could be put neither as before the import nor as after.
QString UnresolvedReasonText(const platform::FileSetRecovery& recovery)
{
    using Refusal = platform::FileSetRecovery::Refusal;
    if (recovery.failure != 0)
        return platform::LoadStr(kSystemError).arg(recovery.failure);
    switch (recovery.refusal) {
    case Refusal::NotOfItsSet: return platform::LoadStr(kJournalOutsideFolder);
    case Refusal::NoFolderNamed: return platform::LoadStr(kJournalNamesNoFolder);
    case Refusal::TooLarge: return platform::LoadStr(kPictureLargerThanImported);
    case Refusal::NotAJournal: return platform::LoadStr(kNotAJournal);
    case Refusal::NotAFile:
        switch (recovery.fileKind) {
        case platform::FileKind::Folder: return platform::LoadStr(kFileIsFolder);
        case platform::FileKind::Link: return platform::LoadStr(kFileIsLink);
        default: return platform::LoadStr(kNotARegularFile);
        }
    case Refusal::None: break;
    }
    return platform::LoadStr(kPicturesChangedMeanwhile);
}

} // namespace

ImportPictures::ImportPictures(CatalogDatabase& database) : m_database(database), m_pictures(database.Path()) {}

bool ImportPictures::Add(const QString& path, const QByteArray& bytes)
{
    // A name longer than the file systems take fails that picture alone; a
    // file the set could not write fails the set (the import then fails).
    if (QFile::encodeName(QFileInfo(path).fileName()).size() > platform::kFileNameMaxBytes)
        return false;
    return m_pictures.Add(path, bytes);
}

bool ImportPictures::Prepare(QString& failure)
{
    // The next number after the catalogue's: it differs from what the
    // catalogue holds without this commit, and two imports of one file into
    // one catalogue still write the same bytes.
    const std::optional<int32_t> current = CatalogueMark(m_database);
    if (!current) {
        failure = m_database.LastError();
        return false;
    }
    const int32_t mark = *current == std::numeric_limits<int32_t>::max() ? 1 : *current + 1;
    QSqlQuery query(m_database.Connection());
    if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(mark))) {
        failure = query.lastError().text();
        return false;
    }
    if (m_pictures.Prepare(QByteArray::number(mark)))
        return true;
    qWarning().noquote() << m_pictures.FailedPath() << m_pictures.FailureReason();
    failure = QDir::toNativeSeparators(m_pictures.FailedPath()) + QStringLiteral(": ") + m_pictures.FailureReason();
    return false;
}

void ImportPictures::Remove(const QString& path)
{
    m_pictures.Remove(path);
}

bool ImportPictures::Finish(QString& failure)
{
    if (m_pictures.Finish())
        return true;
    qWarning().noquote() << m_pictures.FailedPath() << m_pictures.FailureReason();
    failure = QDir::toNativeSeparators(m_pictures.FailedPath()) + QStringLiteral(": ") + m_pictures.FailureReason();
    return false;
}

InterruptedImport FinishInterruptedImport(CatalogDatabase& database, const QString& textureRoot,
                                          const QString& logFolder)
{
    // A log whose writing was killed left its temporary file.
    if (!logFolder.isEmpty())
        platform::RemoveAbandonedTemporaries(logFolder, ImportLog::FileName());
    // The pictures of an import lie below the texture root, wherever that
    // is; the journal acts nowhere else but in the catalogue's folder.
    platform::FileSetScope pictures;
    if (!textureRoot.isEmpty())
        pictures.folders.push_back(textureRoot);
    const platform::FileSetRecovery recovery = platform::FinishInterruptedFileSet(
        database.Path(),
        [&database](const QByteArray& mark) -> std::optional<bool> {
            const std::optional<int32_t> stored = CatalogueMark(database);
            if (!stored)
                return std::nullopt;
            return QByteArray::number(*stored) == mark;
        },
        pictures);
    const QString catalogue = QDir::toNativeSeparators(database.Path());
    InterruptedImport interrupted;
    switch (recovery.outcome) {
    case platform::FileSetRecovery::Outcome::None:
        return interrupted;
    case platform::FileSetRecovery::Outcome::RolledBack:
        interrupted.id = kPicturesRolledBack;
        interrupted.text = platform::LoadStr(kPicturesRolledBack).arg(catalogue);
        break;
    case platform::FileSetRecovery::Outcome::Completed:
        interrupted.id = kPicturesCompleted;
        interrupted.text = platform::LoadStr(kPicturesCompleted).arg(catalogue);
        break;
    case platform::FileSetRecovery::Outcome::Unresolved:
        if (recovery.failure != 0)
            qWarning().noquote() << recovery.failedPath << std::strerror(recovery.failure);
        interrupted.id = kPicturesUnresolved;
        interrupted.text = platform::LoadStr(kPicturesUnresolved)
                               .arg(catalogue, QDir::toNativeSeparators(recovery.failedPath),
                                    QDir::toNativeSeparators(recovery.journal), UnresolvedReasonText(recovery));
        interrupted.unresolved = true;
        break;
    }
    qInfo().noquote() << interrupted.text;
    return interrupted;
}
