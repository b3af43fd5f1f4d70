#pragma once

#include "strings/StringTable.h"

#include <QByteArray>
#include <QString>

namespace platform {

// A program's resource bundle: the Qt binary resource file <Name>.rcc that
// the build places beside the programs (cmake/QuarnResources.cmake). It holds
// the merged string table as "strings.tsv" and the bundle's other files
// (pictures, templates) under their paths in the bundle's folder.
class ResourceBundle {
public:
    ResourceBundle() = default;
    ~ResourceBundle();
    ResourceBundle(const ResourceBundle&) = delete;
    ResourceBundle& operator=(const ResourceBundle&) = delete;

    // Registers <folder>/<name>.rcc under ":/<name>/" and reads its strings.
    // False when the file is missing or no bundle; errorText() then tells why.
    bool load(const QString& name, const QString& folder);
    // Unregisters the bundle; its string table stops being LoadStr's table.
    void unload();

    bool isLoaded() const { return !m_path.isEmpty(); }
    const QString& path() const { return m_path; }
    // The system's error as "<code>: <text>", or a text of its own for a file
    // that is no bundle.
    const QString& errorText() const { return m_errorText; }
    const StringTable& strings() const { return m_strings; }

    // ":/<name>/<relative path>", for Qt classes that open resources.
    QString resourcePath(const QString& relativePath) const;
    // The bytes of a file of the bundle; empty when it has no such file.
    QByteArray readFile(const QString& relativePath) const;

private:
    QString m_name;
    QString m_path;
    QString m_errorText;
    StringTable m_strings;
};

} // namespace platform
