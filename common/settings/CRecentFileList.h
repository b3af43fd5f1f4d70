#pragma once

#include <QString>
#include <QStringList>

// The program's list of recently used project files, most recent first, kept
// in the user's settings ("vyomira"/"QUARN", group "Recent File List", keys
// "File1" to "File4"). File Open, Save As and opening the last project from
// the start choice put a path at its head.
class CRecentFileList
{
public:
    static constexpr int kSize = 4;

    // Reads the list as stored now.
    CRecentFileList();

    const QStringList& Files() const { return m_files; }
    // The most recent path; empty when the list is empty.
    QString First() const { return m_files.value(0); }
    // Puts the path at the head (once) and stores the list.
    void Add(const QString& path);
    // Takes the path out and stores the list.
    void Remove(const QString& path);

private:
    void Store() const;

    QStringList m_files;
};
