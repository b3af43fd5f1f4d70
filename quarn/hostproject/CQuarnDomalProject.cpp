#include "CQuarnDomalProject.h"

#include "HostProjectCalculation.h"
#include "HostProjectChecks.h"
#include "HostProjectFiles.h"
#include "IHostProjectLink.h"
#include "ProjectFileConversion.h"
#include "ProjectSummary.h"
#include "QuietLoading.h"

#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentHost.h"
#include "files/AtomicFileSet.h"
#include "files/AtomicWrite.h"
#include "files/FileSetRecovery.h"
#include "filewrite/OutputFiles.h"
#include "projectfile/PatternFileName.h"
#include "projectfile/ProjectHeaderXml.h"
#include "strings/ResStrings.h"
#include "text/PathText.h"
#include "ui/UiServices.h"
#include "xml/XmlElement.h"
#include "AppStringIds.h"
#include "DocumentStringIds.h"
#include "EngineStringIds.h"
#include "HostLinkStringIds.h"
#include "HostProjectStringIds.h"
#include "PrintStringIds.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

using platform::XmlDocument;
using platform::XmlElement;

// The program version whose lists name documents that need converting.
const QString kFirstVersion = QStringLiteral("1.0");

// A copy written (no reason), else false with its reason handed on.
bool WroteCopy(const std::optional<QString>& reason, QString* refusal)
{
    if (reason && refusal)
        *refusal = *reason;
    return !reason;
}

// The lower-case stem of a list or document title: anything from ".xml" on
// cut away.
QString LowerStem(const QString& title)
{
    QString stem = title.toLower();
    const qsizetype suffix = stem.indexOf(kPatternFileExtension);
    return suffix >= 0 ? stem.left(suffix) : stem;
}

// The list's own name in lower case, up to its last ".xml".
QString NewFolderName(const QString& listPath)
{
    const QString name = QFileInfo(listPath).fileName().toLower();
    const qsizetype suffix = name.lastIndexOf(kPatternFileExtension);
    return suffix >= 0 ? name.left(suffix) : name;
}

// The project files an older list of the same name left in the folder go
// with the set's commit, so they stay while the new list cannot be written.
// The folder is made when missing.
void RemoveOlderProjectFiles(platform::AtomicFileSet& files, const QString& folder)
{
    QDir().mkpath(folder);
    const QDir dir(folder);
    // Regular files only: a link is neither followed nor removed.
    for (const QString& name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::NoSymLinks))
        files.Remove(dir.filePath(name));
}

// A save of the owner's set that a crash interrupted is completed or rolled
// back before the owner is read or written again. The set acts on the
// owner's files in its folder, and in the scope's places (a list's set on
// the documents of its project folder).
// With tell, the user hears which, as at a project's own open.
void FinishInterruptedSave(const QString& owner, const platform::FileSetScope& scope,
                           platform::UiServices* tell = nullptr)
{
    const platform::FileSetRecovery recovery = platform::FinishInterruptedFileSet(owner, {}, scope);
    if (recovery.outcome == platform::FileSetRecovery::Outcome::None)
        return;
    qInfo().noquote() << "Interrupted save of" << owner << "finished:" << int(recovery.outcome);
    if (!tell)
        return;
    switch (recovery.outcome) {
    case platform::FileSetRecovery::Outcome::Completed:
        tell->messageBox(kStrSaveResumedCompleted, platform::FormatResStr(kStrSaveResumedCompleted, owner),
                         platform::MessageIcon::Information);
        break;
    case platform::FileSetRecovery::Outcome::RolledBack:
        tell->messageBox(kStrSaveResumedRolledBack, platform::FormatResStr(kStrSaveResumedRolledBack, owner),
                         platform::MessageIcon::Information);
        break;
    default:
        break;
    }
}

// A document's save writes the list in its transaction, whose journal lies
// beside the list (FinishInterruptedSave of the list). Older builds put it
// beside the document, naming the list one folder above: such a save that
// a crash interrupted is completed or rolled back, the list with it, before
// the list is read, where it was written.
void FinishInterruptedDocumentSaves(const QString& folder, const QString& listPath, platform::UiServices& tell)
{
    const QDir dir(folder);
    platform::FileSetScope list;
    list.files = {listPath};
    for (const QString& name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::NoSymLinks))
        FinishInterruptedSave(dir.filePath(name), list, &tell);
}

// Commits the set; false, with the file and the reason shown, when it fails.
bool CommitTelling(platform::UiServices& ui, platform::AtomicFileSet& files)
{
    const std::optional<QString> refusal = CommitOutputFiles(files);
    if (refusal)
        ui.messageBox(kStrFileNotSaved, *refusal, platform::MessageIcon::Stop);
    return !refusal;
}

} // namespace

QString GetProjectFolder(const QString& listPath)
{
    const QFileInfo list(listPath);
    return QDir(list.path()).filePath(NewFolderName(listPath) + QStringLiteral("_soubory")) + QLatin1Char('/');
}

namespace {

// The list's set writes the list beside it and the documents of its
// project folder.
void FinishInterruptedListSave(const QString& listPath, platform::UiServices* tell = nullptr)
{
    platform::FileSetScope documents;
    documents.nameFolders = {GetProjectFolder(listPath)};
    FinishInterruptedSave(listPath, documents, tell);
}

} // namespace

CQuarnDomalProject::CQuarnDomalProject(CQuarnDoc& document) : m_document(document) {}

CQuarnDomalProject::~CQuarnDomalProject() = default;

void CQuarnDomalProject::AdoptLink(std::unique_ptr<IHostProjectLink> link)
{
    m_ownLink = std::move(link);
    m_link = m_ownLink.get();
}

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
    hostProjectName = projectName;
    m_list = XmlDocument::create(QStringLiteral("QuarnDomalProject"));
    XmlElement root = m_list.root();
    root.setAttribute(QStringLiteral("domalProject"), hostProjectName);
    root.setAttribute(QStringLiteral("lastIndex"), QStringLiteral("0"));
    root.appendChild(QStringLiteral("QuarnDocList"));
    // The new list and the removal of the older files are one change.
    FinishInterruptedListSave(listPath);
    platform::AtomicFileSet files(listPath);
    RemoveOlderProjectFiles(files, projectFolder);
    files.Add(listPath, ListBytes());
    CommitTelling(m_document.Ui(), files);
}

void CQuarnDomalProject::Forget()
{
    m_list = XmlDocument::create(QStringLiteral("QuarnDomalProject"));
    open = false;
    listPath.clear();
    projectFolder.clear();
    listTitle.clear();
}

bool CQuarnDomalProject::ReadList(const QString& path, const QString& projectName)
{
    FinishInterruptedListSave(path, &m_document.Ui());
    FinishInterruptedDocumentSaves(GetProjectFolder(path), path, m_document.Ui());
    XmlDocument read;
    if (!LoadHostProjectXml(m_document.Ui(), read, path)) {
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
    order.Reset();
    ReadOrderXml(m_list.root(), order);
    projectFolder = GetProjectFolder(path);
    listTitle = LowerStem(QFileInfo(path).completeBaseName());
    listPath = path;
    // A missing or low count would hand out the name of a listed document.
    lastIndex = std::max<int64_t>(0, m_list.root().attribute(QStringLiteral("lastIndex")).toLongLong());
    const QString prefix = listTitle + QLatin1Char('_');
    for (const Entry& entry : Entries()) {
        const QString stem = LowerStem(entry.fileName);
        bool number = false;
        const int64_t n = stem.startsWith(prefix) ? stem.mid(prefix.size()).toLongLong(&number) : 0;
        if (number && n >= lastIndex && n < std::numeric_limits<int64_t>::max())
            lastIndex = n + 1;
    }
    return true;
}

bool CQuarnDomalProject::NameTaken(const QString& fileName) const
{
    for (const Entry& entry : Entries()) {
        if (entry.fileName.compare(fileName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return QFileInfo::exists(projectFolder + fileName);
}

QByteArray CQuarnDomalProject::ListBytes()
{
    XmlElement root = m_list.root();
    root.setAttribute(QStringLiteral("quarn"), m_document.ProductText());
    root.setAttribute(QStringLiteral("domalProject"), hostProjectName);
    // One header: the last one written goes.
    for (XmlElement old : root.children(QStringLiteral("Order")))
        old.remove();
    WriteOrderXml(root, order);
    return m_list.toBytes();
}

bool CQuarnDomalProject::SaveProjectList(const QString& path)
{
    const QString target = path.isEmpty() ? listPath : path;
    if (target.isEmpty() || m_list.isNull())
        return true;
    platform::AtomicFileSet file;
    file.Add(target, ListBytes());
    return CommitTelling(m_document.Ui(), file);
}

bool CQuarnDomalProject::AddProjectDocument()
{
    const QString named = std::as_const(m_document).Host().Binding().fileName;
    const int64_t keptLastIndex = lastIndex;
    const QString name = named.isEmpty() ? NextEntryName() : named;
    if (!SaveListedDocument(name)) {
        lastIndex = keptLastIndex;
        return false;
    }
    // The document takes its entry name only with the list that names it: a
    // save that failed leaves it new, and the retry enters it.
    m_document.Host().NameHostEntry(name);
    return true;
}

QString CQuarnDomalProject::NextEntryName()
{
    listTitle = listTitle.toLower();
    // A stored count at the end of the numbers starts again from 0; a
    // number whose name is taken is passed over.
    QString name;
    do {
        if (lastIndex == std::numeric_limits<int64_t>::max())
            lastIndex = 0;
        name = LowerStem(listTitle) + QLatin1Char('_') + QString::number(lastIndex) + kPatternFileExtension;
        ++lastIndex;
    } while (NameTaken(name));
    return name;
}

bool CQuarnDomalProject::SaveListedDocument(const QString& name, ListedWrite how, QString* refusal)
{
    // The save counts nothing that changes the number of areas.
    const QString count = QString::number(std::as_const(m_document).Project().tileAreas.areaCount);
    if (listPath.isEmpty() || m_list.isNull())
        return m_document.OnSaveDocument(projectFolder + name);
    // The tree as it names the saved document; what it held before comes
    // back when the save writes nothing.
    XmlElement root = m_list.root();
    QList<std::pair<XmlElement, QString>> keptCounts;
    for (XmlElement entry : m_list.elements(QStringLiteral("QuarnDoc"))) {
        if (entry.attribute(QStringLiteral("fileName")).compare(name, Qt::CaseInsensitive) == 0) {
            keptCounts.append({entry, entry.attribute(QStringLiteral("count"))});
            entry.setAttribute(QStringLiteral("count"), count);
        }
    }
    const QString keptIndex = root.attribute(QStringLiteral("lastIndex"));
    XmlElement added;
    // A new document, or one whose name no entry holds.
    if (keptCounts.isEmpty()) {
        root.setAttribute(QStringLiteral("lastIndex"), QString::number(lastIndex));
        added = DocumentList().appendChild(QStringLiteral("QuarnDoc"));
        added.setAttribute(QStringLiteral("fileName"), name);
        added.setAttribute(QStringLiteral("count"), count);
    }
    const CQuarnDoc::FileAlongside list{listPath, ListBytes()};
    if (how == ListedWrite::Save ? m_document.OnSaveDocument(projectFolder + name, list)
                                 : WroteCopy(m_document.WriteProjectCopy(projectFolder + name, list), refusal))
        return true;
    if (!added.isNull()) {
        added.remove();
        root.setAttribute(QStringLiteral("lastIndex"), keptIndex);
    }
    for (auto& [entry, kept] : keptCounts)
        entry.setAttribute(QStringLiteral("count"), kept);
    return false;
}

namespace {

// The list's (last) entry of the document; null when none names it.
XmlElement ListEntry(const XmlElement& documentList, const QString& fileName)
{
    XmlElement found;
    for (const XmlElement& entry : documentList.children()) {
        if (entry.attribute(QStringLiteral("fileName")) == fileName)
            found = entry;
    }
    return found;
}

} // namespace

bool CQuarnDomalProject::RemoveListedDocument(const QString& fileName)
{
    if (!ListedDocumentPath(m_document.Ui(), projectFolder, fileName, listPath))
        return false;
    XmlElement found = ListEntry(DocumentList(), fileName);
    if (found.isNull())
        return false;
    found.remove();
    const QString title = QFileInfo(fileName).completeBaseName();
    QDir folder(projectFolder);
    folder.remove(title + kPatternFileExtension);
    for (const QString& name : folder.entryList({title + QStringLiteral("_*.xml")}, QDir::Files | QDir::NoSymLinks))
        folder.remove(name);
    SaveProjectList(listPath);
    return true;
}

std::optional<QString> CQuarnDomalProject::CopyPatternFiles(platform::AtomicFileSet& files,
                                                            const QString& documentPath, const QString& newFolder,
                                                            const QString& base) const
{
    XmlDocument document;
    if (!LoadHostProjectXml(m_document.Ui(), document, documentPath))
        return QString();
    // The pattern files lie beside the document, named as its save names
    // them, so a pattern's name never leads out of the folder.
    const QString prefix = documentPath.left(documentPath.size() - kPatternFileExtension.size()) + QLatin1Char('_');
    const QString newPrefix = newFolder + base + QLatin1Char('_');
    for (const XmlElement& pattern : document.elements(QStringLiteral("Pattern"))) {
        const QString name = pattern.attribute(QStringLiteral("name"));
        const QString from = PatternFilePath(prefix, name, kPatternFileExtension);
        if (!QFileInfo::exists(from))
            continue;
        if (std::optional<QString> unread =
                AddOutputCopy(files, from, PatternFilePath(newPrefix, name, kPatternFileExtension)))
            return unread;
    }
    return std::nullopt;
}

bool CQuarnDomalProject::SaveProjectCopy(const QString& newListPath, const QSet<QString>& leftOut)
{
    const std::optional<QString> refusal = WriteProjectCopy(newListPath, leftOut);
    if (refusal && refusal->isEmpty())
        m_document.Ui().messageBox(kStrSaveFailed, platform::MessageIcon::Stop);
    else if (refusal)
        m_document.Ui().messageBox(kStrFileNotSaved, *refusal, platform::MessageIcon::Stop);
    return !refusal;
}

std::optional<QString> CQuarnDomalProject::WriteProjectCopy(const QString& newListPath, const QSet<QString>& leftOut)
{
    if (!open || newListPath.isEmpty())
        return std::nullopt;
    if (newListPath.compare(listPath, Qt::CaseInsensitive) == 0)
        return SaveProjectList(listPath) ? std::nullopt : std::optional<QString>(QString());
    const QString newFolder = GetProjectFolder(newListPath);
    const QString newTitle = NewFolderName(newListPath);
    // The copy replaces the older files of the new folder and its list in
    // one change: until it is whole, an earlier copy there stays as it was.
    FinishInterruptedListSave(newListPath);
    platform::AtomicFileSet files(newListPath);
    RemoveOlderProjectFiles(files, newFolder);
    QList<std::pair<XmlElement, QString>> renamed;
    int32_t position = 0;
    // Why the copy is not whole; empty when the user was told already.
    std::optional<QString> refusal;
    for (XmlElement entry : m_list.elements(QStringLiteral("QuarnDoc"))) {
        const QString oldName = entry.attribute(QStringLiteral("fileName"));
        renamed.append({entry, oldName});
        const QString base = newTitle + QLatin1Char('_') + QString::number(position++);
        entry.setAttribute(QStringLiteral("fileName"), base + kPatternFileExtension);
        // Listed in the copy as in the project, without files to copy.
        if (leftOut.contains(oldName))
            continue;
        // Only files of the project folder are copied, whatever a list names.
        const std::optional<QString> source = ListedDocumentPath(m_document.Ui(), projectFolder, oldName, listPath);
        refusal = source ? CopyPatternFiles(files, *source, newFolder, base) : QString();
        if (!refusal)
            refusal = AddOutputCopy(files, *source, newFolder + base + kPatternFileExtension);
        if (refusal)
            break;
    }
    if (!refusal) {
        files.Add(newListPath, ListBytes());
        refusal = CommitOutputFiles(files);
    }
    // The project's own list names its own files again.
    for (auto& [entry, oldName] : renamed)
        entry.setAttribute(QStringLiteral("fileName"), oldName);
    return refusal;
}

bool CQuarnDomalProject::OpenProjectList(const QString& path, const QString& projectName, bool checkOnly)
{
    m_document.Host().ClearLoadNotices();
    // The documents' notices are collected and shown together afterwards.
    const QuietLoading quiet(m_views.setQuietLoading);
    // The list is read and its host project compared before the host loses
    // anything: a wrong list leaves the host's objects in place.
    if (!ReadList(path, projectName))
        return false;
    // The list's documents go through this one document in turn: an event
    // handled between the calls into the host (a change notice or a double
    // click opening a document, another host project emptying it) would
    // load another document over the one being laid.
    const auto holdEvents = m_link ? m_link->HoldHostEvents() : nullptr;
    if (m_list.root().attribute(QStringLiteral("quarn")).contains(kFirstVersion))
        ConvertProjectDocuments();
    if (!m_link)
        return true;
    m_link->DeleteAllObjects();
    const QList<Entry> entries = Entries();
    int32_t total = 0;
    for (const Entry& entry : entries)
        total += entry.count;
    m_link->StartProgressbar(platform::LoadStr(kStrLayingInProgress), 0);
    m_link->DeleteElements();
    QStringList gone;
    int32_t done = 0;
    for (const Entry& entry : entries) {
        m_document.Host().PrefixLoadNotices(entry.fileName);
        if (!::ReadWallList(*this, entry.fileName, true)) {
            if (m_document.Ui().messageBox(kStrNoElement, platform::LoadStr(kStrNoElement).arg(entry.fileName),
                                           platform::MessageIcon::Question, platform::MessageButtons::YesNo)
                == platform::MessageAnswer::Yes)
                gone.append(entry.fileName);
        } else if (!checkOnly) {
            LayIntoHost(entry.fileName, total, done);
        }
        done += entry.count;
    }
    // A check changes nothing on disk: the entry leaves only the list read,
    // which a take-over then writes as its copy; the files go only with an
    // open that takes the list over.
    for (const QString& name : gone) {
        if (!checkOnly)
            RemoveListedDocument(name);
        else if (XmlElement entry = ListEntry(DocumentList(), name))
            entry.remove();
    }
    m_link->ClearProjectClosed();
    m_link->StopProgressbar();
    m_link->SetStatusText(platform::LoadStr(kStrProjectOpened));
    m_link->Redraw3DViews();
    return true;
}

void CQuarnDomalProject::ConvertProjectDocuments()
{
    if (m_link)
        m_link->StartProgressbar(platform::LoadStr(kStrConverting), 0);
    ProjectFileConversion conversion(m_document.Ui(), std::as_const(m_document).Settings().defaultPaths.databaseDir,
                                     m_document.ProductText());
    const QList<Entry> entries = Entries();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const std::optional<QString> path =
            ListedDocumentPath(m_document.Ui(), projectFolder, entries[i].fileName, listPath);
        XmlDocument document;
        // A document that does not load ends the conversion; the list stays older.
        if (!path || !LoadHostProjectXml(m_document.Ui(), document, *path)) {
            if (m_link)
                m_link->StopProgressbar();
            return;
        }
        conversion.ConvertProjectFile(ProjectRoot(document), *path);
        if (m_link)
            m_link->SetProgressbarValue(int32_t(i * 100 / entries.size()));
        QString error;
        if (!platform::WriteFileAtomically(*path, document.toBytes(), &error))
            m_document.Ui().messageBox(kStrSaveFailed, platform::MessageIcon::Stop);
    }
    SaveProjectList(listPath);
    if (m_link)
        m_link->StopProgressbar();
}

void CQuarnDomalProject::LayIntoHost(const QString& fileName, int32_t total, int32_t done)
{
    const QString path = projectFolder + fileName;
    m_link->SetProgressbarSubTitle(platform::LoadStr(kStrLoadingTiles));
    const bool loaded = m_document.LoadDocument(path, false, nullptr);
    m_link->SetProgressbarSubTitle({});
    if (!loaded)
        return;
    m_document.RemoveInvalidObjects(false);
    m_document.SetPathName(path);
    m_document.SetTitle(PathGetTitle(path));
    m_document.AssignAreasToWalls();
    // The objects went from the host before the first document.
    m_link->InsertIntoDomal(false, total, done);
}

QString CQuarnDomalProject::BackUpProject()
{
    platform::FileDialogOptions options;
    options.title = platform::LoadStr(kStrBackUpTitle);
    options.filter = platform::LoadStr(kStrHostProjectFilter);
    options.folder = std::as_const(m_document).Settings().defaultPaths.domalProjectDir;
    options.fileName = m_link ? m_link->GetCurrentProjectName() : QString();
    options.defaultSuffix = QStringLiteral("xml");
    const QString path = m_document.Ui().saveFileName(options);
    if (path.isEmpty())
        return {};
    if (SaveProjectCopy(path) && m_link)
        m_link->SetStatusText(platform::LoadStr(kStrProjectSaved));
    return path;
}

void CQuarnDomalProject::OpenProjectDocument(const QString& fileName)
{
    const std::optional<QString> path = ListedDocumentPath(m_document.Ui(), projectFolder, fileName, listPath);
    if (!path)
        return;
    m_document.Host().OpenEntryDocument(*path, fileName);
}

void CQuarnDomalProject::DeleteProjectObjects()
{
    if (m_link) {
        m_link->SetMode(IHostProjectLink::kConstructionMode);
        // Each document's objects are named by its file name: the whole name
        // is the key, so byt_1.xml never takes the objects of byt_10.xml.
        for (const Entry& entry : Entries())
            m_link->DeleteObjects(entry.fileName);
    }
    SaveProjectList(listPath);
}

bool CQuarnDomalProject::CheckDocsAgainstDomal() { return ::CheckDocsAgainstDomal(*this); }

bool CQuarnDomalProject::ReadWallList(const QString& fileName) { return ::ReadWallList(*this, fileName, true); }

QString CQuarnDomalProject::ReadProjectHoleLists(int elementId, int sideIndex, int mode)
{
    return ::ReadProjectHoleLists(*this, elementId, sideIndex, mode == 1);
}

void CQuarnDomalProject::ReadProjectSummary(const QString& text)
{
    const HostProjectSummary summary = ::ReadProjectSummary(*this, text);
    if (m_views.showSummary)
        m_views.showSummary(summary);
}

void CQuarnDomalProject::ReadDocTileCounts(const QString& objectName)
{
    if (m_views.showBudget)
        ::ReadDocTileCounts(*this, objectName, m_views.showBudget);
}

void CQuarnDomalProject::ReadAreaTileCounts(const QString& objectName)
{
    if (m_views.showBudget)
        ::ReadAreaTileCounts(*this, objectName, m_views.showBudget);
}

void CQuarnDomalProject::HtmlCalculation() { RunHostProjectCalculation(*this); }

void CQuarnDomalProject::ReadProjectTileCounts()
{
    if (m_views.showBudget)
        ::ReadProjectTileCounts(*this, m_views.showBudget);
}
