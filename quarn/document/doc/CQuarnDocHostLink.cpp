// The document's side of the host link: the connection, the reset after the
// host's project changed, and the wall resize.
#include "doc/CQuarnDoc.h"
#include "doc/IFrameDialogs.h"
#include "doc/IPatternBar.h"

#include "area/CTileArea.h"
#include "environment/CHLine.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "text/PathText.h"
#include "DocumentStringIds.h"
#include "HostLinkStringIds.h"

namespace {

// What a connection that broke off in the middle reports: the reason, then
// what the user can do about it.
QString BrokenConnectionText(const QString& reason)
{
    return platform::LoadStr(kStrError) + QStringLiteral(": ") + reason +
           QStringLiteral("\nKomunikaci s Domalem se nepodařilo zahájit. Restartujte prosím Domal, případně počítač.");
}

} // namespace

int32_t CQuarnDoc::ConnectDomal()
{
    m_hostLinkErrorText.clear();
    if (!m_context.hostLinkFactory)
        return 0;
    m_hostLink = nullptr;
    m_hostProject.reset();
    m_ownHostLink = m_context.hostLinkFactory(*this);
    if (!m_ownHostLink) {
        m_hostLinkErrorText = BrokenConnectionText(platform::LoadStr(kStrUnknownException));
        return kHostLinkException;
    }
    m_hostLink = m_ownHostLink.get();
    if (const int32_t code = m_hostLink->ErrorCode(); code != 0) {
        m_hostLinkErrorText = m_hostLink->ErrorText();
        return code;
    }
    // The host's window owns the program's messages while the host is in
    // front: a host that cannot name it is not usable.
    if (!m_hostLink->HostWindowHandle()) {
        m_hostLinkErrorText = BrokenConnectionText(QStringLiteral("IDomal.DomalWindowHandle"));
        return kHostLinkException;
    }
    if (m_context.hostProjectFactory) {
        m_hostProject = m_context.hostProjectFactory(*this);
        if (!m_hostProject) {
            m_hostLinkErrorText = BrokenConnectionText(platform::LoadStr(kStrUnknownException));
            return kHostLinkException;
        }
    }
    return 0;
}

QString CQuarnDoc::HostEntryName() const
{
    return m_hostBinding.fileName.isEmpty() ? PathGetFileName(m_pathName) : m_hostBinding.fileName;
}

int32_t CQuarnDoc::RebuildAfterDomalChange()
{
    // The project is about to be replaced: its changes are offered first.
    if (m_modified && Ui().messageBox(kStrSaveQuestion, platform::MessageIcon::Question,
                                      platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes)
        m_frame.dialogs->RunFileSave();
    if (m_pView)
        m_pView->ResetWallDrawing();
    ClearWallOutlines();
    ClearOpeningOutlines();
    m_hostBinding.fileName.clear();
    m_hostBinding.changeId = 0;
    m_project.noFile = true;
    m_project.workspaceWidth = kDefaultWorkspaceWidth;
    m_project.workspaceHeight = kDefaultWorkspaceHeight;
    ApplyWorkspaceToView();
    m_project.selectedOpening = nullptr;
    m_project.patterns.Reset();
    m_frame.patternBar->RefreshPatternBar();
    // Walls, areas, environments, the database slots when none is open, the
    // title, the regions and the view as File New leaves them.
    ResetProject();
    RecountDatabaseUse();
    m_modified = false;
    return 0;
}

int32_t CQuarnDoc::ResizeWall(int32_t dw, int32_t dh)
{
    if (m_hostBinding.linked)
        return -1;
    m_project.workspaceWidth += dw;
    m_project.workspaceHeight += dh;
    if (!m_project.walls.empty())
        m_project.walls.front()->StretchBy(dw, dh);
    // View y grows downward: what stands on the floor moves down with it.
    for (auto& opening : m_project.openings)
        opening->MoveBy(0, 0, 0, dh);
    m_project.paveEnv.raster.refX += dw;
    m_project.paveEnv.raster.refY += dh;
    for (const auto& line : m_project.paveEnv.hlines.Lines()) {
        line->a.ry() += dh;
        line->b.ry() += dh;
    }
    m_project.paveEnv.hlines.ExtendHLines(GetDrawingExtent());
    for (CTileArea* area = m_project.tileAreas.firstArea; area; area = area->nextArea)
        area->Move(QPoint(0, 0), QPoint(0, dh));
    m_project.undo.RemoveAll();
    for (CTileArea* area = m_project.tileAreas.firstArea; area; area = area->nextArea)
        m_project.tileAreas.BuildAreaRegion(area);
    m_project.paveEnv.RebuildSnapPoints();
    m_project.paveEnv.RebuildMidpoints();
    return 0;
}
