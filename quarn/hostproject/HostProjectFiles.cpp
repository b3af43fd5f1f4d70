/*
 * Turns names found in project data into paths inside a given folder and loads the XML behind
 * them. A name passes IsSingleFileName before it is joined, and a refused name or unreadable file
 * is reported here, so callers only need to skip or stop.
 */
#include "HostProjectFiles.h"

#include "projectfile/LoadRefusal.h"
#include "projectfile/ProjectFileLimits.h"
#include "projectfile/ProjectXmlText.h"

#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "xml/XmlDocument.h"
#include "HostProjectStringIds.h"

bool IsSingleFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Both separators are refused on every platform. Dots within a name are fine: "plan..2.xml"
    // passes, while ".." alone does not.
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar::Null)
            return false;
    }
    return true;
}

std::optional<QString> ListedFilePath(platform::UiServices& ui, const QString& folder, const QString& name)
{
    // No separator is added, so the folder must already end with one.
    if (IsSingleFileName(name))
        return folder + name;
    ui.messageText(LoadRefusalReasonText({LoadRefusal::Reason::Unreadable, 0, name}), platform::MessageIcon::Stop);
    return std::nullopt;
}

std::optional<QString> ListedDocumentPath(platform::UiServices& ui, const QString& folder, const QString& name,
                                          const QString& listPath)
{
    // Handled apart because the general refusal names the file, and an empty name would tell the
    // user nothing.
    if (!name.isEmpty())
        return ListedFilePath(ui, folder, name);
    ui.messageText(platform::FormatResStr(kStrEmptyListedName, listPath), platform::MessageIcon::Stop);
    return std::nullopt;
}

bool ReadHostProjectXml(platform::XmlDocument& document, const QString& path)
{
    // The limit has to be set before load, since it bounds the parsing itself.
    document.setElementLimit(projectfile::kElementLimit);
    return document.load(path);
}

bool LoadHostProjectXml(platform::UiServices& ui, platform::XmlDocument& document, const QString& path)
{
    if (ReadHostProjectXml(document, path))
        return true;
    ui.messageText(LoadRefusalReasonText(LoadRefusal::FromXmlError(document.error(), path)), platform::MessageIcon::Stop);
    return false;
}

QList<platform::XmlElement> FirstListEntries(const platform::XmlElement& below, const QString& list,
                                             const QString& entry)
{
    const platform::XmlElement element = projectfile::FirstDescendant(below, list);
    return element.isNull() ? QList<platform::XmlElement>() : element.descendants(entry);
}
