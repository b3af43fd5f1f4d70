#include "doc/CQuarnDoc.h"
#include "doc/IStatusPane.h"

#include "area/CTileArea.h"
#include "files/FolderHandle.h"
#include "files/Paths.h"
#include "filewrite/OutputFiles.h"
#include "ExportsStringIds.h"

#include <QFileInfo>
#include <QImage>

#include <optional>

namespace {

// Something of the name itself is there (a link too, wherever it leads).
bool LiesAt(const QString& path)
{
    const QFileInfo place(path);
    return place.exists() || place.isSymLink();
}

} // namespace

// Pictures are written under a temporary name and renamed when complete, so
// a picture that fails leaves an earlier file of its name as it was.
int32_t CQuarnDoc::ExportAreasJpg(const QString& folder, QString* whyNotWritten)
{
    const int32_t divisor = m_viewState.areaPictureScale;
    const uint32_t background = m_settings.jpgExport.background;
    int32_t areaCount = 0;
    for (const CTileArea* area = m_project.tileAreas.firstArea; area; area = area->nextArea)
        ++areaCount;
    m_frame.statusPane->BeginProgress(kStrAreaPicturesRunning, areaCount);

    int32_t failures = 0;
    for (CTileArea* area = m_project.tileAreas.firstArea; area; area = area->nextArea) {
        const QString idName = folder + QLatin1Char('/') + QString::number(area->iID);
        // The area's name names the picture only as the one gate leaves it:
        // a name it would change (a separator, an invisible letter) or that
        // another system cannot take gives the number alone.
        const bool named = platform::IsFileNameComponent(area->sID) && platform::PlainNameFrom(area->sID) == area->sID;
        const QString namedPath = idName + QLatin1Char('_') + area->sID + QStringLiteral(".jpg");
        const QImage picture = area->ExportPicture(background, divisor);
        std::optional<QString> refusal = WriteOutputPicture(picture, named ? namedPath : idName + QStringLiteral(".jpg"));
        // A name the file system does not take falls back to the number
        // alone; what lies in the named picture's place (a folder, a pipe) is
        // told, not written round under another name.
        if (refusal && named && !LiesAt(namedPath))
            refusal = WriteOutputPicture(picture, idName + QStringLiteral(".jpg"));
        if (refusal) {
            if (whyNotWritten && whyNotWritten->isEmpty())
                *whyNotWritten = *refusal;
            ++failures;
        }
        m_frame.statusPane->StepProgress();
    }
    m_frame.statusPane->EndProgress();
    m_frame.statusPane->SetStatusReady();
    return failures;
}

void CQuarnDoc::DrawAreas(QPainter& painter)
{
    for (CTileArea* area = m_project.tileAreas.firstArea; area; area = area->nextArea)
        area->Draw(painter, *this);
}

void CQuarnDoc::RenderAreasScaled(int32_t divisor, QPainter& painter)
{
    for (CTileArea* area = m_project.tileAreas.firstArea; area; area = area->nextArea) {
        area->BuildDeviceRegionScaled(divisor, painter);
        area->DrawExport(divisor, painter, *this);
    }
}
