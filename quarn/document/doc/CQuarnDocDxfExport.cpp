#include "doc/CQuarnDoc.h"
#include "doc/IStatusPane.h"

#include "DrawportLib.h"
#include "DxfDrawingExport.h"
#include "DxfLaidTileOutlines.h"
#include "DxfTileOutlineWriter.h"
#include "FontFileLookup.h"
#include "filewrite/OutputFiles.h"
#include "area/CTileArea.h"
#include "arealist/CTileAreaList.h"
#include "counts/LaidTiles.h"
#include "counts/TileCountCollection.h"
#include "records/CTileCountList.h"
#include "files/AtomicFileSet.h"
#include "strings/ResStrings.h"
#include "text/TextHelpers.h"
#include "ui/Clock.h"
#include "AppStringIds.h"
#include "DocumentStringIds.h"
#include "ExportsStringIds.h"

#include <QDate>
#include <QScopeGuard>

#include <cerrno>
#include <optional>

namespace {

// Lays each area once, its visible region built first. The tile records
// take the counts in the areas' order, as a count of the project numbers
// them; an area that is not laid for counting adds what it counted last,
// before a laying for the drawing clears that. The outlines of the tiles
// that the drawing shows are kept, by way of the host's tile writer, as far
// as the store's budget holds them.
void LayAreasOnce(CTileAreaList& areas, IProjectLists& patterns, IDxfTileWriter*& hostWriter,
                  CTileCountList& records, DxfLaidTileOutlines& laid)
{
    records.RemoveAll();
    for (CTileArea* area = areas.firstArea; area; area = area->nextArea) {
        areas.BuildAreaRegion(area);
        const bool counted = IsCountLaid(*area);
        const bool drawn = DxfDrawingExport::DrawsTiles(*area);
        if (!counted)
            AddTileCounts(records, *area, patterns);
        if (counted || drawn) {
            laid.BeginArea(*area);
            hostWriter = drawn ? &laid : nullptr;
            area->CountTiles(areas.Laying());
            hostWriter = nullptr;
        }
        if (counted)
            AddTileCounts(records, *area, patterns);
    }
}

} // namespace

int32_t CQuarnDoc::ExportDxf(const QString& path, QString* whyNotWritten)
{
    return ExportDxf(path, DxfLaidTileOutlines::kDefaultBudgetBytes, whyNotWritten);
}

int32_t CQuarnDoc::ExportDxf(const QString& path, size_t keptOutlineBytes, QString* whyNotWritten)
{
    // A name the library's code page cannot spell is refused before any
    // file is made, naming the letter, by its code point where it shows
    // nothing (the system would say only "illegal byte sequence").
    if (const std::optional<QString> letter = LetterOutsideCodePage(path)) {
        if (whyNotWritten)
            *whyNotWritten =
                platform::FormatResStr(kStrFileNotSaved, path, platform::FormatResStr(kStrDxfNameLetter, ShownLetter(*letter)));
        return -1;
    }
    // The library writes the drawing straight into the file set's temporary
    // file beside the target, so that the target is replaced by a whole
    // drawing or not at all; one a killed export left goes with the next
    // export's write of the target.
    platform::AtomicFileSet file;
    bool begun = false;
    int32_t failures = -1;
    file.AddWrittenAt(path, [&](const QString& drawingFile) {
        begun = true;
        failures = WriteDxfDrawing(path, drawingFile, keptOutlineBytes, whyNotWritten);
        return failures >= 0;
    });
    if (begun && failures < 0)
        return -1;
    if (const std::optional<QString> refusal = CommitOutputFiles(file)) {
        if (whyNotWritten)
            *whyNotWritten = *refusal;
        return -1;
    }
    return failures;
}

int32_t CQuarnDoc::WriteDxfDrawing(const QString& path, const QString& drawingFile, size_t keptOutlineBytes,
                                   QString* whyNotWritten)
{
    CTileCountList records;
    DxfLaidTileOutlines laidTiles(keptOutlineBytes);
    LayAreasOnce(m_project.tileAreas, *this, m_dxfTileWriter, records, laidTiles);

    if (m_pView)
        m_pView->SetBusy(true);
    m_frame.statusPane->ShowStatusText(platform::LoadStr(kStrDxfRunning));
    DrawportLib library;
    // However the export ends, laying stops writing tiles and the view and
    // status bar come back.
    const auto restore = qScopeGuard([this, &library] {
        m_dxfTileWriter = nullptr;
        library.Release();
        m_frame.statusPane->SetStatusReady();
        if (m_pView)
            m_pView->SetBusy(false);
    });

    const CQuarnSettings::DxfDrawing& options = m_settings.dxfDrawing;
    const DxfPlanMapping mapping{m_project.workspaceHeight, DxfPlanMapping::Divisor(options.units)};
    const DxfTextContext label{double(options.idTextSize) / mapping.divisor, mapping.divisor,
                               QString::fromLatin1(DxfDrawingExport::kIdStyle)};
    const std::vector<InstalledFont> fonts = InstalledFonts();

    library.Load(m_context.drawportLibrary);
    errno = 0;
    if (!library.CreateDxfFile(drawingFile)) {
        // Without the library, or a name the library's code page cannot
        // spell, no file was tried: the reason is the system's only when it
        // gave one.
        if (whyNotWritten && errno != 0)
            *whyNotWritten = FileNotSavedText(path, errno);
        return -1;
    }

    DxfDrawingContent content;
    content.walls = &m_project.walls;
    content.openings = &m_project.openings;
    content.areas = &m_project.tileAreas;
    content.records = &records;
    content.workspace = QSize(m_project.workspaceWidth, m_project.workspaceHeight);
    content.cutTilesInParts = m_settings.dxfExport.cutTiles;
    const QDate today = m_context.clock->now().date();
    content.projectLine = m_title + QStringLiteral(" : ")
                          + QStringLiteral("%1.%2.%3").arg(today.day()).arg(today.month()).arg(today.year())
                          + QStringLiteral(" : ") + m_settings.userInfo.company + QStringLiteral(" (")
                          + platform::LoadStr(IsHostMacroMode() ? kStrHostProduct : kStrProduct)
                          + QLatin1Char(')');
    content.legendFontFile = DxfFontFile(options.legendFont, fonts);
    content.idFontFile = DxfFontFile(options.idFont, fonts);

    DxfTileOutlineWriter tileWriter(library, records, label, mapping);
    content.writeTiles = [this, &laidTiles, &tileWriter](const CTileArea& drawn) {
        CTileArea* area = HeldArea(drawn);
        if (!area || laidTiles.Replay(*area, tileWriter))
            return;
        // The area's outlines were over the budget: its tiles go straight
        // from a new laying into the file. That laying counts what the first
        // one counted, so the records stay as the tables named them.
        m_dxfTileWriter = &tileWriter;
        area->CountTiles(*this);
        m_dxfTileWriter = nullptr;
    };
    DxfDrawingExport drawing(library, options);
    const int32_t failures = drawing.Write(content);

    // A text that could not be converted leaves a drawing without it: the
    // target is not replaced by that.
    if (failures < 0 || library.TextFailed())
        return -1;
    // The library could not write the whole drawing: the disk refused it.
    if (library.IsFileOpen()) {
        if (whyNotWritten)
            *whyNotWritten = FileNotSavedText(path, errno != 0 ? errno : EIO);
        return -1;
    }
    return failures + tileWriter.Failures();
}
