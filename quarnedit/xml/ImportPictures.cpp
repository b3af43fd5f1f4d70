#include "ImportPictures.h"

#include "CatalogDatabase.h"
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

bool ImportPictures::Finish(QString& failure)
{
    if (m_pictures.Finish())
        return true;
    qWarning().noquote() << m_pictures.FailedPath() << m_pictures.FailureReason();
    failure = QDir::toNativeSeparators(m_pictures.FailedPath()) + QStringLiteral(": ") + m_pictures.FailureReason();
    return false;
}

InterruptedImport FinishInterruptedImport(CatalogDatabase& database)
{
    const platform::FileSetRecovery recovery =
        platform::FinishInterruptedFileSet(database.Path(), [&database](const QByteArray& mark) -> std::optional<bool> {
            const std::optional<int32_t> stored = CatalogueMark(database);
            if (!stored)
                return std::nullopt;
            return QByteArray::number(*stored) == mark;
        });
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
                                    QDir::toNativeSeparators(recovery.journal));
        interrupted.unresolved = true;
        break;
    }
    qInfo().noquote() << interrupted.text;
    return interrupted;
}
