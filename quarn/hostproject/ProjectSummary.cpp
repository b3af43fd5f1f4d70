/*
 * Gathers the size, area and wall counts and catalogue names of a host project's documents by
 * reading their files. The names come either from the open project or from another list file, and
 * both sources then pass through the same loop. A document that is refused or does not load is
 * reported and left out, so the summary can hold fewer documents than the list.
 */
#include "ProjectSummary.h"

#include "CQuarnDomalProject.h"
#include "HostProjectFiles.h"

#include "doc/CQuarnDoc.h"
#include "projectfile/ProjectXmlText.h"

#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

namespace {

using platform::XmlDocument;
using platform::XmlElement;

QStringList ListedNames(const XmlDocument& list)
{
    QStringList names;
    // An entry without a fileName is kept as an empty name, so that ListedDocumentPath can report
    // it later.
    for (const XmlElement& entry : list.elements(QStringLiteral("QuarnDoc")))
        names.append(entry.attribute(QStringLiteral("fileName")));
    return names;
}

} // namespace

HostProjectSummary ReadProjectSummary(CQuarnDomalProject& project, const QString& listPath)
{
    platform::UiServices& ui = project.Document().Ui();
    HostProjectSummary summary;
    if (!project.hostProjectName.isEmpty())
        summary.hostProjectFile = project.hostProjectName + QStringLiteral(".dmq");
    QStringList names;
    QString folder;
    // An empty listPath means the open project: its entries are taken from memory and the list
    // file is not read again.
    if (listPath.isEmpty()) {
        summary.listPath = project.listPath;
        folder = project.projectFolder;
        for (const CQuarnDomalProject::Entry& entry : project.Entries())
            names.append(entry.fileName);
    } else {
        summary.listPath = listPath;
        folder = GetProjectFolder(listPath);
        XmlDocument list;
        // If the list does not load, names stays empty and the summary has a list path but no
        // documents.
        if (LoadHostProjectXml(ui, list, listPath))
            names = ListedNames(list);
    }
    for (const QString& name : names) {
        const std::optional<QString> path = ListedDocumentPath(ui, folder, name, summary.listPath);
        XmlDocument document;
        if (!path || !LoadHostProjectXml(ui, document, *path))
            continue;
        const XmlElement root = document.root();
        summary.documents.append({*path, projectfile::IntAttribute(root, QStringLiteral("width")),
                                  projectfile::IntAttribute(root, QStringLiteral("height")),
                                  int32_t(document.elements(QStringLiteral("TileArea")).size()),
                                  int32_t(document.elements(QStringLiteral("Wall")).size())});
        // value(0) gives a null element when the document has no Databases; its counts above are
        // already recorded by then.
        const XmlElement databases = document.elements(QStringLiteral("Databases")).value(0);
        if (databases.isNull())
            continue;
        for (const XmlElement& database : databases.descendants(QStringLiteral("DB"))) {
            const QString name = database.attribute(QStringLiteral("fileName"));
            // Keeps each catalogue once across all documents, in the order first met. Names
            // differing only in case count as two.
            if (!summary.databases.contains(name))
                summary.databases.append(name);
        }
    }
    return summary;
}
