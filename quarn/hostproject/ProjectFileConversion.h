#pragma once

#include "xml/XmlElement.h"

#include <QHash>
#include <QString>

#include <cstdint>

namespace platform {
class UiServices;
}

// Brings project files written by the program's first version up to date in
// place: each database and tile reference to the current catalogue's file,
// language and textures, the areas' laying references to numbers, and the
// pattern files beside the project file. One object serves one run, so each
// database reference is looked up once.
class ProjectFileConversion
{
public:
    // databaseFolder: where the catalogues (".mdb") lie; versionText: what
    // converted files name as their program.
    ProjectFileConversion(platform::UiServices& ui, QString databaseFolder, QString versionText);

    // Converts the project file's tree (its caller saves it) and writes its
    // pattern files. 0 when converted or already current; -1 without a root.
    // A pattern file that does not load is reported and left as it is.
    int32_t ConvertProjectFile(platform::XmlElement root, const QString& projectPath);

private:
    struct Reference
    {
        QString fileName;
        QString language;
        QString textures;
    };

    // The catalogue that replaces the reference: a name the project never
    // used as such ("Korvelan") by its successor, the language the program's
    // own when the catalogue has it, else the one named, else its first.
    Reference Resolve(const Reference& stored);
    void ConvertTiles(const QList<platform::XmlElement>& tiles);
    void ConvertPatternFile(const QString& path);

    platform::UiServices& m_ui;
    QString m_databaseFolder;
    QString m_versionText;
    // Keyed by file name and language, lower case.
    QHash<QString, Reference> m_aliases;
};
