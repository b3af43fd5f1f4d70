#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <map>

#include <sys/stat.h>

// Test support: every entry below folder with what it holds (the SHA-256 of
// a regular file; a link, folder or special file by its kind, never opened
// or followed): what a test compares before and after to show that nothing
// in a folder changed.
inline QByteArray DigestOfRegularFile(const QString& path)
{
    // A file of hundreds of megabytes (a test's oversized input, mostly a
    // hole) by its size, inode and change time: reading it would take the
    // test half a minute under the sanitizers.
    constexpr qint64 kHashedSize = qint64(16) << 20;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && info.st_size > kHashedSize)
        return "large " + QByteArray::number(qint64(info.st_size)) + ' ' + QByteArray::number(quint64(info.st_ino)) + ' '
               + QByteArray::number(qint64(info.st_mtim.tv_sec)) + '.' + QByteArray::number(qint64(info.st_mtim.tv_nsec));
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result().toHex() : QByteArray("unreadable");
}

inline std::map<QString, QByteArray> FolderFingerprint(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator found(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        struct stat info {};
        QByteArray what = "gone";
        if (::lstat(QFile::encodeName(path).constData(), &info) == 0) {
            if (S_ISLNK(info.st_mode))
                what = "link to " + QFile::encodeName(QFileInfo(path).symLinkTarget());
            else if (S_ISDIR(info.st_mode))
                what = "folder";
            else if (S_ISREG(info.st_mode))
                what = DigestOfRegularFile(path);
            else
                what = "special";
        }
        files[path.mid(folder.size())] = what;
    }
    return files;
}
