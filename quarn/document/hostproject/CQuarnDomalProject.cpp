/*
 * Keeps the XML list of one host project's documents in memory and keeps the files of its folder
 * in step with it. CreateList or ReadList sets up the tree, path, title, folder and counter that
 * the other methods work on, so one of them comes first. The document itself is written by
 * CQuarnDoc; this code chooses its file name and records it in the tree. Changes gather in the
 * tree and reach the disk through SaveProjectList. A project copy borrows the same tree for a
 * moment, under other file names.
 */
#include "CQuarnDomalProject.h"

#include "doc/CQuarnDoc.h"
#include "projectfile/PatternFileName.h"
#include "projectfile/ProjectHeaderXml.h"
#include "xml/XmlElement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using platform::XmlDocument;
using platform::XmlElement;

const QString kXmlSuffix = QStringLiteral(".xml");

// The lower-case stem of a list or document title: anything from ".xml" on
// cut away.
QString LowerStem(const QString& title)
{
    QString stem = title.toLower();
    // The first ".xml" counts, not the last: "Dum.XML.bak" gives "dum". The search runs on the
    // lowered text, so the letter case of the suffix does not matter.
    const qsizetype suffix = stem.indexOf(kXmlSuffix);
    return suffix >= 0 ? stem.left(suffix) : stem;
}

QString NewFolderName(const QString& listPath) { return LowerStem(QFileInfo(listPath).fileName()); }

// Deletes the project files an older list of the same name left in the folder.
void ClearProjectFolder(const QString& folder)
{
    QDir dir(folder);
    // Only XML files directly in the folder go; other files and subfolders stay. For a folder that
    // does not exist yet the listing is empty, and mkpath below creates it.
    for (const QString& name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files))
        dir.remove(name);
    QDir().mkpath(folder);
}

void CopyReplacing(const QString& from, const QString& to)
{
    // QFile::copy refuses to overwrite, so an existing target has to go first. The two paths must
    // differ, or this would delete the source.
    QFile::remove(to);
    QFile::copy(from, to);
}

} // namespace

QString GetProjectFolder(const QString& listPath)
{
    const QFileInfo list(listPath);
    // The closing slash is part of the result, because callers append a file name to it directly.
    return QDir(list.path()).filePath(NewFolderName(listPath) + QStringLiteral("_soubory")) + QLatin1Char('/');
}

CQuarnDomalProject::CQuarnDomalProject(CQuarnDoc& document) : m_document(document) {}

CQuarnDomalProject::~CQuarnDomalProject() = default;

XmlElement CQuarnDomalProject::DocumentList() const
{
    // The document list is the root's first child element.
    return m_list.isNull() ? XmlElement() : m_list.root().firstChild();
}

QList<CQuarnDomalProject::Entry> CQuarnDomalProject::Entries() const
{
    QList<Entry> entries;
    if (m_list.isNull())
        return entries;
    for (const XmlElement& document : m_list.elements(QStringLiteral("QuarnDoc")))
        entries.append({document.attribute(QStringLiteral("fileName")),
                        document.attribute(QStringLiteral("count")).toInt()});
    return entries;
}

void CQuarnDomalProject::CreateList(const QString& path, const QString& projectName)
{
    listPath = path;
    listTitle = QFileInfo(path).completeBaseName();
    lastIndex = 0;
    projectFolder = GetProjectFolder(path);
    // Runs before the list is written, so documents numbered again from 0 do not meet files of an
    // older list.
    ClearProjectFolder(projectFolder);
    hostProjectName = projectName;
    m_list = XmlDocument::create(QStringLiteral("QuarnDomalProject"));
    XmlElement root = m_list.root();
    root.setAttribute(QStringLiteral("domalProject"), hostProjectName);
    root.setAttribute(QStringLiteral("lastIndex"), QStringLiteral("0"));
    // Appended before the save below writes the order header, as DocumentList takes the root's
    // first child.
    root.appendChild(QStringLiteral("QuarnDocList"));
    SaveProjectList(listPath);
}

// Drops the list but leaves hostProjectName, which ReadList has set for its caller. With listPath
// empty, a later SaveProjectList without a path writes nothing.
void CQuarnDomalProject::Forget()
{
    m_list = XmlDocument::create(QStringLiteral("QuarnDomalProject"));
    open = false;
    listPath.clear();
    projectFolder.clear();
    listTitle.clear();
}

// Parses into a local tree and takes it over only once the host project's name matches; on either
// failure the list held before is dropped too. Success does not set open, which SaveProjectCopy
// requires.
bool CQuarnDomalProject::ReadList(const QString& path, const QString& projectName)
{
    XmlDocument read;
    if (!read.load(path)) {
        Forget();
        return false;
    }
    const QString named = read.root().attribute(QStringLiteral("domalProject"));
    if (named.compare(projectName, Qt::CaseInsensitive) != 0) {
        hostProjectName = named;
        Forget();
        return false;
    }
    hostProjectName = named;
    m_list = std::move(read);
    // Reset first, so that no value of the previous list's header remains where this one has none.
    order.Reset();
    ReadOrderXml(m_list.root(), order);
    projectFolder = GetProjectFolder(path);
    listTitle = LowerStem(QFileInfo(path).completeBaseName());
    listPath = path;
    // A missing or low count would hand out the name of a listed document.
    lastIndex = m_list.root().attribute(QStringLiteral("lastIndex")).toInt();
    // With the title "dum", a stored count of 3 and a listed "dum_7.xml", the stem "dum_7" yields
    // 7 and lastIndex becomes 8. Names with another prefix or without a plain number leave the
    // count alone.
    const QString prefix = listTitle + QLatin1Char('_');
    for (const Entry& entry : Entries()) {
        const QString stem = LowerStem(entry.fileName);
        bool number = false;
        const int32_t n = stem.startsWith(prefix) ? stem.mid(prefix.size()).toInt(&number) : 0;
        if (number && n >= lastIndex)
            lastIndex = n + 1;
    }
    return true;
}

// Saving to another path leaves listPath unchanged. The lastIndex attribute is not refreshed here:
// AddProjectDocument sets it when it enters a new document.
void CQuarnDomalProject::SaveProjectList(const QString& path)
{
    const QString target = path.isEmpty() ? listPath : path;
    if (target.isEmpty() || m_list.isNull())
        return;
    XmlElement root = m_list.root();
    root.setAttribute(QStringLiteral("quarn"), m_document.ProductText());
    root.setAttribute(QStringLiteral("domalProject"), hostProjectName);
    // One header: the last one written goes.
    for (XmlElement old : root.children(QStringLiteral("Order")))
        old.remove();
    WriteOrderXml(root, order);
    m_list.save(target);
}

void CQuarnDomalProject::AddProjectDocument()
{
    QString name = m_document.m_hostFileName;
    // An empty m_hostFileName marks a document that is not in the list yet.
    const bool isNew = name.isEmpty();
    if (isNew) {
        listTitle = listTitle.toLower();
        // Title "Dum" and lastIndex 3 give "dum_3.xml", and the counter moves on to 4. The name is
        // put into the document before it is saved.
        name = LowerStem(listTitle) + QLatin1Char('_') + QString::number(lastIndex) + kXmlSuffix;
        ++lastIndex;
        m_document.m_hostFileName = name;
    }
    m_document.OnSaveDocument(projectFolder + name);
    const QString count = QString::number(m_document.m_tileAreas.areaCount);
    if (isNew) {
        m_list.root().setAttribute(QStringLiteral("lastIndex"), QString::number(lastIndex));
        XmlElement entry = DocumentList().appendChild(QStringLiteral("QuarnDoc"));
        entry.setAttribute(QStringLiteral("fileName"), name);
        entry.setAttribute(QStringLiteral("count"), count);
        SaveProjectList(listPath);
        return;
    }
    // A listed document changes only the tree; the new count reaches the disk with the next
    // SaveProjectList.
    for (XmlElement entry : m_list.elements(QStringLiteral("QuarnDoc"))) {
        if (entry.attribute(QStringLiteral("fileName")).compare(name, Qt::CaseInsensitive) == 0)
            entry.setAttribute(QStringLiteral("count"), count);
    }
}

bool CQuarnDomalProject::RemoveInvalidDocs(const QString& fileName)
{
    // The search finishes before anything is removed, so the children are not changed while they
    // are walked. The name must match letter for letter.
    XmlElement found;
    for (const XmlElement& entry : DocumentList().children()) {
        if (entry.attribute(QStringLiteral("fileName")) == fileName)
            found = entry;
    }
    if (found.isNull())
        return false;
    found.remove();
    // Reduced to the bare title, so deletion stays within the project folder. For "dum_3.xml" this
    // removes "dum_3.xml" and "dum_3_*.xml"; the underscore spares "dum_30.xml". The counter is
    // not lowered, so the number is not handed out again.
    const QString title = QFileInfo(fileName).completeBaseName();
    QDir folder(projectFolder);
    folder.remove(title + kXmlSuffix);
    for (const QString& name : folder.entryList({title + QStringLiteral("_*.xml")}, QDir::Files))
        folder.remove(name);
    SaveProjectList(listPath);
    return true;
}

// Loads the document only to learn its pattern names, and copies nothing if it does not load. The
// path must end in ".xml", as that many characters are cut off to form the prefix.
void CQuarnDomalProject::CopyPatternFiles(const QString& documentPath, const QString& newFolder,
                                          const QString& base) const
{
    XmlDocument document;
    if (!document.load(documentPath))
        return;
    // The pattern files lie beside the document, named as its save names
    // them, so a pattern's name never leads out of the folder.
    const QString prefix = documentPath.left(documentPath.size() - kXmlSuffix.size()) + QLatin1Char('_');
    const QString newPrefix = newFolder + base + QLatin1Char('_');
    for (const XmlElement& pattern : document.elements(QStringLiteral("Pattern"))) {
        const QString name = pattern.attribute(QStringLiteral("name"));
        const QString from = PatternFilePath(prefix, name, kXmlSuffix);
        // A pattern without a file of its own is passed over.
        if (QFileInfo::exists(from))
            CopyReplacing(from, PatternFilePath(newPrefix, name, kXmlSuffix));
    }
}

// Renames the entries in the live tree, saves that tree as the new list and then puts the old
// names back. Both parts must run, or the open project would point at the copy's file names.
void CQuarnDomalProject::SaveProjectCopy(const QString& newListPath)
{
    if (!open || newListPath.isEmpty())
        return;
    // Without this early return, ClearProjectFolder would delete the project's own documents
    // before they could be copied.
    if (newListPath.compare(listPath, Qt::CaseInsensitive) == 0) {
        SaveProjectList(listPath);
        return;
    }
    const QString newFolder = GetProjectFolder(newListPath);
    const QString newTitle = NewFolderName(newListPath);
    ClearProjectFolder(newFolder);
    // Each element is kept with its old name, to be restored after the save.
    QList<std::pair<XmlElement, QString>> renamed;
    int32_t position = 0;
    for (XmlElement entry : m_list.elements(QStringLiteral("QuarnDoc"))) {
        const QString oldName = entry.attribute(QStringLiteral("fileName"));
        renamed.append({entry, oldName});
        // Only files of the project folder are copied, whatever a list names.
        const QString source = projectFolder + QFileInfo(oldName).fileName();
        // Numbers run from 0 without gaps: "dum_0.xml" and "dum_4.xml" become "novy_0.xml" and
        // "novy_1.xml" in a copy named "Novy.xml".
        const QString base = newTitle + QLatin1Char('_') + QString::number(position++);
        CopyPatternFiles(source, newFolder, base);
        CopyReplacing(source, newFolder + base + kXmlSuffix);
        entry.setAttribute(QStringLiteral("fileName"), base + kXmlSuffix);
    }
    SaveProjectList(newListPath);
    // The project's own list names its own files again.
    for (auto& [entry, oldName] : renamed)
        entry.setAttribute(QStringLiteral("fileName"), oldName);
}
