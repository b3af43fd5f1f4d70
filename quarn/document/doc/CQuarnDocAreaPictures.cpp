#include "doc/CQuarnDoc.h"
#include "doc/IStatusPane.h"

#include "area/CTileArea.h"
#include "files/Paths.h"
#include "ExportsStringIds.h"

// Pictures are saved under a temporary name and renamed when complete, so a
// picture that fails leaves an earlier file of its name as it was.
int32_t CQuarnDoc::ExportAreasJpg(const QString& folder)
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
        const bool named = platform::IsFileNameComponent(area->sID);
        bool written = area->ExportImage(named ? idName + QLatin1Char('_') + area->sID + QStringLiteral(".jpg")
                                               : idName + QStringLiteral(".jpg"),
                                         background, divisor)
                       == 0;
        if (!written && named)
            written = area->ExportImage(idName + QStringLiteral(".jpg"), background, divisor) == 0;
        if (!written)
            ++failures;
        m_frame.statusPane->StepProgress();
    }
    m_frame.statusPane->EndProgress();
    m_frame.statusPane->SetStatusReady();
    return failures;
}

void CQuarnDoc::DrawAreas(QPainter& painter)
{
    for (CTileArea* area = m_project.tileAreas.firstArea; area; area = area->nextArea)
        area->Draw(painter);
}

void CQuarnDoc::RenderAreasScaled(int32_t divisor, QPainter& painter)
{
    for (CTileArea* area = m_project.tileAreas.firstArea; area; area = area->nextArea) {
        area->BuildDeviceRegionScaled(divisor, painter);
        area->DrawExport(divisor, painter);
    }
}
