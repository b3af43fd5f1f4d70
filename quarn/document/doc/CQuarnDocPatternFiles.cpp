// The pattern files beside a project file: one XML file per pattern with an
// optional preview picture, written after the project's XML was built and
// read after its tile areas.
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentPatternDesign.h"
#include "filewrite/OutputFiles.h"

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
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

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

bool CQuarnDoc::WritePatternXml(const QString& path, CPattern* pattern)
{
    if (!pattern)
        return false;
    m_patternDesign->PreparePatternForFile(*pattern);
    platform::AtomicFileSet file;
    if (file.Add(path, m_patternDesign->PatternFileBytes(*pattern)) && file.Commit())
        return true;
    qWarning().noquote() << path << file.FailureReason();
    Ui().messageText(FileNotSavedText(path, file.FailureCode(), file.FailedKind()),
                     platform::MessageIcon::Stop);
    return false;
}

bool CQuarnDoc::ReadPatternXml(const QString& path, CPattern& pattern)
{
    platform::XmlDocument document;
    if (!LoadPatternFile(document, path)) {
        // A pattern beyond its tile limit is refused as ReadPatternFileXml
        // refuses it, without a message of its own.
        if (document.error().kind != platform::XmlError::Kind::TooManyNamed)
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
