// The pattern files beside a project file: one XML file per pattern with an
// optional preview picture, written after the project's XML was built and
// read after its tile areas.
#include "doc/CQuarnDoc.h"
#include "filewrite/SystemErrorText.h"

#include "projectfile/LoadRefusal.h"
#include "projectfile/PatternFileName.h"
#include "projectfile/PatternFileXml.h"
#include "projectfile/ProjectFileLimits.h"

#include "pattern/CPattern.h"
#include "pattern/CPatternArea.h"
#include "PictureFile.h"
#include "ResampleBitmap.h"

#include "files/AtomicFileSet.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "xml/XmlDocument.h"
#include "DocumentStringIds.h"

#include <QColor>
#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <map>
#include <optional>

namespace {

const QString kPreviewExtension = QStringLiteral(".jpg");

// Model units of background around the pattern in its preview.
constexpr int32_t kPreviewMargin = 20;
// A preview larger than this (pixels) is not made: only shift vectors far
// beyond any real pattern ask for one.
constexpr int64_t kPreviewPixelLimit = 100'000'000;

// The smallest rectangle holding every tile outline and both shift
// vectors' tips; right and bottom are the largest coordinates themselves.
QRect PreviewExtent(const CPattern& pattern)
{
    PatternBounds bounds;
    const auto include = [&bounds](QPoint p) {
        bounds.left = std::min(bounds.left, p.x());
        bounds.top = std::min(bounds.top, p.y());
        bounds.right = std::max(bounds.right, p.x());
        bounds.bottom = std::max(bounds.bottom, p.y());
    };
    for (const auto& area : pattern.areas.Areas())
        for (const QPoint p : area->outline)
            include(p);
    include(pattern.origin + pattern.nextV);
    include(pattern.origin + pattern.nextH);
    return QRect(QPoint(bounds.left, bounds.top), QPoint(bounds.right, bounds.bottom));
}

} // namespace

void CQuarnDoc::PreparePatternForFile(CPattern& pattern)
{
    pattern.RemoveOutsideAreas();
    pattern.UpdateThumbnail(m_settings.thumbnails.patternsPanelTarget, m_settings.thumbnails.patternsPanel);
    m_project.patterns.RefreshImageLists();
}

QByteArray CQuarnDoc::PatternFileBytes(const CPattern& pattern)
{
    return WritePatternFileXml(pattern, ProductText(), [this](const CAreaTile& tile) { return TileDatabases().OpenDatabaseText(tile); })
        .toBytes();
}

bool CQuarnDoc::WritePatternXml(const QString& path, CPattern* pattern)
{
    if (!pattern)
        return false;
    PreparePatternForFile(*pattern);
    platform::AtomicFileSet file;
    if (file.Add(path, PatternFileBytes(*pattern)) && file.Commit())
        return true;
    qWarning().noquote() << path << file.FailureReason();
    Ui().messageText(platform::FormatResStr(kStrFileNotSaved, path, SystemErrorText(file.FailureCode())),
                     platform::MessageIcon::Stop);
    return false;
}

bool CQuarnDoc::ReadPatternXml(const QString& path, CPattern& pattern)
{
    platform::XmlDocument document;
    document.setElementLimit(projectfile::kElementLimit);
    document.setReadOnly(true);
    if (!document.load(path)) {
        ShowXmlParseError(document.error(), path);
        return false;
    }
    if (!ReadPatternFileXml(document.root(), pattern, *this, m_project.tilesMissing))
        return false;
    pattern.UpdateThumbnail(m_settings.thumbnails.patternsPanelTarget, m_settings.thumbnails.patternsPanel);
    m_project.patterns.RefreshImageLists();
    return true;
}

int32_t CQuarnDoc::DrawPatternPreview(const QString& path, const CPattern& pattern)
{
    const QImage picture = PatternPreview(pattern);
    return !picture.isNull() && SavePicture(picture, path) ? 0 : -1;
}

QImage CQuarnDoc::PatternPreview(const CPattern& pattern) const
{
    const QRect extent = PreviewExtent(pattern).adjusted(-kPreviewMargin, -kPreviewMargin, kPreviewMargin,
                                                         kPreviewMargin);
    const int32_t width = extent.right() - extent.left();
    const int32_t height = extent.bottom() - extent.top();
    if (int64_t{width} * height > kPreviewPixelLimit)
        return {};
    QImage picture(width, height, QImage::Format_BGR888);
    if (picture.isNull())
        return {};
    const COLORREF background = m_settings.jpgExport.background;
    picture.fill(QColor(static_cast<int>(background & 0xFF), static_cast<int>((background >> 8) & 0xFF),
                        static_cast<int>((background >> 16) & 0xFF)));
    {
        QPainter painter(&picture);
        const QPoint offset = -extent.topLeft();
        pattern.Render(painter, offset, pattern.origin + offset);
    }
    if (m_viewState.patternPictureScale > 1) {
        QImage reduced;
        if (ResampleBitmap(&reduced, &picture, width / m_viewState.patternPictureScale,
                           height / m_viewState.patternPictureScale, kResampleHalftone)
            != 0)
            return {};
        picture = std::move(reduced);
    }
    return picture;
}

// Patterns whose names give the same file would overwrite each other; a
// file that the load would refuse, or one whose name the file system does
// not take, is not written either; nor is one whose name another file took.
void CQuarnDoc::CheckPatternFiles(const QString& projectPath, PatternWrite mode, SaveRefusal& refusal) const
{
    const QString prefix = PatternFilePrefix(projectPath);
    std::map<QString, int32_t> users;
    for (int32_t i = 0; i < m_project.patterns.GetCount(); ++i)
        ++users[PatternFilePath(prefix, m_project.patterns.GetAt(i)->name, kPatternFileExtension)];
    for (const auto& [path, count] : users) {
        if (count > 1)
            refusal.Add(kStrPatternFilesCoincide, platform::FormatResStr(kStrPatternFilesCoincide, path));
    }
    for (int32_t i = m_project.patterns.GetCount() - 1; i >= 0; --i) {
        const CPattern& pattern = *m_project.patterns.GetAt(i);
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
        } else if (QFileInfo::exists(path) && !OwnsPatternFile(projectPath, path, pattern.name, mode)) {
            // Another project's, or a file the user keeps there.
            refusal.Add(kStrPatternFileTaken,
                        platform::FormatResStr(kStrPatternFileTaken, path, pattern.name, pattern.name));
        }
    }
}

// Tail to head, as the patterns were always written.
bool CQuarnDoc::StagePatternFiles(platform::AtomicFileSet& files, const QString& prefix, PatternWrite mode)
{
    for (int32_t i = m_project.patterns.GetCount() - 1; i >= 0; --i) {
        CPattern& pattern = *m_project.patterns.GetAt(i);
        if (mode == PatternWrite::Save)
            PreparePatternForFile(pattern);
        const QString path = PatternFilePath(prefix, pattern.name, kPatternFileExtension);
        // A picture of that name is the pattern's own preview only beside
        // its own file (CheckPatternFiles judged that file); a picture
        // beside no file is someone else's.
        const QString preview = PatternFilePath(prefix, pattern.name, kPreviewExtension);
        const bool previewFree = QFileInfo::exists(path) || !QFileInfo::exists(preview);
        if (!files.Add(path, PatternFileBytes(pattern)))
            return false;
        if (mode == PatternWrite::Snapshot || !m_settings.jpgExport.autoPatternSave || !previewFree)
            continue;
        // A preview that cannot be made is left out: it never stopped a save.
        const std::optional<QByteArray> picture = EncodePicture(PatternPreview(pattern), preview);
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
bool CQuarnDoc::OwnsPatternFile(const QString& projectPath, const QString& file, const QString& patternName,
                                PatternWrite mode) const
{
    if (!IsPatternFileOf(file, patternName))
        return false;
    if (mode == PatternWrite::Snapshot)
        return true;
    if (m_patternFilesOnDisk.projectPath != projectPath)
        return false;
    const QString prefix = PatternFilePrefix(projectPath);
    return std::any_of(m_patternFilesOnDisk.names.begin(), m_patternFilesOnDisk.names.end(), [&](const QString& name) {
        return PatternFilePath(prefix, name, kPatternFileExtension) == file;
    });
}

void CQuarnDoc::RememberPatternFiles(const QString& projectPath)
{
    m_patternFilesOnDisk = {projectPath, {}};
    for (int32_t i = 0; i < m_project.patterns.GetCount(); ++i)
        m_patternFilesOnDisk.names << m_project.patterns.GetAt(i)->name;
}

// Only the files that the project held for names it no longer has, and
// only while they still are those patterns' files.
void CQuarnDoc::StageRemovedPatternFiles(platform::AtomicFileSet& files, const QString& path) const
{
    if (m_patternFilesOnDisk.projectPath.isEmpty() || m_patternFilesOnDisk.projectPath != path)
        return;
    const QString prefix = PatternFilePrefix(path);
    QSet<QString> written;
    for (int32_t i = 0; i < m_project.patterns.GetCount(); ++i)
        written.insert(PatternFilePath(prefix, m_project.patterns.GetAt(i)->name, kPatternFileExtension));
    for (const QString& name : m_patternFilesOnDisk.names) {
        const QString file = PatternFilePath(prefix, name, kPatternFileExtension);
        if (written.contains(file) || !IsPatternFileOf(file, name))
            continue;
        files.Remove(file);
        if (m_settings.jpgExport.autoPatternSave)
            files.Remove(PatternFilePath(prefix, name, kPreviewExtension));
    }
}

QString CQuarnDoc::OwnPatternFilePrefix() const
{
    // Without a file the title stands for the file's name.
    return PatternFilePrefix(m_pathName.isEmpty() ? m_title + kPatternFileExtension : m_pathName);
}

bool CQuarnDoc::PatternNameFitsFile(const QString& name) const
{
    return PatternFileNameFits(OwnPatternFilePrefix(), name);
}

int32_t CQuarnDoc::PatternNameBytes() const
{
    return int32_t(PatternNameBytesLeft(OwnPatternFilePrefix()));
}

void CQuarnDoc::LoadPatternFiles(const QString& prefix)
{
    m_project.patternFileFailures = 0;
    for (int32_t i = 0; i < m_project.patterns.GetCount(); ++i) {
        CPattern& pattern = *m_project.patterns.GetAt(i);
        if (!ReadPatternXml(PatternFilePath(prefix, pattern.name, kPatternFileExtension), pattern))
            ++m_project.patternFileFailures;
    }
    m_project.patterns.RecountUsage();
}

void CQuarnDoc::ShowXmlParseError(const platform::XmlError& error, const QString& path)
{
    ReportFileError(LoadRefusalReasonText(LoadRefusal::FromXmlError(error, path)), true);
}
