/*
 * Writes output files through AtomicFileSet and turns failures into the user's text, while the
 * technical reason goes to the log. Bytes, pictures and files made aside all end in
 * CommitOutputFiles, which replaces the targets; AddOutputCopy just adds to a set, so its caller
 * still has to commit.
 */
#include "filewrite/OutputFiles.h"

#include "filewrite/SystemErrorText.h"

#include "files/AtomicFileSet.h"
#include "PictureFile.h"
#include "strings/ResStrings.h"
#include "DocumentStringIds.h"

#include <QDebug>
#include <QFile>

#include <cerrno>

QString FileNotSavedText(const QString& path, int code, platform::FileKind kind)
{
    return platform::FormatResStr(kStrFileNotSaved, path, SystemErrorText(code, kind));
}

std::optional<QString> CommitOutputFiles(platform::AtomicFileSet& files)
{
    if (files.Commit())
        return std::nullopt;
    qWarning().noquote() << files.FailedPath() << files.FailureReason();
    return FileNotSavedText(files.FailedPath(), files.FailureCode(), files.FailedKind());
}

std::optional<QString> WriteOutputFile(const QString& path, const QByteArray& bytes)
{
    platform::AtomicFileSet file;
    file.Add(path, bytes);
    return CommitOutputFiles(file);
}

std::optional<QString> WriteOutputPicture(const QImage& picture, const QString& path)
{
    const std::optional<QByteArray> encoded = EncodePicture(picture, path);
    // The empty text is still a value, so the caller sees a failure, not the empty optional that
    // means success.
    return encoded ? WriteOutputFile(path, *encoded) : std::optional<QString>(QString());
}

std::optional<QString> AddOutputCopy(platform::AtomicFileSet& files, const QString& from, const QString& path,
                                     const QByteArray& completeEnding)
{
    QFile made(from);
    // Cleared so that an older error is not reported as this one; if the open fails without
    // setting it, EIO stands in.
    errno = 0;
    if (!made.open(QIODevice::ReadOnly)) {
        const int code = errno != 0 ? errno : EIO;
        qWarning().noquote() << from << made.errorString();
        return FileNotSavedText(path, code);
    }
    const qint64 size = made.size();
    // The size is compared first, so a file shorter than the ending never leads to a seek before
    // its start. The last seek returns to the beginning, from where the copy has to read.
    const bool endsComplete = completeEnding.isEmpty()
                              || (size >= completeEnding.size() && made.seek(size - completeEnding.size())
                                  && made.read(completeEnding.size()) == completeEnding && made.seek(0));
    if (!endsComplete) {
        qWarning().noquote() << from << "is cut short:" << made.errorString();
        return FileNotSavedText(path, EIO);
    }
    if (!files.AddCopy(path, made))
        qWarning().noquote() << from << "was not copied whole:" << made.errorString();
    return std::nullopt;
}

std::optional<QString> MoveOutputFile(const QString& madeAside, const QString& path, const QByteArray& completeEnding)
{
    platform::AtomicFileSet file;
    if (std::optional<QString> unread = AddOutputCopy(file, madeAside, path, completeEnding))
        return unread;
    return CommitOutputFiles(file);
}
