/*
 * Rewrites old catalogue references in a project's XML tree and in its separate pattern files.
 * ConvertProjectFile drives the run: databases first, then tiles, laying references and pattern
 * files, and the version mark last. Database and tile references all go through Resolve, whose
 * cache is shared by the whole run. The project tree is changed in memory only, whereas each
 * pattern file is loaded, converted and written back here.
 */
#include "ProjectFileConversion.h"

#include "HostProjectFiles.h"

#include "catalogue/CTileDatabase.h"
#include "projectfile/ProjectXmlText.h"

#include "files/AtomicWrite.h"
#include "ui/UiServices.h"
#include "xml/XmlDocument.h"
#include "AppStringIds.h"

#include <QFileInfo>

namespace {

using platform::XmlElement;
using projectfile::FirstDescendant;

// Looked for anywhere within the "quarn" attribute. The version text written after a conversion
// must contain it, or the next run converts the file again.
const QString kCurrentVersion = QStringLiteral("1.3");
const QString kRenamedCatalogue = QStringLiteral("Korvelan");
const QString kRenamedTo = QStringLiteral("KV_12_2004");

// A laying reference the first version left out or empty.
void SetIntegerOr(XmlElement& area, const QString& name, int32_t fallback)
{
    // Only an empty or missing value takes the fallback. With fallback 1, "" becomes "1" and "07"
    // becomes "7", but text that is no integer becomes "0", since toInt gives 0 on failure.
    const QString text = area.attribute(name);
    area.setAttribute(name, QString::number(text.isEmpty() ? fallback : text.toInt()));
}

} // namespace

ProjectFileConversion::ProjectFileConversion(platform::UiServices& ui, QString databaseFolder, QString versionText)
    : m_ui(ui), m_databaseFolder(std::move(databaseFolder)), m_versionText(std::move(versionText))
{
}

ProjectFileConversion::Reference ProjectFileConversion::Resolve(const Reference& stored)
{
    // The key uses the stored name, before any renaming. Failed lookups are cached too, so a
    // refused name or a catalogue that does not open is not tried again for the same file and
    // language.
    const QString key = stored.fileName.toLower() + QLatin1Char('\n') + stored.language.toLower();
    if (const auto known = m_aliases.constFind(key); known != m_aliases.constEnd())
        return *known;
    Reference result = stored;
    // "korvelan" in any case becomes "KV_12_2004" for both file and textures, so the lookup below
    // opens "KV_12_2004.mdb".
    if (stored.fileName.compare(kRenamedCatalogue, Qt::CaseInsensitive) == 0)
        result.fileName = result.textures = kRenamedTo;
    // The catalogue's name is one file of the database folder, or nothing is opened.
    const std::optional<QString> path =
        m_databaseFolder.isEmpty()
            ? std::nullopt
            : ListedFilePath(m_ui, m_databaseFolder + QLatin1Char('/'), result.fileName + QStringLiteral(".mdb"));
    if (path) {
        CTileDatabase catalogue(0, result.textures, *path, result.fileName, QString(), result.fileName);
        // OpenTileDatabase returns 0 on success. A catalogue without languages is treated like one
        // that did not open, as there is nothing to select.
        if (OpenTileDatabase(catalogue, m_ui) == 0 && catalogue.languageCount > 0) {
            // Must run before programLanguage is read. A value of 0 or less means the program's
            // own language is not in the catalogue, and the language named in the reference is
            // looked up instead.
            catalogue.FindProgramLanguage();
            catalogue.SetLanguage(catalogue.programLanguage > 0 ? catalogue.programLanguage
                                                                : catalogue.FindLanguage(stored.language));
            result.language = catalogue.GetLanguage();
        }
    }
    // A catalogue that does not open keeps the language named.
    m_aliases.insert(key, result);
    return result;
}

void ProjectFileConversion::ConvertTiles(const QList<XmlElement>& tiles)
{
    // The loop variable is a copy, but it refers to the same element of the tree, so setting
    // attributes on it changes the document.
    for (XmlElement tile : tiles) {
        const Reference resolved = Resolve({tile.attribute(QStringLiteral("dbName")),
                                            tile.attribute(QStringLiteral("dbLanguage")),
                                            tile.attribute(QStringLiteral("dbTextures"))});
        tile.setAttribute(QStringLiteral("dbName"), resolved.fileName);
        tile.setAttribute(QStringLiteral("dbLanguage"), resolved.language);
        tile.setAttribute(QStringLiteral("dbTextures"), resolved.textures);
    }
}

void ProjectFileConversion::ConvertPatternFile(const QString& path)
{
    platform::XmlDocument pattern;
    if (!LoadHostProjectXml(m_ui, pattern, path))
        return;
    const XmlElement root = pattern.root();
    // The Pattern element may be the root itself or lie somewhere below it.
    const XmlElement patternElement =
        root.name() == QLatin1String("Pattern") ? root : FirstDescendant(root, QStringLiteral("Pattern"));
    if (!patternElement.isNull()) {
        ConvertTiles(FirstListEntries(patternElement, QStringLiteral("TileList"), QStringLiteral("Tile")));
        XmlElement written = root;
        written.setAttribute(QStringLiteral("quarn"), m_versionText);
    }
    QString error;
    // The atomic write keeps the old file whole if writing fails. A failure is shown to the user
    // but does not stop the conversion of the other patterns.
    if (!platform::WriteFileAtomically(path, pattern.toBytes(), &error))
        m_ui.messageBox(kStrSaveFailed, platform::MessageIcon::Stop);
}

int32_t ProjectFileConversion::ConvertProjectFile(XmlElement root, const QString& projectPath)
{
    if (root.isNull())
        return -1;
    // A current file is left entirely alone, its pattern files included.
    if (root.attribute(QStringLiteral("quarn")).contains(kCurrentVersion))
        return 0;

    // Tiles that name the same file and language as an entry here are then answered from the cache
    // without opening the catalogue again.
    for (XmlElement database : FirstListEntries(root, QStringLiteral("Databases"), QStringLiteral("DB"))) {
        const Reference resolved = Resolve({database.attribute(QStringLiteral("fileName")),
                                            database.attribute(QStringLiteral("language")),
                                            database.attribute(QStringLiteral("textures"))});
        database.setAttribute(QStringLiteral("fileName"), resolved.fileName);
        database.setAttribute(QStringLiteral("language"), resolved.language);
        database.setAttribute(QStringLiteral("textures"), resolved.textures);
    }
    ConvertTiles(FirstListEntries(root, QStringLiteral("TileList"), QStringLiteral("Tile")));
    for (XmlElement area : FirstListEntries(root, QStringLiteral("TileAreaList"), QStringLiteral("TileArea"))) {
        SetIntegerOr(area, QStringLiteral("paveRefTileVertex"), 1);
        SetIntegerOr(area, QStringLiteral("paveRefOffsetX"), 0);
        SetIntegerOr(area, QStringLiteral("paveRefOffsetY"), 0);
    }
    // "<dir>/byt_1.xml" keeps pattern "Kříž" in "<dir>/byt_1_Kříž.xml".
    const QFileInfo project(projectPath);
    // Cut at the last dot, so "byt.1.xml" gives "byt.1". Without a dot the index is -1 and left()
    // returns the whole name.
    const QString stem = project.fileName().left(project.fileName().lastIndexOf(QLatin1Char('.')));
    const QString folder = project.path() + QLatin1Char('/');
    for (const XmlElement& pattern : FirstListEntries(root, QStringLiteral("PatternList"), QStringLiteral("Pattern"))) {
        const QString name = stem + QLatin1Char('_') + pattern.attribute(QStringLiteral("name")) + QStringLiteral(".xml");
        // A pattern name containing a slash is refused with a message, and only that pattern is
        // skipped.
        if (const std::optional<QString> path = ListedFilePath(m_ui, folder, name))
            ConvertPatternFile(*path);
    }
    // Marked last, once every step has run. Pattern files that were refused or not saved do not
    // change the result of 0.
    root.setAttribute(QStringLiteral("quarn"), m_versionText);
    return 0;
}
