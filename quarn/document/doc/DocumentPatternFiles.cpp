// The pattern files beside a project file as a save stages them: the
// checks before anything is written, each pattern's file and preview, the
// files of patterns gone since, and which files the project read or wrote
// last (only those are its own to replace).
#include "doc/parts/DocumentPatternDesign.h"
#include "doc/parts/DocumentServices.h"
#include "doc/ProjectContent.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "doc/SaveRefusal.h"
#include "CQuarnSettings.h"

#include "projectfile/PatternFileName.h"
#include "projectfile/PatternFileXml.h"
#include "projectfile/PatternListXml.h"
#include "projectfile/ProjectFileLimits.h"

#include "pattern/CPattern.h"
#include "PictureFile.h"

#include "files/AtomicFileSet.h"
#include "files/RegularFile.h"
#include "filewrite/OutputFiles.h"
#include "strings/ResStrings.h"
#include "xml/XmlDocument.h"
#include "DocumentStringIds.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <map>
#include <optional>

namespace {

const QString kPreviewExtension = QStringLiteral(".jpg");

} // namespace

void DocumentPatternDesign::PreparePatternForFile(CPattern& pattern)
{
    pattern.RemoveOutsideAreas();
    pattern.UpdateThumbnail(Doc().Settings().thumbnails.patternsPanelTarget, Doc().Settings().thumbnails.patternsPanel);
    Project().patterns.RefreshImageLists();
}

QByteArray DocumentPatternDesign::PatternFileBytes(const CPattern& pattern)
{
    return WritePatternFileXml(pattern, Doc().ProductText(), [this](const CAreaTile& tile) { return Doc().TileDatabases().OpenDatabaseText(tile); })
        .toBytes();
}

// Patterns whose names give the same file would overwrite each other; a
// file that the load would refuse, or one whose name the file system does
// not take, is not written either; nor is one whose name another file took.
void DocumentPatternDesign::CheckPatternFiles(const QString& projectPath, PatternFileWrite mode, SaveRefusal& refusal) const
{
    const QString prefix = PatternFilePrefix(projectPath);
    // Read once, and only when a file of a pattern's name is there.
    std::optional<QSet<QString>> replaced;
    const auto isReplaced = [&](const QString& file) {
        if (!replaced)
            replaced = ReplacedPatternFiles(projectPath);
        return replaced->contains(file);
    };
    std::map<QString, int32_t> users;
    for (int32_t i = 0; i < Project().patterns.GetCount(); ++i)
        ++users[PatternFilePath(prefix, Project().patterns.GetAt(i)->name, kPatternFileExtension)];
    for (const auto& [path, count] : users) {
        if (count > 1)
            refusal.Add(kStrPatternFilesCoincide, platform::FormatResStr(kStrPatternFilesCoincide, path));
    }
    for (int32_t i = Project().patterns.GetCount() - 1; i >= 0; --i) {
        const CPattern& pattern = *Project().patterns.GetAt(i);
        const QString path = PatternFilePath(prefix, pattern.name, kPatternFileExtension);
        if (users[path] > 1)
            continue;
        if (!PatternFileNameFits(prefix, pattern.name)) {
            refusal.Add(kStrPatternFileNameTooLong, platform::FormatResStr(kStrPatternFileNameTooLong, path,
                                                                          static_cast<int32_t>(kFileNameBytes)));
        } else if (!PatternFitsFile(pattern)) {
            refusal.Add(kStrPatternTooLarge,
                        platform::FormatResStr(kStrPatternTooLarge, pattern.name, projectfile::kPatternTileLimit,
                                               static_cast<int32_t>(projectfile::kPatternSurfaceLimit / 1e6)));
        } else if (const platform::FileKind kind = platform::KindOfFile(path);
                   kind != platform::FileKind::Regular && kind != platform::FileKind::Missing) {
            // Only a file is replaced: the save says what lies there.
            refusal.Add(kStrFileNotSaved, FileNotSavedText(path, platform::ErrorOfKind(kind), kind));
        } else if (QFileInfo::exists(path) && !OwnsPatternFile(projectPath, path, pattern.name, mode)
                   && !isReplaced(path)) {
            // A third project's, or a file the user keeps there.
            refusal.Add(kStrPatternFileTaken,
                        platform::FormatResStr(kStrPatternFileTaken, path, pattern.name, pattern.name));
        }
    }
}

// Tail to head, as the patterns were always written.
bool DocumentPatternDesign::StagePatternFiles(platform::AtomicFileSet& files, const QString& prefix, PatternFileWrite mode)
{
    for (int32_t i = Project().patterns.GetCount() - 1; i >= 0; --i) {
        CPattern& pattern = *Project().patterns.GetAt(i);
        if (mode == PatternFileWrite::Save)
            PreparePatternForFile(pattern);
        const QString path = PatternFilePath(prefix, pattern.name, kPatternFileExtension);
        // A picture of that name is the pattern's own preview only beside
        // its own file (CheckPatternFiles judged that file); a picture
        // beside no file is someone else's.
        const QString preview = PatternFilePath(prefix, pattern.name, kPreviewExtension);
        const bool previewFree = QFileInfo::exists(path) || !QFileInfo::exists(preview);
        if (!files.Add(path, PatternFileBytes(pattern)))
            return false;
        if (mode == PatternFileWrite::Snapshot || !Doc().Settings().jpgExport.autoPatternSave || !previewFree)
            continue;
        // A preview that cannot be made is left out: it never stopped a save.
        const std::optional<QByteArray> picture = EncodePicture(Doc().PatternPreview(pattern), preview);
        if (picture && !files.Add(preview, *picture))
            return false;
    }
    return true;
}

// Only a file that this project read or wrote beside this very project
// file, under this very name (compared as the file system compares names,
// letter case included), and that still is the pattern's file: a project
// whose name differs in case or extension shares the prefix, and its
// pattern files are not this project's to replace. The autosave folder
// holds the program's own copies alone.
bool DocumentPatternDesign::OwnsPatternFile(const QString& projectPath, const QString& file, const QString& patternName,
                                PatternFileWrite mode) const
{
    if (!IsPatternFileOf(file, patternName))
        return false;
    if (mode == PatternFileWrite::Snapshot)
        return true;
    if (m_filesOnDisk.projectPath != projectPath)
        return false;
    const QString prefix = PatternFilePrefix(projectPath);
    return std::any_of(m_filesOnDisk.names.begin(), m_filesOnDisk.names.end(), [&](const QString& name) {
        return PatternFilePath(prefix, name, kPatternFileExtension) == file;
    });
}

// The user's own too: the files of the project file that the save
// replaces (a Save As the user confirmed, a backup or a recovered autosave
// saved back over its original). Each file its pattern list names that
// still is that pattern's file goes with the file that names it.
QSet<QString> DocumentPatternDesign::ReplacedPatternFiles(const QString& projectPath) const
{
    QSet<QString> files;
    platform::XmlDocument document;
    document.setElementLimit(projectfile::kElementLimit);
    document.setReadOnly(true);
    if (!document.load(projectPath))
        return files;
    const QString prefix = PatternFilePrefix(projectPath);
    for (const QString& name : ReadPatternNamesXml(document.root())) {
        const QString file = PatternFilePath(prefix, name, kPatternFileExtension);
        if (IsPatternFileOf(file, name))
            files.insert(file);
    }
    return files;
}

void DocumentPatternDesign::RememberPatternFiles(const QString& projectPath)
{
    m_filesOnDisk = {projectPath, {}};
    for (int32_t i = 0; i < Project().patterns.GetCount(); ++i)
        m_filesOnDisk.names << Project().patterns.GetAt(i)->name;
}

// Only the files that the project held for names it no longer has, and
// only while they still are those patterns' files.
void DocumentPatternDesign::StageRemovedPatternFiles(platform::AtomicFileSet& files, const QString& path) const
{
    if (m_filesOnDisk.projectPath.isEmpty() || m_filesOnDisk.projectPath != path)
        return;
    const QString prefix = PatternFilePrefix(path);
    QSet<QString> written;
    for (int32_t i = 0; i < Project().patterns.GetCount(); ++i)
        written.insert(PatternFilePath(prefix, Project().patterns.GetAt(i)->name, kPatternFileExtension));
    for (const QString& name : m_filesOnDisk.names) {
        const QString file = PatternFilePath(prefix, name, kPatternFileExtension);
        if (written.contains(file) || !IsPatternFileOf(file, name))
            continue;
        files.Remove(file);
        if (Doc().Settings().jpgExport.autoPatternSave)
            files.Remove(PatternFilePath(prefix, name, kPreviewExtension));
    }
}

void DocumentPatternDesign::ForgetPatternFiles()
{
    m_filesOnDisk = {};
}

bool DocumentPatternDesign::HoldsPatternFilesAt(const QString& projectPath) const
{
    return !m_filesOnDisk.projectPath.isEmpty() && m_filesOnDisk.projectPath == projectPath;
}
