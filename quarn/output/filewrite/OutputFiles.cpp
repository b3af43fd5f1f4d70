#include "filewrite/OutputFiles.h"

#include "filewrite/SystemErrorText.h"

#include "files/AtomicFileSet.h"
#include "strings/ResStrings.h"
#include "DocumentStringIds.h"

#include <QDebug>
#include <QFile>

#include <cerrno>

QString FileNotSavedText(const QString& path, int code)
{
    return platform::FormatResStr(kStrFileNotSaved, path, SystemErrorText(code));
}

std::optional<QString> CommitOutputFiles(platform::AtomicFileSet& files)
{
    if (files.Commit())
        return std::nullopt;
    qWarning().noquote() << files.FailedPath() << files.FailureReason();
    return FileNotSavedText(files.FailedPath(), files.FailureCode());
}

std::optional<QString> WriteOutputFile(const QString& path, const QByteArray& bytes)
{
    platform::AtomicFileSet file;
    file.Add(path, bytes);
    return CommitOutputFiles(file);
}

std::optional<QString> MoveOutputFile(const QString& madeAside, const QString& path, const QByteArray& completeEnding)
{
    QFile made(madeAside);
    errno = 0;
    if (!made.open(QIODevice::ReadOnly)) {
        const int code = errno != 0 ? errno : EIO;
        qWarning().noquote() << madeAside << made.errorString();
        return FileNotSavedText(path, code);
    }
    const QByteArray bytes = made.readAll();
    if (made.error() != QFileDevice::NoError || !bytes.endsWith(completeEnding)) {
        qWarning().noquote() << madeAside << "is cut short:" << made.errorString();
        return FileNotSavedText(path, EIO);
    }
    return WriteOutputFile(path, bytes);
}
